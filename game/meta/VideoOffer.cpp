/*
 * Routes a reward request one of three ways: granted on the spot, handed to the ads manager, or
 * refused on the spot when there is no manager.
 */
#include "game/meta/VideoOffer.h"

#include "engine/core/Application.h"
#include "game/ads/MaxAdsManager.h"
#include "game/rewards/RewardedButtonLook.h"
#include "game/services/GameSettings.h"
#include "game/services/ServicesManager.h"

namespace VideoOffer {

bool GrantedAtOnce() {
  return ServicesManager::GameSettings().disablePellwickSDK || engine::Application::isEditor();
}

bool Ready() { return RewardedButtonLook::ReadyToTap(); }

// The callback can run before this returns, so a caller must set its own state first.
void Request(std::function<void(bool)> callback, bool skipNextInterstitial) {
  if (GrantedAtOnce()) {
    if (callback) callback(true);
    return;
  }
  if (MaxAdsManager* ads = MaxAdsManager::get()) {
    ads->ShowRewarded(std::move(callback), skipNextInterstitial);
    return;
  }
  // Answering false lets a caller that paused itself carry on.
  if (callback) callback(false);
}

}  // namespace VideoOffer
