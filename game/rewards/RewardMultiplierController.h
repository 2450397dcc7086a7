// The results screen's multiplier button: pays the level's reward times the level's multiplier, with no video.
// It grows and fades in when shown, beats like a heart, and takes a medium look for multiplier 4 and a large
// one (big coin pile, white texts) above 4. A tap claims its coins through the HUD, once.
#pragma once
#include <string>

#include "engine/content/ComponentMacros.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/math/AnimationCurve.h"
#include "engine/math/Color.h"
#include "engine/tween/Ease.h"
#include "game/common/ICoinsButton.h"
#include "game/rewards/RewardedButtonLook.h"
#include "game/common/SaturatingInt.h"

namespace engine {
class Image;
class Text;
class Transform;
}  // namespace engine

// API
//   ICoinsButton: GetCoinPosition() coinPlaceholder, GetCurrency() rewardMultiplier * reward,
//                 DisableButton() every button under it
//   ShowRewardButton()        the level's values into the texts, the look, grow and fade in, then the beat
//   SetMediumMultiplierLook(), SetLargeMultiplierLook(), SetGreyMultiplierLook()
//   CacheDefaultColors(), HeartBeatAnimation() (routine), AnimatedOpacity()
//   RewardCallback(success)   the tap: claim through the HUD unless a claim is being started
class RewardMultiplierController : public engine::Behaviour, public ICoinsButton {
  ENGINE_COMPONENT(RewardMultiplierController, engine::Behaviour)
 public:
  static constexpr int kMediumMultiplier = 4;
  static constexpr float kLargeOutlineWidth = 3.f;

  engine::Ref<engine::Text> multiplierText;
  std::string multiplierTextInit;
  engine::Ref<engine::Text> multiplierTextGet;
  engine::Ref<engine::Text> rewardText;
  engine::Ref<engine::Image> multiplierImage, videoIcon, upMultiplierPanel;
  engine::Ref<engine::GameObject> coins, coinsMountain, shynny;
  engine::Ref<engine::Transform> coinPlaceholder;
  int rewardMultiplier = 3;
  int reward = 127;
  float apparitionTime = 0.3f;
  engine::AnimationCurve apparitionFunction, opacityApparitionFunction;
  float heartBeatPeriod = 2.f;
  float maxHeartBeatSize = 1.f;
  float middleHeartBeatSize = 0.8f;
  float heartBeatPartDuration = 0.2f;
  engine::Ease heartPartEase = engine::Ease::InOutSine;
  engine::Color middleMultiplierColor = engine::Color::white();
  engine::Color middleMutliplierShadowColor = engine::Color::black();
  engine::Ref<engine::Transform> targetTextTransform, alternativeTextGetTransform, rewardTextNewTransform;
  std::string multiplySprite = "Star";
  engine::Color colorDetails = engine::Color::white();
  engine::Color largMultiplierVideoSpriteColor = engine::Color::white();
  engine::Color largeMultiplierShadowColor = engine::Color::black();

  bool showingRewardedVideo = false;
  std::string cachedMultiplierSprite;

  void Awake() override;
  void Start() override;

  engine::Transform* GetCoinPosition() override;
  int GetCurrency() override { return saturating::Mul(rewardMultiplier, reward); }
  void DisableButton() override;

  void CacheDefaultColors();
  void ShowRewardButton();
  void SetMediumMultiplierLook();
  void SetLargeMultiplierLook();
  void SetGreyMultiplierLook();
  engine::Routine HeartBeatAnimation();
  void AnimatedOpacity();
  void RewardCallback(bool success);
  const RewardedButtonLook::Palette& palette() const { return palette_; }

 private:
  RewardedButtonLook::Palette palette_;
  std::vector<engine::Subscription> taps_;
  engine::RoutineHandle beat_;
};
