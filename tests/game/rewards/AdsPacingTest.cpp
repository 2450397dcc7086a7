// The ad pacing rules with their log lines, rewarded videos that never come, and the dismissal handlers.
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/platform/Prefs.h"
#include "game/ads/MaxAdsManager.h"
#include "game/services/GameSettings.h"
#include "game/services/ServicesManager.h"
#include "game/studio/PrefKeys.h"
#include "tests/support/HeadlessWorld.h"

namespace {

// Drives one MaxAdsManager in a headless runtime, calling its request methods and its ad event
// handlers directly and then checking counters, flags and log text. Each test builds its own
// World, which sets disablePellwickSDK before the manager is added, so the component never starts
// under the wrong setting. A continuation passed to a refused interstitial request runs at once
// and is also kept, so a later closed or failed event can run it again. Log captures start after
// the World exists, which keeps start-up lines out of the counts.
struct World : HeadlessWorld {
  MaxAdsManager* ads = nullptr;
  explicit World(bool sdkOff = false) : HeadlessWorld(Options{.seed = 0}) {
    ServicesManager::GameSettings().disablePellwickSDK = sdkOff;
    ads = engine::GameObject::Create("Ads")->AddComponent<MaxAdsManager>();
  }
};

TEST(MaxAdsManager, RequestsWithTheSdkOffCountNothingAndRunTheContinuation) {
  World w(true);
  engine::LogCapture log;
  int closed = 0;
  // Six requests are one more than the five that make an interstitial due by frequency, so any
  // counting would show in the counter or the flag.
  for (int i = 0; i < 6; ++i) w.ads->ShowInterstitialIfNeeded([&] { ++closed; });
  EXPECT_EQ(closed, 6);
  EXPECT_EQ(w.ads->interstitialCounter, 0);
  EXPECT_FALSE(w.ads->shouldShowInterstitialByFrequency);
  EXPECT_TRUE(log.entries().empty());
}

TEST(MaxAdsManager, FifthRequestIsDueByFrequencyButTheLevelAndAllowAdsStillSayNo) {
  World w;
  engine::LogCapture log;
  int closed = 0;
  // A direct check does not count as a request: the flag is still false after the four requests
  // below and rises only on the fifth.
  EXPECT_FALSE(w.ads->CheckInterstitial());
  EXPECT_TRUE(log.Contains("Still not time to show interstitial"));
  for (int i = 0; i < 4; ++i) w.ads->ShowInterstitialIfNeeded([&] { ++closed; });
  EXPECT_FALSE(w.ads->shouldShowInterstitialByFrequency);
  w.ads->ShowInterstitialIfNeeded([&] { ++closed; });
  EXPECT_TRUE(w.ads->shouldShowInterstitialByFrequency);
  EXPECT_EQ(closed, 5);
  EXPECT_EQ(log.Count("Checking if interstitial needed"), 5);
  // A refusal by level still runs the continuation, so the caller's flow goes on; the frequency
  // flag stays set for later checks.
  EXPECT_EQ(log.Count("Don't show Inter, execute OnClose()"), 5);

  engine::Prefs::SetInt(PrefKeys::CurrentFakeLevel, 2);  // no level loop here: the stored shown level
  EXPECT_FALSE(w.ads->CheckInterstitial());
  EXPECT_TRUE(log.Contains("Not reached min level to show interstitials yet"));
  // Level 3 is high enough, so the next refusal can come only from allowAds.
  engine::Prefs::SetInt(PrefKeys::CurrentFakeLevel, 3);
  w.ads->allowAds = false;
  EXPECT_FALSE(w.ads->CheckInterstitial());
  EXPECT_TRUE(log.Contains("[ADS] Not showing ads because AllowAds is set to No"));
  w.ads->allowAds = true;
  EXPECT_TRUE(w.ads->CheckInterstitial());
  // Showing clears the flag and the counter itself, with no closed event needed.
  w.ads->ShowInterstitial();
  EXPECT_FALSE(w.ads->shouldShowInterstitialByFrequency);
  EXPECT_EQ(w.ads->interstitialCounter, 0);
}

TEST(MaxAdsManager, ThirtySecondsOfUnscaledTimeMakeOneDueAndAClosedOneResetsTheClock) {
  World w;
  engine::Time::setTimeScale(0.f);  // paused game: the clock runs on real time
  // 290 steps of 0.1 s make 29 s, just short of the limit; 12 more reach 30.2 s, which leaves room
  // for rounding in the summed floats.
  w.rt->Run(29 * 10, 0.1f);
  EXPECT_FALSE(w.ads->shouldShowInterstitialByTime);
  w.rt->Run(12, 0.1f);
  EXPECT_TRUE(w.ads->shouldShowInterstitialByTime);
  int closed = 0;
  w.ads->ShowInterstitialIfNeeded([&] { ++closed; });
  w.ads->OnPellwickInterClosed(true);
  EXPECT_EQ(closed, 2);  // at once, and again from the kept continuation when the ad closed
  EXPECT_FALSE(w.ads->shouldShowInterstitialByTime);
  EXPECT_LT(w.ads->lastSinceLastInterstitial, 0.2f);
  engine::Time::setTimeScale(1.f);
}

TEST(MaxAdsManager, SkipAfterARewardGoesBelowZeroAndTheNextRequestCountsNormally) {
  World w;
  engine::LogCapture log;
  w.ads->skipNextInterstitialBecauseReward = true;
  // The flag alone forces this skip, and the skip still takes one from the allowance, hence -1. A
  // negative allowance skips nothing, so the next request is counted.
  w.ads->ShowInterstitialIfNeeded(nullptr);
  EXPECT_TRUE(log.Contains("Skipped Inter because of reward"));
  EXPECT_EQ(w.ads->nInterstitialsToAvoid, -1);
  EXPECT_FALSE(w.ads->skipNextInterstitialBecauseReward);
  w.ads->ShowInterstitialIfNeeded(nullptr);
  EXPECT_EQ(w.ads->interstitialCounter, 1);
}

TEST(MaxAdsManager, RewardedVideoIsNeverReadyAndItsCallbackRunsOnlyOnDismissal) {
  World w;
  engine::LogCapture log;
  EXPECT_FALSE(w.ads->IsRewardedReady());
  int calls = 0;
  // Starts as true so that the false passed on dismissal is visible.
  bool rewarded = true;
  w.ads->ShowRewarded([&](bool r) { ++calls, rewarded = r; }, true);
  EXPECT_EQ(calls, 0);
  EXPECT_TRUE(log.Contains("Trying to show rewarded"));
  EXPECT_TRUE(log.Contains("Rewarded not ready yet"));
  // The skip is set by the attempt itself, even though no video was ready.
  EXPECT_TRUE(w.ads->skipNextInterstitialBecauseReward);

  // Dismissed without a reward: the pending skip goes.
  w.ads->OnRewardedAdDismissedEvent(w.ads->rewardedAdUnitId);
  EXPECT_TRUE(log.Contains("Rewarded Dismissed"));
  EXPECT_EQ(calls, 1);
  EXPECT_FALSE(rewarded);
  EXPECT_FALSE(w.ads->skipNextInterstitialBecauseReward);
}

TEST(MaxAdsManager, ARewardCancelsTheNextTwoInterstitialRequests) {
  World w;
  w.ads->interstitialsCanBeNulledByRewards = true;
  bool rewarded = false;
  w.ads->ShowRewarded([&](bool r) { rewarded = r; }, false);
  w.ads->OnPellwickRewardFinished(true);
  EXPECT_TRUE(rewarded);
  EXPECT_EQ(w.ads->nInterstitialsToAvoid, 2);
  engine::LogCapture log;
  // The allowance goes from 2 to 1 to 0 over two skipped requests; only the third is checked and
  // counted.
  for (int i = 0; i < 3; ++i) w.ads->ShowInterstitialIfNeeded(nullptr);
  EXPECT_EQ(log.Count("Skipped Inter because of reward"), 2);
  EXPECT_EQ(log.Count("Checking if interstitial needed"), 1);
  EXPECT_EQ(w.ads->interstitialCounter, 1);
}

TEST(MaxAdsManager, FailureHandlersLogAndRunTheKeptContinuation) {
  World w;
  engine::LogCapture log;
  int closed = 0;
  w.ads->ShowInterstitialIfNeeded([&] { ++closed; });
  w.ads->OnInterstitialFailedEvent("unit", 3);
  EXPECT_TRUE(log.Contains("Failed to load inter, lets hope Pellwick loads another one"));
  w.ads->InterstitialFailedToDisplayEvent("unit", 3);
  EXPECT_TRUE(log.Contains("Failed To Display Interstitial"));
  // One run came at the request and one from the two failure events together, so the kept
  // continuation is not run once per failure.
  EXPECT_EQ(closed, 2);
  w.ads->skipNextInterstitialBecauseReward = true;
  w.ads->OnRewardedAdFailedToDisplayEvent("unit", 1);
  EXPECT_TRUE(log.Contains("Rewarded failed to display"));
  EXPECT_FALSE(w.ads->skipNextInterstitialBecauseReward);
  w.ads->OnRewardedAdFailedEvent("unit", 1);
  EXPECT_TRUE(log.Contains("Rewarded failed to Load"));
  w.ads->ShowBanner();
  EXPECT_TRUE(log.Contains("Executing ShowBanner"));
  int hidden = 0;
  auto token = w.ads->OnHideBanner.Subscribe([&] { ++hidden; });
  // Subscribers are called inside HideBanner, so the count is right without running a frame.
  w.ads->HideBanner();
  EXPECT_EQ(hidden, 1);
}

}  // namespace
