// Is the internet reachable, and what is this device's public address: two timed routines run on the
// services object that report through a callback. Both web addresses are remote settings of the game
// database; an empty address turns its check off (it answers false / none without a request).
#pragma once
#include <functional>
#include <optional>
#include <string>

#include "engine/routine/Routine.h"

namespace ZelvoGames {

// API
//   CheckConnectionStatus(callback, showNoConnectionPopup)   callback(true) when the probe answered 2xx;
//                                                           false without a request when the platform has
//                                                           no network or no probe address is configured
//   GetIp(callback)                                         the connection check first; then the echo body,
//                                                           trimmed, whatever its status, when it is an IPv4
//                                                           or IPv6 address; none otherwise
// Both run as routines of ServicesManager and end with it (without a callback). Without a services object
// the callback is answered at once (false / none). Nothing is logged, nothing retried.
class InternetUtils {
 public:
  using CheckConnectionCallback = std::function<void(bool available)>;
  using GetIpCallback = std::function<void(std::optional<std::string> ip)>;

  // Remote settings (RSettings rows) read when a check starts.
  static constexpr const char* kProbeUrlSetting = "Connectivity_Probe_Url";
  static constexpr const char* kIpEchoUrlSetting = "Ip_Echo_Url";
  // Seconds a request may take; a missing or bad value is the web client's default.
  static constexpr const char* kTimeoutSetting = "Connectivity_Timeout_Seconds";

  static void CheckConnectionStatus(CheckConnectionCallback callback, bool showNoConnectionPopup = false);
  static void GetIp(GetIpCallback callback);

  // The body of an answer as the callback gets it: surrounding white space removed.
  static std::string Trimmed(std::string_view body);

 private:
  static engine::Routine CheckConnectionRoutine(CheckConnectionCallback callback);
  static engine::Routine GetIpRoutine(GetIpCallback callback);
  // One GET to the address of `setting`; nothing arrives when the address is empty or the request failed.
  struct Answer {
    bool ok = false;       // a 2xx response
    bool arrived = false;  // any response (an error status included)
    std::string body;
  };
  static engine::Routine Fetch(const char* setting, Answer& out);
};

}  // namespace ZelvoGames
