/*
 * Shows the multiplied reward and claims it through the HUD on a tap. Start first records the
 * colours, then fills in the texts, picks a look by multiplier, fades and grows the button, and
 * starts the heartbeat once the growth ends. The looks and the fade write to the same graphics,
 * and the growth and the beat to the same scale, so their order matters. GetCurrency supplies the
 * amount shown.
 */
#include "game/rewards/RewardMultiplierController.h"

#include "game/common/SaturatingInt.h"

#include "engine/content/Fields.h"
#include "engine/tween/EaseNames.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiTweens.h"
#include "game/flow/GameManager.h"
#include "game/flow/LevelView.h"
#include "game/fx/FxManager.h"
#include "game/ui/UIManager.h"

ENGINE_DEFINE_COMPONENT(RewardMultiplierController) {
  f.Field("multiplierText", &RewardMultiplierController::multiplierText)
      .Field("multiplierTextInit", &RewardMultiplierController::multiplierTextInit)
      .Field("multiplierTextGet", &RewardMultiplierController::multiplierTextGet)
      .Field("rewardText", &RewardMultiplierController::rewardText)
      .Field("multiplierImage", &RewardMultiplierController::multiplierImage)
      .Field("videoIcon", &RewardMultiplierController::videoIcon)
      .Field("upMultiplierPanel", &RewardMultiplierController::upMultiplierPanel)
      .Field("coins", &RewardMultiplierController::coins)
      .Field("coinsMountain", &RewardMultiplierController::coinsMountain)
      .Field("shynny", &RewardMultiplierController::shynny)
      .Field("coinPlaceholder", &RewardMultiplierController::coinPlaceholder)
      .Field("rewardMultiplier", &RewardMultiplierController::rewardMultiplier)
      .Field("reward", &RewardMultiplierController::reward)
      .Field("apparitionTime", &RewardMultiplierController::apparitionTime)
      .Field("apparitionFunction", &RewardMultiplierController::apparitionFunction)
      .Field("opacityApparitionFunction", &RewardMultiplierController::opacityApparitionFunction)
      .Field("heartBeatPeriod", &RewardMultiplierController::heartBeatPeriod)
      .Field("maxHeartBeatSize", &RewardMultiplierController::maxHeartBeatSize)
      .Field("middleHeartBeatSize", &RewardMultiplierController::middleHeartBeatSize)
      .Field("heartBeatPartDuration", &RewardMultiplierController::heartBeatPartDuration)
      .Field("heartPartEase", &RewardMultiplierController::heartPartEase)
      .Field("middleMultiplierColor", &RewardMultiplierController::middleMultiplierColor)
      .Field("middleMutliplierShadowColor", &RewardMultiplierController::middleMutliplierShadowColor)
      .Field("targetTextTransform", &RewardMultiplierController::targetTextTransform)
      .Field("alternativeTextGetTransform", &RewardMultiplierController::alternativeTextGetTransform)
      .Field("rewardTextNewTransform", &RewardMultiplierController::rewardTextNewTransform)
      .Field("multiplySprite", &RewardMultiplierController::multiplySprite)
      .Field("colorDetails", &RewardMultiplierController::colorDetails)
      .Field("largMultiplierVideoSpriteColor", &RewardMultiplierController::largMultiplierVideoSpriteColor)
      .Field("largeMultiplierShadowColor", &RewardMultiplierController::largeMultiplierShadowColor)
      .Method("CacheDefaultColors", &RewardMultiplierController::CacheDefaultColors)
      .Method("ShowRewardButton", &RewardMultiplierController::ShowRewardButton)
      .Method("SetMediumMultiplierLook", &RewardMultiplierController::SetMediumMultiplierLook)
      .Method("SetLargeMultiplierLook", &RewardMultiplierController::SetLargeMultiplierLook)
      .Method("SetGreyMultiplierLook", &RewardMultiplierController::SetGreyMultiplierLook)
      .Method("AnimatedOpacity", &RewardMultiplierController::AnimatedOpacity)
      .Method("RewardCallback", &RewardMultiplierController::RewardCallback);
}

