/*
 * Moves a stored percentage towards one item and, at the top, runs an offer that ends in a claim
 * or a pass. Start and both advance calls initialise first; Filling then runs alone or inside
 * OfferSequence, which opens the offer afterwards. offerOpen_ is the shared gate: answers are
 * ignored until the sequence sets it and again once CloseOffer clears it. An accepted answer
 * handles the current item, moves the stored index on with NextItem, then closes.
 */
#include "game/meta/KeepOrLooseController.h"

#include <algorithm>

#include "engine/content/Fields.h"
#include "engine/core/Debug.h"
#include "engine/platform/Prefs.h"
#include "engine/tween/EaseNames.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/common/ShopItemKeys.h"
#include "game/common/Shown.h"
#include "game/flow/GameManager.h"
#include "game/flow/LevelView.h"
#include "game/meta/ItemCatalog.h"
#include "game/meta/VideoOffer.h"
#include "game/rewards/RewardedButtonLook.h"
#include "game/studio/DbManager.h"
#include "game/studio/PrefKeys.h"

ENGINE_DEFINE_COMPONENT(KeepOrLooseController) {
  f.Field("progressPanel", &KeepOrLooseController::progressPanel)
      .Field("KeepOrLoosePanel", &KeepOrLooseController::KeepOrLoosePanel)
      .Field("tapBlocker", &KeepOrLooseController::tapBlocker)
      .Field("getItButton", &KeepOrLooseController::getItButton)
      .Field("noThanksButton", &KeepOrLooseController::noThanksButton)
      .Field("fillImage", &KeepOrLooseController::fillImage)
      .Field("backgroundImage", &KeepOrLooseController::backgroundImage)
      .Field("rewardImage", &KeepOrLooseController::rewardImage)
      .Field("completionText", &KeepOrLooseController::completionText)
      .Field("itemLabel", &KeepOrLooseController::itemLabel)
      .Field("offerItemLabel", &KeepOrLooseController::offerItemLabel)
      .Field("increasePerLevel", &KeepOrLooseController::increasePerLevel)
      .Field("fillingTime", &KeepOrLooseController::fillingTime)
      .Field("initialIncreaseDelay", &KeepOrLooseController::initialIncreaseDelay)
      .Field("keepOrLooseApparitionTime", &KeepOrLooseController::keepOrLooseApparitionTime)
      .Field("getItApparitionTime", &KeepOrLooseController::getItApparitionTime)
      .Field("noThanksApparitionTime", &KeepOrLooseController::noThanksApparitionTime)
      .Field("noThanksDelay", &KeepOrLooseController::noThanksDelay)
      .Field("keepOrLooseAppearingEase", &KeepOrLooseController::keepOrLooseAppearingEase)
      .Field("buttonAppearingEase", &KeepOrLooseController::buttonAppearingEase)
      .Field("advanceWhenShown", &KeepOrLooseController::advanceWhenShown)
      .Method("IncreaseAndShowKeepOrLooseIt", &KeepOrLooseController::IncreaseAndShowKeepOrLooseIt)
      .Method("ShowRewardedVideo", &KeepOrLooseController::ShowRewardedVideo)
      .Method("RewardCallback", &KeepOrLooseController::RewardCallback)
      .Method("OnNoThanks", &KeepOrLooseController::OnNoThanks);
}

using engine::GameObject;
using engine::Prefs;

namespace {
const std::vector<ZelvoGames::ProgressionUnlock>* Rows() {
  ZelvoGames::DbManager* db = ZelvoGames::DbManager::get();
  return db ? &db->progressionUnlocks() : nullptr;
}

engine::Button* ButtonOf(GameObject* go) { return go ? go->GetComponentInChildren<engine::Button>(true) : nullptr; }
}  // namespace

