// A reward screen's request for a rewarded video. This build has no ad service: with the settings'
// disablePellwickSDK on (or in a developer run) a request succeeds at once, as if the video was watched;
// otherwise it goes to the ads manager, whose callback answers later (or never, when no video is ready).
#pragma once
#include <functional>

// API
//   GrantedAtOnce()                          requests succeed at once
//   Ready()                                  a request can succeed now (granted at once, or a video is ready)
//   Request(callback, skipNextInterstitial)  callback(success), at once or from the ads manager
namespace VideoOffer {
bool GrantedAtOnce();
bool Ready();
void Request(std::function<void(bool)> callback, bool skipNextInterstitial);
}  // namespace VideoOffer
