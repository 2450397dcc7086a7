/*
 * Answers two questions through callbacks: whether a probe address responds, and which public
 * address an echo service reports. The public calls start a routine on the services object; each
 * routine awaits Fetch, which reads its address from the remote settings and fills an Answer owned
 * by the waiting routine.
 */
#include "game/services/InternetUtils.h"

#include <cctype>
#include <charconv>
#include <memory>

#include "engine/platform/Http.h"
#include "game/services/ServicesManager.h"
#include "game/studio/DbManager.h"

namespace ZelvoGames {

namespace {

// Without a database the setting reads as empty, which Fetch takes as "no request".
std::string Setting(const char* name) {
  DbManager* db = DbManager::get();
  return db ? InternetUtils::Trimmed(db->GetRemoteSetting(name)) : std::string();
}

float TimeoutSeconds() {
  constexpr float kDefault = 10.f;  // the web client's own default
  const std::string text = Setting(InternetUtils::kTimeoutSetting);
  float v = 0.f;
  const auto r = std::from_chars(text.data(), text.data() + text.size(), v);
  // The whole text must be a number above 0 and up to 120. "2.5" gives 2.5; "10s", "0", "121" and
  // an empty text give 10.
  return r.ec == std::errc() && r.ptr == text.data() + text.size() && v > 0.f && v <= 120.f ? v : kDefault;
}

// A request dropped with its routine (the services object went away) is cancelled, not left running.
struct CancelOnExit {
  std::shared_ptr<engine::HttpRequest> request;
  ~CancelOnExit() {
    // After a normal finish the request is done and nothing is cancelled.
    if (request && !request->done()) request->Cancel();
  }
};

}  // namespace

std::string InternetUtils::Trimmed(std::string_view body) {
  auto space = [](char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; };
  while (!body.empty() && space(body.front())) body.remove_prefix(1);
  while (!body.empty() && space(body.back())) body.remove_suffix(1);
  return std::string(body);
}

engine::Routine InternetUtils::Fetch(const char* setting, Answer& out) {
  const std::string url = Setting(setting);
  if (url.empty()) co_return;
  CancelOnExit guard{engine::Http::Get(url, TimeoutSeconds())};
  auto request = guard.request;
  // Captures its own shared pointer, so the request stays alive as long as the wait condition
  // does.
  auto finished = [request] { return request->done(); };
  co_await engine::Wait::Until(finished);
  const engine::HttpResult& r = request->result();
  // An error status such as 404 sets arrived but not ok.
  out.arrived = r.error.empty() && r.status != 0;
  out.ok = r.ok();
  out.body = r.body;
}

engine::Routine InternetUtils::CheckConnectionRoutine(CheckConnectionCallback callback) {
  Answer probe;
  if (engine::Http::networkReachable()) co_await Fetch(kProbeUrlSetting, probe);
  if (callback) callback(probe.ok);
}

engine::Routine InternetUtils::GetIpRoutine(GetIpCallback callback) {
  Answer probe;
  if (engine::Http::networkReachable()) co_await Fetch(kProbeUrlSetting, probe);
  // The echo is requested only after a 2xx probe.
  if (!probe.ok) {
    if (callback) callback(std::nullopt);
    co_return;
  }
  Answer echo;
  co_await Fetch(kIpEchoUrlSetting, echo);
  if (!callback) co_return;
  // A body that is no address (a captive portal's page, a moved service) is no answer either.
  std::string ip = Trimmed(echo.body);
  if (echo.arrived && engine::Http::IsIpAddress(ip)) callback(std::move(ip));
  else callback(std::nullopt);
}

void InternetUtils::CheckConnectionStatus(CheckConnectionCallback callback, bool /*showNoConnectionPopup*/) {
  ServicesManager* services = ServicesManager::get();
  // The callback is moved only when a routine starts; otherwise it is intact for the immediate
  // answer below.
  if (services && services->isActiveAndEnabled()) services->StartRoutine(CheckConnectionRoutine(std::move(callback)));
  else if (callback) callback(false);
}

void InternetUtils::GetIp(GetIpCallback callback) {
  ServicesManager* services = ServicesManager::get();
  if (services && services->isActiveAndEnabled()) services->StartRoutine(GetIpRoutine(std::move(callback)));
  else if (callback) callback(std::nullopt);
}

}  // namespace ZelvoGames
