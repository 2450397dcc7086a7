// Non-blocking web requests, moved on once a frame, each with its own time-out.
#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "engine/core/Service.h"
#include "engine/platform/HttpRequest.h"

namespace engine {

// API (static, on the current runtime)
//   shared_ptr<HttpRequest> Get(url, timeoutSeconds = 10, onDone = {})
//       starts a GET; onDone runs on the main thread during a later Poll. Only http:// and https:// URLs
//       (redirects included, at most 5); a body above 16 MiB fails the request. A refused URL gives a
//       request that finishes at the next Poll with an error. Never blocks.
//   void Poll()          moves every transfer on and delivers finished ones; the runtime calls it every frame
//                        after Update, so a routine waiting with Wait::Until(finished), where
//                        auto finished = [r] { return r->done(); }, sees the result that frame (name the
//                        lambda first: g++ 12 frees the captures of a lambda temporary in a co_await twice).
//                        Without a runtime, call it yourself.
//   int  pending()       requests not finished yet
//   bool networkReachable()   a network interface other than loopback is up (or the test override)
//   void SetNetworkReachable(std::optional<bool>)   override for tests; nullopt goes back to the real answer
//   bool IsIpAddress(text)   a plain IPv4 or IPv6 address, nothing around it (an echo service's answer)
// Requests still running when the runtime ends are cancelled without callbacks.
class Http : public Service {
 public:
  int priority() const override { return 300; }  // OnUpdate: after navigation and animators
  using Callback = std::function<void(const HttpResult&)>;

  static std::shared_ptr<HttpRequest> Get(std::string_view url, float timeoutSeconds = 10.f, Callback onDone = {});
  static void Poll();
  static int pending();
  static bool networkReachable();
  static void SetNetworkReachable(std::optional<bool> reachable);
  static bool IsIpAddress(std::string_view text);

  static constexpr std::size_t kMaxBodyBytes = 16u << 20;

  Http();
  ~Http() override;
  Http(const Http&) = delete;
  Http& operator=(const Http&) = delete;

  void OnUpdate() override { PollNow(); }

 private:
  friend class HttpRequest;
  void PollNow();
  void Release(HttpRequest& r);  // takes the transfer out of curl
  void Cancel(HttpRequest& r);

  void* multi_ = nullptr;  // CURLM*
  std::vector<std::shared_ptr<HttpRequest>> inFlight_;
  std::vector<std::shared_ptr<HttpRequest>> finished_;  // waiting for the next Poll to be delivered
  std::optional<bool> reachableOverride_;
};

}  // namespace engine
