// The ad pacing rules: whether an interstitial is due (by time since the last one or by the number of
// requests), rewarded videos that may cancel the next interstitials, and the banner callbacks. It lives among
// the children of the services object for the whole run. No ad service is connected: no rewarded video is
// ever ready, an interstitial request runs its continuation at once, and the notification handlers below are
// the entry points an ad-mediation service would report through.
#pragma once
#include <functional>
#include <string>

#include "engine/content/ComponentMacros.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"

// API
//   static get()                                      the run's ads manager (null when none)
//   IsRewardedReady()                                 always false
//   ShowRewarded(callback, skipNextInterstitial)      request a rewarded video; the callback runs on dismissal
//   ShowBannerIfNeeded(level)                         nothing
//   ShowInterstitialIfNeeded(callback)                count the request (or skip it after a reward), run callback
//   CheckInterstitial(), AdsAllowed(), ShowInterstitial(), ShowBanner(), HideBanner()
//   notification handlers: OnInterstitialFailedEvent, InterstitialFailedToDisplayEvent, OnPellwickInterClosed,
//   OnRewardedAdFailedEvent, OnRewardedAdFailedToDisplayEvent, OnRewardedAdDismissedEvent,
//   OnPellwickRewardFinished
class MaxAdsManager : public engine::Behaviour {
  ENGINE_COMPONENT(MaxAdsManager, engine::Behaviour)
 public:
  static constexpr float kRewardedReloadSeconds = 3.f;
  static constexpr int kInterstitialsAvoidedByReward = 2;

  static MaxAdsManager* get();

  std::string interstitialAdUnitId = "<YOUR_INTERSTITIAL_AD_UNIT_ID>";
  std::string rewardedAdUnitId = "<YOUR_REWARDED_AD_UNIT_ID>";
  std::string bannerAdUnitId = "<YOUR_BANNER_AD_UNIT_ID>";
  // The mediation service's key is configuration (content), never built into the program; it is not logged.
  std::string sdkKey;
  bool isDebugMode = false;
  std::function<void(bool)> onRewardSeen;
  std::function<void()> onInterstitialClosed;
  int levelToStartShowingInterstitials = 3;
  int levelToStartShowingBanner = 3;
  float timeBetweenInterstitials = 30.f;  // unscaled seconds
  float interstitialsFrequency = 5.f;     // counted requests before one is due
  int interstitialCounter = 0;
  bool interstitialsCanBeNulledByRewards = false;
  bool skipNextInterstitialBecauseReward = false;
  bool shouldShowInterstitialByTime = false;
  bool shouldShowInterstitialByFrequency = false;
  float lastSinceLastInterstitial = 0.f;
  bool isShowingBanner = false;
  bool allowAds = true;
  bool shouldPlayerBeRewarded = false;
  int nInterstitialsToAvoid = 0;
  engine::Event<> OnShowBanner;
  engine::Event<> OnHideBanner;

  void Awake() override;
  void Update() override;
  void OnDestroy() override;

  bool IsRewardedReady() const { return false; }
  void ShowRewarded(std::function<void(bool)> OnRewardSeenCallback, bool skipNextInterstitial);
  void ShowBannerIfNeeded(int currentLevel) { (void)currentLevel; }
  void ShowInterstitialIfNeeded(std::function<void()> OnInterstitialClosed);
  bool CheckInterstitial();
  bool AdsAllowed();
  void ShowInterstitial();
  void ShowBanner();
  void HideBanner();
  void SetPlayerRestrictedAgeUser() {}
  void SetMute(bool mute) { (void)mute; }
  void InitializeInterstitials() {}
  void InitializeRewardedAds() {}
  void InitializeBannerAds() {}
  void LoadRewardedAd() {}

  void OnInterstitialFailedEvent(const std::string& adUnitId, int errorCode);
  void InterstitialFailedToDisplayEvent(const std::string& adUnitId, int errorCode);
  void OnPellwickInterClosed(bool isOk);
  void OnRewardedAdFailedEvent(const std::string& adUnitId, int errorCode);
  void OnRewardedAdFailedToDisplayEvent(const std::string& adUnitId, int errorCode);
  void OnRewardedAdDismissedEvent(const std::string& adUnitId);
  void OnPellwickRewardFinished(bool success);

 private:
  engine::Subscription bannerLink_;
  static void ShowLoader();
  static void HideLoader();
  engine::Routine LoadRewardedAdLater();
};
