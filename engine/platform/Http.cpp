/*
 * Runs web requests through one libcurl multi handle without waiting on the network. Get parks a
 * started transfer in inFlight_, and puts a request that cannot start straight into finished_.
 * PollNow advances the transfers, moves ended ones to finished_, then empties that list by running
 * callbacks. Curl holds raw pointers into each HttpRequest, so a list must keep the request alive
 * until Release has destroyed its handle.
 */
#include "engine/platform/Http.h"

#include <arpa/inet.h>
#include <curl/curl.h>
#include <ifaddrs.h>
#include <net/if.h>
#include <sys/socket.h>

#include <algorithm>
#include <cmath>
#include <mutex>

#include "engine/core/Application.h"
#include "engine/platform/CurrentService.h"
#include "engine/platform/Share.h"

namespace engine {

namespace {
constexpr const char* kTooLarge = "response larger than 16 MiB";

// Curl's write callback, called once per chunk. Returning fewer bytes than offered makes curl fail
// the transfer, and the error set beforehand tells PollNow why.
std::size_t Append(char* data, std::size_t size, std::size_t count, void* user) {
  auto* r = static_cast<HttpResult*>(user);
  const std::size_t n = size * count;
  if (r->body.size() + n > Http::kMaxBodyBytes) {
    r->error = kTooLarge;
    return 0;  // aborts the transfer
  }
  r->body.append(data, n);
  return n;
}

long TimeoutMs(float seconds) {
  if (!(seconds > 0.f)) return 10000;  // NaN and non-positive values: the default, never "no time-out"
  // Capped at an hour before scaling, so infinity gives 3600000. The floor of 1 matters because
  // curl reads 0 as no limit: 0.0001 s would round to 0.
  return std::max(1L, std::lround(std::min(seconds, 3600.f) * 1000.f));
}

bool AnyInterfaceUp() {
  ifaddrs* list = nullptr;
  if (getifaddrs(&list) != 0) return false;
  bool up = false;
  for (ifaddrs* a = list; a && !up; a = a->ifa_next) {
    if (!a->ifa_addr || (a->ifa_flags & IFF_LOOPBACK)) continue;
    const bool running = (a->ifa_flags & IFF_UP) && (a->ifa_flags & IFF_RUNNING);
    up = running && (a->ifa_addr->sa_family == AF_INET || a->ifa_addr->sa_family == AF_INET6);
  }
  freeifaddrs(list);
  return up;
}
}  // namespace

void HttpRequest::Cancel() {
  // The owner is null once a request has finished, which makes a late Cancel harmless to its
  // result.
  if (owner_) owner_->Cancel(*this);
}

Http::Http() {
  static std::once_flag once;  // libcurl's own process-wide set-up, not game state
  std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
  multi_ = curl_multi_init();
}

Http::~Http() {
  for (auto* list : {&inFlight_, &finished_})
    for (auto& r : *list) {
      // Every transfer must leave the multi handle before that is cleaned up. Clearing owner_
      // below keeps callers' surviving requests from calling into a destroyed service.
      Release(*r);
      r->onDone_ = nullptr;
      r->result_.error = "cancelled";
      r->done_ = true;
      r->owner_ = nullptr;
    }
  if (multi_) curl_multi_cleanup(static_cast<CURLM*>(multi_));
}

std::shared_ptr<HttpRequest> Http::Get(std::string_view url, float timeoutSeconds, Callback onDone) {
  Http& h = CurrentService<Http>();
  auto r = std::make_shared<HttpRequest>(std::string(url), std::move(onDone));
  r->owner_ = &h;
  CURL* easy = Share::IsWebUrl(url) && h.multi_ ? curl_easy_init() : nullptr;
  if (!easy) {
    r->result_.error = Share::IsWebUrl(url) ? "cannot start a request" : "not an http(s) URL";
    // Queued rather than reported here, so the callback runs from a later poll and not inside Get.
    h.finished_.push_back(std::move(r));
    return h.finished_.back();
  }
  static const std::string agent = "Inkbrawl/" + Application::version();
  curl_easy_setopt(easy, CURLOPT_URL, r->url_.c_str());
  curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
  curl_easy_setopt(easy, CURLOPT_MAXREDIRS, 5L);
  curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, TimeoutMs(timeoutSeconds));
  curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(easy, CURLOPT_USERAGENT, agent.c_str());
  curl_easy_setopt(easy, CURLOPT_ACCEPT_ENCODING, "");
  curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &Append);
  curl_easy_setopt(easy, CURLOPT_WRITEDATA, &r->result_);
  curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, r->errorText_);
  // Lets PollNow find the request again from the finished curl handle.
  curl_easy_setopt(easy, CURLOPT_PRIVATE, r.get());
  if (curl_multi_add_handle(static_cast<CURLM*>(h.multi_), easy) != CURLM_OK) {
    curl_easy_cleanup(easy);
    r->result_.error = "cannot start a request";
    h.finished_.push_back(std::move(r));
    return h.finished_.back();
  }
  // Set only once the handle has joined the multi handle, which Release relies on.
  r->easy_ = easy;
  h.inFlight_.push_back(r);
  return r;
}