// An index outside the rows gives an empty name, which Exhausted reads as the end: with three
// rows, index 3 gives "".
std::string KeepOrLooseController::currentItem() const {
  const auto* rows = Rows();
  if (!rows || currentItemIndex < 0 || currentItemIndex >= static_cast<int>(rows->size())) return {};
  return (*rows)[static_cast<size_t>(currentItemIndex)].itemName;
}

bool KeepOrLooseController::Exhausted() const { return currentItem().empty(); }

// Runs once, and may be reached from an advance call before Start. A second pass would reread the
// stored values and hide panels that a running sequence has already shown.
void KeepOrLooseController::Initialise() {
  if (alreadyInitialized) return;
  alreadyInitialized = true;
  // The cap of 99 keeps the gauge short of full on loading: a stored 250 becomes 99, and an
  // advance of 1 or more then reaches the offer.
  currentCompletion = std::clamp(Prefs::GetInt(PrefKeys::GetItOrLooseItCurrentCompletion, 0), 0, 99);
  currentItemIndex = std::max(0, Prefs::GetInt(PrefKeys::GetItOrLooseItCurrentItem, 0));
  ShowFill();
  SetShown(progressPanel, false);
  SetShown(KeepOrLoosePanel, false);
  SetShown(tapBlocker, false);
  if (Exhausted()) return;
  const std::string item = currentItem();
  ItemCatalog::Paint(item, fillImage.get(), itemLabel.get());
  ItemCatalog::Paint(item, rewardImage.get(), offerItemLabel.get());
  if (backgroundImage && fillImage) backgroundImage->sprite = fillImage->sprite;
}

void KeepOrLooseController::ShowFill() {
  if (fillImage) fillImage->fillAmount = static_cast<float>(currentCompletion) / 100.f;
  if (completionText) completionText->text = std::to_string(currentCompletion) + "%";
}

void KeepOrLooseController::Start() {
  Initialise();
  if (Exhausted()) return;
  // The pass button stays inert until OfferSequence's timer enables it.
  if (auto* pass = ButtonOf(noThanksButton.get())) pass->interactable = false;
  const LevelView* level = GameManager::Level();
  // With no level view at all, the advance still runs.
  if (advanceWhenShown && (!level || level->isKeepLoseLevel)) ShowRewardProgress();
}

// The result is known before anything fills: with 25 per level, 50 only goes to 75 and returns
// false, while 75 reaches 100 and returns true.
bool KeepOrLooseController::ShowRewardProgress() {
  Initialise();
  if (Exhausted()) {
    // Nothing will fill, so a caller polling IsAnimationFinished must not be left waiting.
    increaseAnimationCompleted = true;
    return false;
  }
  if (currentCompletion + increasePerLevel >= 100) {
    StartRoutine(OfferSequence());
    return true;
  }
  StartRoutine(Filling());
  return false;
}

void KeepOrLooseController::IncreaseAndShowKeepOrLooseIt() {
  Initialise();
  if (!Exhausted()) StartRoutine(OfferSequence());
}

engine::Routine KeepOrLooseController::Filling() {
  SetShown(progressPanel, true);
  increaseAnimationCompleted = false;
  // At least one point is gained even when the increase is 0 or less, and the target stops at 100:
  // 90 plus 25 gives 100, not 115.
  const int target = std::clamp(currentCompletion + std::max(1, increasePerLevel), 0, 100);
  // Stored before the gauge moves: leaving the results early never loses the level's advance.
  Prefs::SetInt(PrefKeys::GetItOrLooseItCurrentCompletion, target >= 100 ? 0 : target);
  co_await engine::Wait::Seconds(initialIncreaseDelay);
  while (currentCompletion < target) {
    co_await engine::Wait::Seconds(fillingTime);
    ++currentCompletion;
    ShowFill();
  }
  // Only the counter goes back to 0; ShowFill is not called, so the gauge still reads 100% during
  // the offer.
  if (currentCompletion >= 100) currentCompletion = 0;
  increaseAnimationCompleted = true;
}

