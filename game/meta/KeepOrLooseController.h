// The keep-or-lose gauge on the win panel: every won level fills it by increasePerLevel percent, one percent at
// a time, towards the next item of the ProgressionUnlock rows. At 100 % the player is offered the item: take
// it for a rewarded video (unlocked for good) or pass it (the shop offers it later for one video). Either way
// the sequence moves on and the gauge starts again from 0. With every row offered it shows nothing.
#pragma once
#include <string>

#include "engine/content/ComponentMacros.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/tween/Ease.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

// API
//   Start()                        with advanceWhenShown, one advance when the win panel shows it (levels whose
//                                  view says isKeepLoseLevel)
//   ShowRewardProgress()           one advance; true when it reaches 100 % and the offer follows
//   IncreaseAndShowKeepOrLooseIt() one advance, then the offer whatever the percentage
//   IsAnimationFinished()          the last advance has finished filling
//   ShowRewardedVideo(), OnNoThanks()   the take and pass buttons; RewardCallback(ok) the video's answer
//   currentItem()                  the item name on offer next ("" when the rows are exhausted)
class KeepOrLooseController : public engine::Behaviour {
  ENGINE_COMPONENT(KeepOrLooseController, engine::Behaviour)
 public:
  static constexpr float kOfferDelaySeconds = 1.f;

  engine::Ref<engine::GameObject> progressPanel, KeepOrLoosePanel, tapBlocker;
  engine::Ref<engine::GameObject> getItButton, noThanksButton;
  engine::Ref<engine::Image> fillImage, backgroundImage, rewardImage;
  engine::Ref<engine::Text> completionText, itemLabel, offerItemLabel;
  int increasePerLevel = 25;
  float fillingTime = 0.02f;
  float initialIncreaseDelay = 1.f;
  float keepOrLooseApparitionTime = 0.3f;
  float getItApparitionTime = 0.3f;
  float noThanksApparitionTime = 0.3f;
  float noThanksDelay = 2.f;
  engine::Ease keepOrLooseAppearingEase = engine::Ease::OutBack;
  engine::Ease buttonAppearingEase = engine::Ease::OutBack;
  bool advanceWhenShown = true;

  int currentCompletion = 0;
  int currentItemIndex = 0;
  bool increaseAnimationCompleted = true;
  bool alreadyInitialized = false;
  bool showingRewardedVideo = false;

  void Start() override;

  bool ShowRewardProgress();
  void IncreaseAndShowKeepOrLooseIt();
  bool IsAnimationFinished() const { return increaseAnimationCompleted; }
  void ShowRewardedVideo();
  void RewardCallback(bool success);
  void OnNoThanks();
  std::string currentItem() const;

 private:
  bool offerOpen_ = false;
  void Initialise();
  bool Exhausted() const;
  void ShowFill();
  void NextItem();
  void CloseOffer();
  engine::Routine Filling();
  engine::Routine OfferSequence();
};