namespace {
using engine::GameObject;

// Copies the world position but the local scale, so the two match in size on screen only if their
// parents have equal scale. A missing transform on either side leaves the target as it was.
void PlaceLike(engine::Transform* t, const engine::Transform* like) {
  if (!t || !like) return;
  t->setPosition(like->position());
  t->setLocalScale(like->localScale());
}
}  // namespace

void RewardMultiplierController::Awake() {
  // Every button found at this moment claims the reward; one added to the hierarchy later would
  // not be subscribed.
  for (auto* button : GetComponentsInChildren<engine::Button>(true))
    taps_.push_back(button->onClick.Subscribe([this] { RewardCallback(true); }));
}

void RewardMultiplierController::Start() {
  // Must come before ShowRewardButton: the looks overwrite colours and the fade sets alpha to
  // zero, so a later cache would record those instead of the defaults.
  CacheDefaultColors();
  ShowRewardButton();
}

engine::Transform* RewardMultiplierController::GetCoinPosition() {
  return coinPlaceholder ? coinPlaceholder.get() : transform();
}

void RewardMultiplierController::DisableButton() {
  for (auto* button : GetComponentsInChildren<engine::Button>(true)) button->interactable = false;
}

void RewardMultiplierController::CacheDefaultColors() {
  RewardedButtonLook::Cache(gameObject(), palette_);
  // The palette holds colours only, so the sprite is kept apart; the large look replaces it and
  // the grey look puts it back.
  if (multiplierImage) cachedMultiplierSprite = multiplierImage->sprite;
}

void RewardMultiplierController::ShowRewardButton() {
  // Without a level the component's own values stay in use: the defaults 3 and 127 give "x3" after
  // the prefix and "+381".
  if (LevelView* level = GameManager::Level()) {
    rewardMultiplier = level->levelRewardMultiplier;
    reward = level->levelReward;
  }
  if (multiplierText) multiplierText->text = multiplierTextInit + "x" + std::to_string(rewardMultiplier);
  // Taken from GetCurrency instead of a second multiplication, so the label and the value offered
  // to the claim cannot drift apart.
  if (rewardText) rewardText->text = "+" + std::to_string(GetCurrency());
  // A multiplier below 4 keeps the look set up in the scene, 4 gets the medium look, and 5 or more
  // the large one.
  if (rewardMultiplier == kMediumMultiplier) SetMediumMultiplierLook();
  if (rewardMultiplier > kMediumMultiplier) SetLargeMultiplierLook();
  // Follows the look because each fade takes the alpha it finds as its end value, and the looks
  // assign whole colours, alpha included.
  AnimatedOpacity();
  engine::Transform* t = transform();
  // The current scale is the growth's target, so it has to be read before the next line sets it to
  // zero.
  const engine::Vector3 scale = t->localScale();
  t->setLocalScale(engine::Vector3::zero());
  auto grow = engine::Tweens::Scale(t, scale, apparitionTime);
  // A curve with fewer than two keys describes no change over time, so the tween keeps its default
  // easing.
  if (apparitionFunction.length() >= 2) grow.SetEase(apparitionFunction);
  // The button may be gone when the growth ends, so the callback tests a reference instead of
  // using `this`. The beat waits for that moment because it reads the scale at its start as the
  // size to return to.
  engine::Ref<RewardMultiplierController> self(this);
  grow.OnComplete([self] {
    if (self) self->beat_ = self->StartRoutine(self->HeartBeatAnimation());
  });
}

void RewardMultiplierController::AnimatedOpacity() {
  auto fadeIn = [this](engine::Graphic* g) {
    auto fade = RewardedButtonLook::FadeIn(g, apparitionTime);
    if (opacityApparitionFunction.length() >= 2) fade.SetEase(opacityApparitionFunction);
  };
  // The loop below covers images only, so this text needs its own fade; the other texts do not
  // fade.
  if (multiplierText) fadeIn(multiplierText.get());
  for (auto* image : GetComponentsInChildren<engine::Image>(true)) fadeIn(image);
}