void Http::Poll() { CurrentService<Http>().PollNow(); }
int Http::pending() { return static_cast<int>(CurrentService<Http>().inFlight_.size()); }

bool Http::IsIpAddress(std::string_view text) {
  if (text.empty() || text.size() > 45) return false;  // the longest IPv6 text form
  const std::string s(text);
  unsigned char buf[16];
  return inet_pton(AF_INET, s.c_str(), buf) == 1 || inet_pton(AF_INET6, s.c_str(), buf) == 1;
}

bool Http::networkReachable() {
  Http& h = CurrentService<Http>();
  // An override holding false still counts as set and wins over the interface check.
  return h.reachableOverride_ ? *h.reachableOverride_ : AnyInterfaceUp();
}

void Http::SetNetworkReachable(std::optional<bool> reachable) { CurrentService<Http>().reachableOverride_ = reachable; }

void Http::Release(HttpRequest& r) {
  // Null for requests that did not start or were already released, so repeated calls do nothing.
  if (!r.easy_) return;
  curl_multi_remove_handle(static_cast<CURLM*>(multi_), static_cast<CURL*>(r.easy_));
  curl_easy_cleanup(static_cast<CURL*>(r.easy_));
  r.easy_ = nullptr;
}

void Http::Cancel(HttpRequest& r) {
  Release(r);
  r.onDone_ = nullptr;  // even when it sits in a batch being delivered
  r.result_.error = "cancelled";
  r.done_ = true;
  r.owner_ = nullptr;
  // Comes last because dropping the list's reference may destroy the request.
  for (auto* list : {&inFlight_, &finished_})
    std::erase_if(*list, [&](const std::shared_ptr<HttpRequest>& p) { return p.get() == &r; });
}

void Http::PollNow() {
  auto* multi = static_cast<CURLM*>(multi_);
  if (multi && !inFlight_.empty()) {
    int running = 0;
    curl_multi_perform(multi, &running);
    int left = 0;
    while (CURLMsg* msg = curl_multi_info_read(multi, &left)) {
      if (msg->msg != CURLMSG_DONE) continue;
      CURL* easy = msg->easy_handle;
      const CURLcode code = msg->data.result;
      char* priv = nullptr;
      curl_easy_getinfo(easy, CURLINFO_PRIVATE, &priv);
      auto* r = reinterpret_cast<HttpRequest*>(priv);
      auto it = std::find_if(inFlight_.begin(), inFlight_.end(), [&](auto& p) { return p.get() == r; });
      if (it == inFlight_.end()) continue;
      curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &r->result_.status);
      // Keeps a reason already set by Append, which is clearer than curl's general write error.
      if (code != CURLE_OK && r->result_.error.empty())
        r->result_.error = r->errorText_[0] ? r->errorText_ : curl_easy_strerror(code);
      if (!r->result_.error.empty()) r->result_.body.clear();  // a partial body is no answer
      // Destroys the curl handle, so the status and error text are read before this.
      Release(*r);
      finished_.push_back(std::move(*it));
      inFlight_.erase(it);
    }
  }
  // Delivered outside the loops above: a callback may start or cancel requests.
  std::vector<std::shared_ptr<HttpRequest>> ready;
  // Swapping leaves finished_ empty, so a request refused during a callback waits for the next
  // poll instead of growing the batch being walked.
  ready.swap(finished_);
  for (auto& r : ready) {
    // State is settled before the callback, which therefore sees done() as true and can call
    // Cancel on its own request without effect.
    r->done_ = true;
    r->owner_ = nullptr;
    // Empty if no callback was given or an earlier one in this batch cancelled the request.
    if (auto cb = std::move(r->onDone_)) cb(r->result_);
  }
}

}  // namespace engine
