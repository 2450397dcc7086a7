// One web request started by Http::Get: its state, and its result once finished.
#pragma once
#include <functional>
#include <string>

namespace engine {

class Http;

struct HttpResult {
  long status = 0;     // the HTTP status; 0 when no response arrived
  std::string body;    // the response body, whatever the status
  std::string error;   // why the request failed (refused, timed out, cancelled...); empty when a response came

  bool ok() const { return error.empty() && status >= 200 && status < 300; }
};

// Shared between the caller and Http; the caller may drop it at any time.
class HttpRequest {
 public:
  const std::string& url() const { return url_; }
  bool done() const { return done_; }
  const HttpResult& result() const { return result_; }  // meaningful once done()
  void Cancel();  // finishes it at once with the error "cancelled"; its callback is not called

  HttpRequest(std::string url, std::function<void(const HttpResult&)> onDone)
      : url_(std::move(url)), onDone_(std::move(onDone)) {}
  HttpRequest(const HttpRequest&) = delete;
  HttpRequest& operator=(const HttpRequest&) = delete;

 private:
  friend class Http;
  std::string url_;
  std::function<void(const HttpResult&)> onDone_;
  HttpResult result_;
  bool done_ = false;
  Http* owner_ = nullptr;  // while in flight
  void* easy_ = nullptr;   // CURL*, kept out of the header
  char errorText_[256] = {};  // CURL_ERROR_SIZE
};

}  // namespace engine