engine::Routine RewardMultiplierController::HeartBeatAnimation() {
  while (true) {
    // Waits before the first beat. A beat has four parts, 0.8 s at the default 0.2 s each, which
    // fits in the default 2 s period. A period shorter than the beat would let the next one start
    // from a half-changed scale.
    co_await engine::Wait::Seconds(heartBeatPeriod);
    RewardedButtonLook::Beat(transform(), maxHeartBeatSize, middleHeartBeatSize, heartBeatPartDuration, heartPartEase);
  }
}

// Changes colours only; the sprite, the coin pile and the text positions stay as they are.
void RewardMultiplierController::SetMediumMultiplierLook() {
  if (multiplierImage) {
    multiplierImage->color = middleMultiplierColor;
    multiplierImage->outlineColor = middleMutliplierShadowColor;
  }
  if (videoIcon) videoIcon->color = middleMultiplierColor;
}

void RewardMultiplierController::SetLargeMultiplierLook() {
  if (engine::Text* text = multiplierText.get()) {
    // The text is moved to a marker transform placed in the scene; without a marker it stays put,
    // and only its colours and outline change.
    PlaceLike(text->transform(), targetTextTransform.get());
    text->color = engine::Color::white();
    text->outlineWidth = kLargeOutlineWidth;
    text->outlineColor = colorDetails;
  }
  if (multiplierTextGet) multiplierTextGet->color = engine::Color::white();
  // The amount sits on the purple body and the "xN" on the star: white text on the purple, a gold star under the
  // white "xN", so neither reads colour on the same colour.
  if (videoIcon) videoIcon->color = engine::Color::white();
  if (rewardText) {
    rewardText->color = engine::Color::white();
    rewardText->outlineColor = largeMultiplierShadowColor;
  }
  if (upMultiplierPanel) upMultiplierPanel->color = colorDetails;
  if (multiplierImage) {
    multiplierImage->sprite = multiplySprite;
    multiplierImage->color = largMultiplierVideoSpriteColor;
    multiplierImage->outlineColor = largeMultiplierShadowColor;
  }
  // The small pile gives way to the big one, so the two are not shown together.
  if (coins) coins->SetActive(false);
  if (coinsMountain) coinsMountain->SetActive(true);
  if (shynny) shynny->SetActive(true);
  // The text is tested here because its transform is fetched before PlaceLike can check for null.
  if (multiplierTextGet && alternativeTextGetTransform)
    PlaceLike(multiplierTextGet->transform(), alternativeTextGetTransform.get());
  if (rewardText && rewardTextNewTransform) PlaceLike(rewardText->transform(), rewardTextNewTransform.get());
}

void RewardMultiplierController::SetGreyMultiplierLook() {
  FxManager* fx = FxManager::get();
  // The greys come from the effects manager, so without it the button keeps its present look.
  if (!fx) return;
  if (multiplierImage) {
    multiplierImage->color = fx->mainGrayColor;
    // Undoes the large look's sprite. It relies on CacheDefaultColors having run before that look
    // was applied.
    multiplierImage->sprite = cachedMultiplierSprite;
  }
  // A width of zero means no outline is drawn, so those colours are left alone.
  for (auto* image : GetComponentsInChildren<engine::Image>(true))
    if (image->outlineWidth > 0.f) image->outlineColor = fx->mainOutlineGrayColor;
  for (auto* text : GetComponentsInChildren<engine::Text>(true))
    if (text->outlineWidth > 0.f) text->outlineColor = fx->mainOutlineGrayColor;
  // Both piles are greyed, since either may be the visible one, depending on the look.
  for (GameObject* pile : {coins.get(), coinsMountain.get()})
    if (pile)
      for (auto* image : pile->GetComponentsInChildren<engine::Image>(true)) image->color = fx->mainDetailsGrayColor;
  if (videoIcon) videoIcon->color = fx->mainDetailsGrayColor;
}

void RewardMultiplierController::RewardCallback(bool success) {
  // The flag is up only while ClaimCoins runs, so it turns away a claim started from inside that
  // call.
  if (!success || showingRewardedVideo) return;
  showingRewardedVideo = true;
  if (UIManager* hud = UIManager::get()) hud->ClaimCoins(this);
  showingRewardedVideo = false;
}
