/*
 * Keeps the flags, counters and callbacks that pace interstitials and rewarded videos. Update
 * raises the time flag and ShowInterstitialIfNeeded the frequency flag; CheckInterstitial reads
 * both together with the level and allowAds, and ShowInterstitial clears them. ShowRewarded stores
 * a callback that runs when a dismissal is reported, and a granted reward can leave a number of
 * interstitials to avoid, which later calls of ShowInterstitialIfNeeded use up.
 */
#include "game/ads/MaxAdsManager.h"

#include "engine/core/SceneSingleton.h"
#include "engine/content/Fields.h"
#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "game/flow/GameManager.h"
#include "game/flow/LevelLoopLinks.h"
#include "game/flow/LoaderHelper.h"
#include "game/services/GameSettings.h"
#include "game/services/ServicesManager.h"

ENGINE_DEFINE_COMPONENT(MaxAdsManager) {
  f.Field("interstitialAdUnitId", &MaxAdsManager::interstitialAdUnitId)
      .Field("rewardedAdUnitId", &MaxAdsManager::rewardedAdUnitId)
      .Field("bannerAdUnitId", &MaxAdsManager::bannerAdUnitId)
      .Field("sdkKey", &MaxAdsManager::sdkKey)
      .Field("isDebugMode", &MaxAdsManager::isDebugMode)
      .Field("levelToStartShowingInterstitials", &MaxAdsManager::levelToStartShowingInterstitials)
      .Field("levelToStartShowingBanner", &MaxAdsManager::levelToStartShowingBanner)
      .Field("timeBetweenInterstitials", &MaxAdsManager::timeBetweenInterstitials)
      .Field("interstitialsFrequency", &MaxAdsManager::interstitialsFrequency)
      .Field("interstitialsCanBeNulledByRewards", &MaxAdsManager::interstitialsCanBeNulledByRewards)
      .Field("allowAds", &MaxAdsManager::allowAds)
      .Method("ShowBannerIfNeeded", &MaxAdsManager::ShowBannerIfNeeded)
      .Method("ShowInterstitial", &MaxAdsManager::ShowInterstitial)
      .Method("ShowBanner", &MaxAdsManager::ShowBanner)
      .Method("HideBanner", &MaxAdsManager::HideBanner)
      .Method("SetPlayerRestrictedAgeUser", &MaxAdsManager::SetPlayerRestrictedAgeUser)
      .Method("SetMute", &MaxAdsManager::SetMute)
      .Method("OnPellwickInterClosed", &MaxAdsManager::OnPellwickInterClosed)
      .Method("OnPellwickRewardFinished", &MaxAdsManager::OnPellwickRewardFinished);
}

namespace {
using engine::Debug;
}  // namespace

MaxAdsManager* MaxAdsManager::get() { return engine::SceneSingleton<MaxAdsManager>::Get(true); }

void MaxAdsManager::Awake() {
  engine::SceneSingleton<MaxAdsManager>::Set(this);
  // The handler captures this, so it may run only while this object exists; the subscription is
  // kept in a member.
  bannerLink_ = LevelLoopLinks::get().showBannerForLevel.Subscribe([this](int level) { ShowBannerIfNeeded(level); });
}

void MaxAdsManager::OnDestroy() {
  engine::SceneSingleton<MaxAdsManager>::Clear(this);
}

// Unscaled time keeps the wait running when game time is slowed or stopped. The flag stays up
// until ShowInterstitial or OnPellwickInterClosed lowers it.
void MaxAdsManager::Update() {
  lastSinceLastInterstitial += engine::Time::unscaledDeltaTime();
  if (lastSinceLastInterstitial >= timeBetweenInterstitials) shouldShowInterstitialByTime = true;
}

void MaxAdsManager::ShowLoader() {
  if (LoaderHelper* loader = LoaderHelper::get()) loader->ShowLoader();
}

void MaxAdsManager::HideLoader() {
  if (LoaderHelper* loader = LoaderHelper::get()) loader->HideLoader();
}

// The continuation runs once on every path if it is set, so callers can hang the next step of the
// game on it. In the editor, or with the SDK disabled, no counter or flag changes.
void MaxAdsManager::ShowInterstitialIfNeeded(std::function<void()> OnInterstitialClosed) {
  if (!engine::Application::isEditor() && !ServicesManager::GameSettings().disablePellwickSDK) {
    // Either condition skips the request, and a skipped request does not count towards the
    // frequency. With 2 interstitials to avoid, the first request leaves 1, the second leaves 0,
    // and the third is counted again.
    if (skipNextInterstitialBecauseReward || nInterstitialsToAvoid > 0) {
      Debug::Log("Skipped Inter because of reward");
      skipNextInterstitialBecauseReward = false;
      nInterstitialsToAvoid -= 1;
    } else {
      Debug::Log("Checking if interstitial needed");
      interstitialCounter += 1;
      // With a frequency of 5, the fifth counted request makes 5 <= 5 true and raises the flag.
      if (interstitialsFrequency <= static_cast<float>(interstitialCounter)) shouldShowInterstitialByFrequency = true;
      // Copied rather than moved, because the parameter is still called at the end of this method.
      onInterstitialClosed = OnInterstitialClosed;
      Debug::Log("Don't show Inter, execute OnClose()");
    }
  }
  if (OnInterstitialClosed) OnInterstitialClosed();
}

