// A tiny HTTP server on 127.0.0.1 for tests: answers each request from a handler, or holds the connection
// open without a word (for time-outs).
#pragma once
#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <functional>
#include <optional>
#include <string>
#include <thread>
#include <vector>

// One background thread accepts connections and serves them in turn, one request per connection.
// The owning thread sets the socket up before that thread starts and cleans up after it has ended,
// so only the stop flag is shared while both run.
class LocalHttpServer {
 public:
  // path -> the raw response; nullopt keeps the connection open and silent.
  using Handler = std::function<std::optional<std::string>(const std::string& path)>;

  // The handler is called on the server thread, so whatever it captures must be usable from there
  // and outlive the server.
  explicit LocalHttpServer(Handler handler) : handler_(std::move(handler)) {
    fd_ = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t len = sizeof a;
    // sin_port is 0 from the initialiser, so the kernel picks a free port and getsockname tells
    // which. Tests running side by side therefore do not collide. If a call fails, port_ stays 0.
    if (bind(fd_, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0 && listen(fd_, 16) == 0 &&
        getsockname(fd_, reinterpret_cast<sockaddr*>(&a), &len) == 0)
      port_ = ntohs(a.sin_port);
    // Started last, because Serve uses fd_ straight away.
    thread_ = std::thread([this] { Serve(); });
  }
  ~LocalHttpServer() {
    // The order matters: the flag lets the loop end, join waits for it, and only then can the
    // sockets be closed, since the thread uses them until it returns.
    stop_ = true;
    thread_.join();
    for (int c : held_) close(c);
    close(fd_);
  }

  int port() const { return port_; }
  std::string Url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(port_) + path; }

  // Content-Length is taken from the body, and the close header matches Serve, which closes after
  // one answer. Each extra header must bring its own \r\n, or it would run into the blank line
  // that ends the headers.
  static std::string Response(int status, const std::string& body, const std::string& extraHeaders = {}) {
    return "HTTP/1.1 " + std::to_string(status) + " X\r\nContent-Length: " + std::to_string(body.size()) +
           "\r\nConnection: close\r\n" + extraHeaders + "\r\n" + body;
  }

  // A port on which nothing listens: bound (so nobody else takes it) but never listening.
  struct ClosedPort {
    ClosedPort() {
      fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
      sockaddr_in a{};
      a.sin_family = AF_INET;
      a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
      socklen_t len = sizeof a;
      if (bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0 &&
          getsockname(fd, reinterpret_cast<sockaddr*>(&a), &len) == 0)
        port = ntohs(a.sin_port);
    }
    ~ClosedPort() { close(fd); }
    int fd = -1, port = 0;
  };

 private:
  void Serve() {
    while (!stop_) {
      pollfd p{fd_, POLLIN, 0};
      // The 20 ms limit makes the loop return to stop_ regularly even when nobody connects.
      if (poll(&p, 1, 20) <= 0) continue;
      int c = accept4(fd_, nullptr, nullptr, SOCK_CLOEXEC);
      if (c < 0) continue;
      std::string request;
      char buf[4096];
      // A request may arrive in several pieces, so this reads on until the blank line after the
      // headers. It gives up after 2 seconds of silence or when the client closes.
      while (request.find("\r\n\r\n") == std::string::npos) {
        pollfd q{c, POLLIN, 0};
        if (poll(&q, 1, 2000) <= 0) break;
        ssize_t n = recv(c, buf, sizeof buf, 0);
        if (n <= 0) break;
        request.append(buf, static_cast<size_t>(n));
      }
      // In "GET /ok HTTP/1.1" the spaces are at 3 and 7, so the path is the 3 characters from
      // position 4, "/ok". Without two spaces the handler gets an empty path.
      std::size_t sp = request.find(' '), sp2 = request.find(' ', sp + 1);
      std::string path = sp == std::string::npos || sp2 == std::string::npos ? "" : request.substr(sp + 1, sp2 - sp - 1);
      std::optional<std::string> answer = handler_(path);
      if (!answer) {
        // Closing here would end the client's wait at once; the destructor closes these sockets.
        held_.push_back(c);
        continue;
      }
      // send may accept only part of a large answer, so the rest is sent in further rounds.
      // MSG_NOSIGNAL turns a client that has hung up into an error return; otherwise SIGPIPE could
      // end the test process.
      for (std::size_t off = 0; off < answer->size();) {
        ssize_t n = send(c, answer->data() + off, answer->size() - off, MSG_NOSIGNAL);
        if (n <= 0) break;
        off += static_cast<size_t>(n);
      }
      close(c);
    }
  }

  Handler handler_;
  int fd_ = -1;
  int port_ = 0;
  // Atomic because the destroying thread sets it while the server thread reads it.
  std::atomic<bool> stop_{false};
  std::vector<int> held_;  // touched by the server thread only, until join
  std::thread thread_;
};