engine::Routine KeepOrLooseController::OfferSequence() {
  // The coins under the offer wait for the answer: a quick claim would skip the offer for good.
  SetShown(tapBlocker, true);
  // The offer waits for the whole fill, and answers count only once offerOpen_ is set a further
  // kOfferDelaySeconds later.
  co_await Filling();
  co_await engine::Wait::Seconds(kOfferDelaySeconds);
  offerOpen_ = true;
  if (GameObject* panel = KeepOrLoosePanel.get()) {
    panel->SetActive(true);
    panel->transform()->setLocalScale(engine::Vector3::zero());
    engine::Tweens::Scale(panel->transform(), 1.f, keepOrLooseApparitionTime).SetEase(keepOrLooseAppearingEase);
  }
  // The claim button's growth is delayed by the panel's duration, so it starts as the panel
  // reaches full size.
  if (GameObject* getIt = getItButton.get()) {
    getIt->transform()->setLocalScale(engine::Vector3::zero());
    engine::Tweens::Scale(getIt->transform(), 1.f, getItApparitionTime)
        .SetEase(buttonAppearingEase)
        .SetDelay(keepOrLooseApparitionTime);
  }
  if (GameObject* pass = noThanksButton.get()) {
    pass->SetActive(true);
    engine::Ref<engine::Button> button(ButtonOf(pass));
    pass->ForEachInHierarchy([&](GameObject* go) {
      for (auto& c : go->components())
        if (auto* g = dynamic_cast<engine::Graphic*>(c.get()))
          RewardedButtonLook::FadeIn(g, noThanksApparitionTime).SetDelay(noThanksDelay);
    });
    // An empty tween serves as a timer: after noThanksDelay, as the fade begins, the button starts
    // taking taps. The Ref is tested because the button may be gone by then.
    engine::Tweens::Value(0.f, 1.f, noThanksDelay, [](float) {}).SetTarget(pass).OnComplete([button] {
      if (button) button->interactable = true;
    });
  }
}

void KeepOrLooseController::ShowRewardedVideo() {
  // One request at a time, and only while the offer is open. The callback holds a Ref, since the
  // answer may come after this component is destroyed.
  if (showingRewardedVideo || !offerOpen_) return;
  showingRewardedVideo = true;
  engine::Ref<KeepOrLooseController> self(this);
  VideoOffer::Request([self](bool ok) {
    if (self) self->RewardCallback(ok);
  }, true);
}

void KeepOrLooseController::RewardCallback(bool success) {
  // Cleared before the checks, so a failed video leaves the offer open and the player can ask
  // again.
  showingRewardedVideo = false;
  if (!success || !offerOpen_) return;
  // The name must be read before NextItem, after which currentItem() gives the following row.
  if (const std::string item = currentItem(); !item.empty()) ShopItemKeys::UnlockItem(item);
  gameObject()->ForEachInHierarchy([](GameObject* go) {
    if (auto* b = go->GetComponent<engine::Button>()) b->interactable = false;
  });
  NextItem();
  CloseOffer();
}

void KeepOrLooseController::OnNoThanks() {
  if (!offerOpen_) return;
  if (const std::string item = currentItem(); !item.empty()) {
    ShopItemKeys::MarkPassed(item);
    NextItem();
  } else {
    engine::Debug::Log("Skipped passed item.");
  }
  CloseOffer();
}

// The index may pass the last row, and stored that way it keeps later sessions exhausted too. The
// artwork is not repainted here, as Initialise paints only once.
void KeepOrLooseController::NextItem() {
  ++currentItemIndex;
  Prefs::SetInt(PrefKeys::GetItOrLooseItCurrentItem, currentItemIndex);
}

void KeepOrLooseController::CloseOffer() {
  // Back to the win panel, whose coin buttons then move on to the next level.
  offerOpen_ = false;
  SetShown(KeepOrLoosePanel, false);
  SetShown(tapBlocker, false);
  SetShown(progressPanel, false);
}