// One raised flag is enough, by time or by frequency. Asking changes nothing: when the level is
// still too low, the flags stay up and the interstitial remains due for a later call.
bool MaxAdsManager::CheckInterstitial() {
  if (!shouldShowInterstitialByTime && !shouldShowInterstitialByFrequency) {
    Debug::Log("Still not time to show interstitial");
    return false;
  }
  if (GameManager::ShownLevel() < levelToStartShowingInterstitials) {
    Debug::Log("Not reached min level to show interstitials yet");
    return false;
  }
  return AdsAllowed();
}

bool MaxAdsManager::AdsAllowed() {
  if (allowAds) return true;
  Debug::Log("[ADS] Not showing ads because AllowAds is set to No");
  return false;
}

// Starts the pacing over: the frequency flag needs a full new round of counted requests before it
// rises again.
void MaxAdsManager::ShowInterstitial() {
  shouldShowInterstitialByTime = false;
  shouldShowInterstitialByFrequency = false;
  interstitialCounter = 0;
}

void MaxAdsManager::ShowBanner() {
  if (AdsAllowed()) Debug::Log("Executing ShowBanner");
}

void MaxAdsManager::HideBanner() {
  if (OnHideBanner.listenerCount() > 0) OnHideBanner.Invoke();
}

void MaxAdsManager::OnInterstitialFailedEvent(const std::string&, int) {
  Debug::Log("Failed to load inter, lets hope Pellwick loads another one");
}

// Runs the stored continuation although no ad was displayed, so that whatever waits for the
// closing is not left hanging.
void MaxAdsManager::InterstitialFailedToDisplayEvent(const std::string&, int) {
  Debug::Log("Failed To Display Interstitial");
  HideLoader();
  if (onInterstitialClosed) onInterstitialClosed();
}

// The wait is measured from the closing, not from the request. The continuation runs before the
// reset, so a CheckInterstitial made inside it still sees the old time flag.
void MaxAdsManager::OnPellwickInterClosed(bool) {
  HideLoader();
  if (onInterstitialClosed) onInterstitialClosed();
  lastSinceLastInterstitial = 0.f;
  shouldShowInterstitialByTime = false;
}

// Replaces the callback of an earlier request and overwrites its skip flag, so passing false drops
// a skip that was still pending. The reward result is cleared first, so that a dismissal with no
// success reported for this request counts as unrewarded.
void MaxAdsManager::ShowRewarded(std::function<void(bool)> OnRewardSeenCallback, bool skipNextInterstitial) {
  Debug::Log("Trying to show rewarded");
  shouldPlayerBeRewarded = false;
  skipNextInterstitialBecauseReward = skipNextInterstitial;
  onRewardSeen = std::move(OnRewardSeenCallback);
  ShowLoader();
  HideLoader();
  Debug::Log("Rewarded not ready yet");
}

void MaxAdsManager::OnRewardedAdFailedEvent(const std::string&, int) {
  StartRoutine(LoadRewardedAdLater());
  Debug::Log("Rewarded failed to Load");
}

// Suspends for 3 seconds without blocking the frame loop, then asks for the load.
engine::Routine MaxAdsManager::LoadRewardedAdLater() {
  co_await engine::Wait::Seconds(kRewardedReloadSeconds);
  LoadRewardedAd();
}

// No video was seen, so the next interstitial is no longer skipped in exchange. A count in
// nInterstitialsToAvoid left by an earlier reward is kept.
void MaxAdsManager::OnRewardedAdFailedToDisplayEvent(const std::string&, int) {
  Debug::Log("Rewarded failed to display");
  HideLoader();
  skipNextInterstitialBecauseReward = false;
}

// Hands the result to the stored callback, then settles what it means for coming interstitials: no
// reward withdraws the skip, while a reward sets a count to avoid if
// interstitialsCanBeNulledByRewards is on.
void MaxAdsManager::OnRewardedAdDismissedEvent(const std::string&) {
  Debug::Log("Rewarded Dismissed");
  // Copied first: the continuation may ask for another video and replace it.
  auto callback = onRewardSeen;
  if (callback) callback(shouldPlayerBeRewarded);
  HideLoader();
  if (!shouldPlayerBeRewarded) {
    skipNextInterstitialBecauseReward = false;
  } else if (interstitialsCanBeNulledByRewards) {
    // Assigned, not added: a second reward while 1 is left brings the count back to 2, not to 3.
    nInterstitialsToAvoid = kInterstitialsAvoidedByReward;
  }
}

// The result must be stored before the dismissal is handled, because the handler reads it both for
// the callback and for the skip rules.
void MaxAdsManager::OnPellwickRewardFinished(bool success) {
  shouldPlayerBeRewarded = success;
  OnRewardedAdDismissedEvent(rewardedAdUnitId);
}
