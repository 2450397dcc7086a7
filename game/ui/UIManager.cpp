/*
 * Runs the HUD around one level, from the loading fade to the fade into the next level. Awake
 * subscribes to the level-loop and combat links, so gameplay reaches the HUD through events, while
 * content calls the methods registered by name. OnSendCharacter offers the start panel, and
 * OnTapToStart then fires OnGameStart once. The flags in state_ tie the steps together: they
 * decide whether the drawing zone may move, whether the boss banner has been shown and whether the
 * level is already being left. Results, coins and the finger tutorial are passed on to helper
 * members.
 */
#include "game/ui/UIManager.h"

#include <string>

#include "engine/core/SceneSingleton.h"
#include "engine/content/Fields.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/platform/Analytics.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiTweens.h"
#include "game/combat/CameraController.h"
#include "game/combat/CharacterManager.h"
#include "game/combat/CombatLinks.h"
#include "game/combat/HealthBarControllerUI.h"
#include "game/drawing/DrawZoneUIController.h"
#include "game/enemies/EnemyWaveGUIController.h"
#include "game/flow/GameManager.h"
#include "game/flow/LevelLoopLinks.h"
#include "game/flow/LevelView.h"
#include "game/fx/ShowUpAnimation.h"
#include "game/common/Shown.h"
#include "game/ui/IPowerupView.h"
#include "game/studio/AutoLocalizedText.h"

// Scene data refers to these members by the quoted names, so changing a string breaks the fields
// and bindings that use it, while the C++ member behind it can be renamed freely.
ENGINE_DEFINE_COMPONENT(UIManager) {
  f.Field("makeLevelTextDisappear", &UIManager::makeLevelTextDisappear)
      .Field("levelText", &UIManager::levelText)
      .Field("levelsProgressBar", &UIManager::levelsProgressBar)
      .Field("hudRestartButton", &UIManager::hudRestartButton)
      .Field("pauseButton", &UIManager::pauseButton)
      .Field("pauseButtonPlayIcon", &UIManager::pauseButtonPlayIcon)
      .Field("pauseButtonPauseIcon", &UIManager::pauseButtonPauseIcon)
      .Field("fingerAnimation", &UIManager::fingerAnimation)
      .Field("fingerTexTutorial", &UIManager::fingerTexTutorial)
      .Field("damagePanel", &UIManager::damagePanel)
      .Field("bossLevelPanel", &UIManager::bossLevelPanel)
      .Field("loadingScreen", &UIManager::loadingScreen)
      .Field("backgroundFader", &UIManager::backgroundFader)
      .Field("backTappingPanel", &UIManager::backTappingPanel)
      .Field("drawZoneCanvas", &UIManager::drawZoneCanvas)
      .Field("powerUpsPanel", &UIManager::powerUpsPanel)
      .Field("powerUpViewPrefab", &UIManager::powerUpViewPrefab)
      .Field("tapToStartPanel", &UIManager::tapToStartPanel)
      .Field("winResultsPanel", &UIManager::winResultsPanel)
      .Field("winHeader", &UIManager::winHeader)
      .Field("restartButton", &UIManager::restartButton)
      .Field("rewardMultiplierButton", &UIManager::rewardMultiplierButton)
      .Field("rewardButton", &UIManager::rewardButton)
      .Field("loseResultsPanel", &UIManager::loseResultsPanel)
      .Field("loseHeader", &UIManager::loseHeader)
      .Field("coinPrefab", &UIManager::coinPrefab)
      .Field("coinPrefabMovement", &UIManager::coinPrefabMovement)
      .Field("spawningRadius", &UIManager::spawningRadius)
      .Field("delayIncrement", &UIManager::delayIncrement)
      .Field("minMoveTime", &UIManager::minMoveTime)
      .Field("maxMoveTime", &UIManager::maxMoveTime)
      .Field("tintLimitPanel", &UIManager::tintLimitPanel)
      .Field("tintLimitFill", &UIManager::tintLimitFill)
      .Field("colorNotificationPrefab", &UIManager::colorNotificationPrefab)
      .Field("weaponNotificationPrefab", &UIManager::weaponNotificationPrefab)
      .Field("saveMePopUp", &UIManager::saveMePopUp)
      .Field("uiHealthBar", &UIManager::uiHealthBar)
      .Field("towerGUI", &UIManager::towerGUI)
      .Field("enemyWaveGUIController", &UIManager::enemyWaveGUIController)
      .Method("OnTapToStart", &UIManager::OnTapToStart)
      .Method("OnTapOutOfDrawZone", &UIManager::OnTapOutOfDrawZone)
      .Method("OnTapInDrawZone", &UIManager::OnTapInDrawZone)
      .Method("PauseGame", &UIManager::PauseGame)
      .Method("OnRestartGame", &UIManager::OnRestartGame)
      .Method("OnRetryGame", &UIManager::OnRetryGame)
      .Method("OnPreviousGame", &UIManager::OnPreviousGame)
      .Method("ShowSaveMePopup", &UIManager::ShowSaveMePopup)
      .Method("OnNextGame", &UIManager::OnNextGame)
      .Method("OnNextGameBypassInterstitial", &UIManager::OnNextGameBypassInterstitial)
      .Method("OnDrawZoneShown", &UIManager::OnDrawZoneShown)
      .Method("ShowResultsPanel", &UIManager::ShowResultsPanel)
      .Method("ShowBossLevel", &UIManager::ShowBossLevel)
      .Method("HideBossLevel", &UIManager::HideBossLevel)
      .Method("OnSendCharacter", &UIManager::OnSendCharacter)
      .Method("ShowDamagePanel", &UIManager::ShowDamagePanel)
      .Method("HideDamagePanel", &UIManager::HideDamagePanel)
      .Method("ActivateFingerTutorial", &UIManager::ActivateFingerTutorial)
      .Method("KillFingerAnimation", &UIManager::KillFingerAnimation)
      .Method("OnSuccessfulSaveMeVideo", &UIManager::OnSuccessfulSaveMeVideo)
      .Method("OnSuccessfulSkipVideo", &UIManager::OnSuccessfulSkipVideo)
      .Method("ResetTintFill", &UIManager::ResetTintFill)
      .Method("OnRiggingPhase", &UIManager::OnRiggingPhase)
      .Method("OnCharacterDrawn", &UIManager::OnCharacterDrawn)
      .Method("HideLevelText", &UIManager::HideLevelText)
      .Method("ShowLevelText", &UIManager::ShowLevelText);
}

namespace {

using engine::GameObject;
using engine::Vector3;

engine::RectTransform* RectOf(GameObject* go) {
  return go ? dynamic_cast<engine::RectTransform*>(go->transform()) : nullptr;
}

// Falls back to 1, normal speed, when there is no GameManager, so pausing and resuming still work.
float OriginalTimeScale() {
  GameManager* gm = GameManager::get();
  return gm ? gm->originalTimeScale : 1.f;
}
}  // namespace

UIManager* UIManager::get() { return engine::SceneSingleton<UIManager>::Get(true); }

bool UIManager::IsBossLevel() { return GameManager::IsBossLevel(); }

void UIManager::Awake() {
  engine::SceneSingleton<UIManager>::Set(this);
  auto& loop = LevelLoopLinks::get();
  // The lambdas capture this, so their subscriptions are kept in links_, as members that end with
  // the HUD object.
  links_[0] = loop.showResults.Subscribe([this](bool win) { ShowResultsPanel(win); });
  links_[1] = loop.showBossLevelBanner.Subscribe([this] { ShowBossLevel(); });
  auto& combat = CombatLinks::get();
  links_[2] = combat.showDamagePanel.Subscribe([this] { ShowDamagePanel(); });
  links_[3] = combat.hideDamagePanel.Subscribe([this] { HideDamagePanel(); });
  links_[4] = combat.killFingerAnimation.Subscribe([this] { KillFingerAnimation(); });
  links_[5] = combat.onSendCharacter.Subscribe([this] { OnSendCharacter(); });
  if (uiHealthBar) {
    // The provider captures its own Ref rather than this, and reads the bar through it on each
    // call.
    engine::Ref<HealthBarControllerUI> bar = uiHealthBar;
    combat.uiHealthBar = [bar]() -> HealthBarControllerUI* { return bar.get(); };
  }
}

void UIManager::OnDestroy() {
  engine::SceneSingleton<UIManager>::Clear(this);
  if (uiHealthBar) CombatLinks::get().uiHealthBar = nullptr;
}

void UIManager::Start() {
  // Uses the shown level, not the template slot that OnTapToStart logs; with the pattern given
  // here, shown level 7 reads "LEVEL 7".
  ZelvoGames::AutoLocalizedText::Show(levelText.get(), "LEVEL_TITLE", {std::to_string(GameManager::ShownLevel())},
                                      "LEVEL {0}");
  if (engine::Image* screen = loadingScreen.get()) {
    SetShown(screen->gameObject(), true);
    // The image may be gone before the fade ends, so the callback holds a Ref and tests it before
    // switching the object off.
    engine::Ref<engine::Image> held(screen);
    engine::UiTweens::Fade(screen, 0.f, kLoadingFadeOutSeconds).OnComplete([held] {
      if (held) held->gameObject()->SetActive(false);
    });
  }
  // Both wait for OnSendCharacter, since there is nothing to pause or start until a monster is in
  // play.
  SetShown(pauseButton.get(), false);
  SetShown(tapToStartPanel.get(), false);
  // Unset in the data: the drawing screen's canvas, wherever the scene put it.
  if (!drawZoneCanvas)
    if (auto* zone = GameObject::FindObjectOfType<DrawZoneUIController>(true)) drawZoneCanvas = zone->gameObject();
  if (ShowUpAnimation* anim = DrawZoneAnimation()) {
    // The entry animation may have finished before this Start ran. Its completion event would then
    // be missed, so the flag is set directly.
    if (anim->alreadyMoved) state_.initialSetupComplete = true;
    links_[6] = anim->OnAnimationComplete.Subscribe([this] { OnDrawZoneShown(); });
  }
}

// ------------------------------------------------------------------ tap to start and the title

void UIManager::OnTapToStart() {
  // One start per level: a second tap would send the monster and start the waves again.
  if (state_.gameStarted) return;
  // Set before OnGameStart is invoked, so a listener that leads back here returns at the guard.
  state_.gameStarted = true;
  if (LevelView* level = GameManager::Level()) level->HideCoins();
  if (makeLevelTextDisappear) HideLevelText(kTitleHideDelayOnStart);
  if (bossLevelPanel && bossLevelPanel->activeInHierarchy()) HideBossLevel();
  SetShown(tapToStartPanel.get(), false);
  if (GameManager* gm = GameManager::get()) gm->OnGameStart.Invoke();
  engine::Analytics::LogEvent(kLevelStartedEvent, {{"level", std::to_string(GameManager::LevelSlot())}});
}

void UIManager::ShowLevelText() {
  // Tweens to fixed scales, 1.67 for the title and about 1.6 for the bar, whatever scale the
  // objects were given in the scene.
  if (levelText) engine::Tweens::Scale(levelText->transform(), kLevelTextScale, kTweenSeconds);
  if (levelsProgressBar) engine::Tweens::Scale(levelsProgressBar->transform(), kLevelBarScale, kTweenSeconds);
}

void UIManager::HideLevelText(float delay) { StartRoutine(HideLevelTextAfter(delay)); }

engine::Routine UIManager::HideLevelTextAfter(float delay) {
  co_await engine::Wait::Seconds(delay);
  // The references are tested after the wait because the title or the bar may have been destroyed
  // during it.
  if (levelText) engine::Tweens::Scale(levelText->transform(), 0.f, kTweenSeconds);
  if (levelsProgressBar) engine::Tweens::Scale(levelsProgressBar->transform(), 0.f, kTweenSeconds);
}

// ------------------------------------------------------------------ drawing zone

ShowUpAnimation* UIManager::DrawZoneAnimation() const {
  // Looked up afresh on each call, and null when there is no canvas or no animation under it, so
  // callers have to check.
  return drawZoneCanvas ? drawZoneCanvas->GetComponentInChildren<ShowUpAnimation>(true) : nullptr;
}

void UIManager::OnTapOutOfDrawZone() {
  // The zone stays put until its entry animation is done, once the rigging phase has begun, and
  // throughout level 1.
  if (!state_.drawZoneHiddingEnabled || !state_.initialSetupComplete || GameManager::ShownLevel() == 1) return;
  // The old flag picks the direction: the first tap finds false, stores true and moves the zone
  // down; the second finds true, stores false and brings it up.
  const bool wasOut = state_.tapOutToogle;
  state_.tapOutToogle = !state_.tapOutToogle;
  if (wasOut)
    MoveDrawZoneUp();
  else
    MoveDrawZoneDown();
}

void UIManager::OnTapInDrawZone() {
  // Brings the zone back but never sends it away. panelToogledOut stays set after the first move
  // down, so from then on tapOutToogle tells whether the zone is out.
  if (!(state_.drawZoneHiddingEnabled && state_.tapOutToogle && state_.panelToogledOut)) return;
  MoveDrawZoneUp();
  state_.tapOutToogle = !state_.tapOutToogle;
}

void UIManager::MoveDrawZoneDown() {
  if (LevelView* level = GameManager::Level()) level->ShowCoins();
  ShowLevelText();
  ShowUpAnimation* anim = DrawZoneAnimation();
  if (anim) {
    // MoveDrawZoneUp returns the zone to this y. It runs only after a move down, so the value is
    // set by then.
    state_.originalPosition = anim->GetFinalPosition();
    if (auto* rect = RectOf(anim->gameObject())) engine::UiTweens::AnchorPosY(rect, state_.initialPosition.y, kTweenSeconds);
  }
  // MoveDrawZoneUp switches the banner off, so it is brought back here, but only if it has been
  // shown before.
  if (state_.bossLevelShowed) ShowBossLevel();
  state_.panelToogledOut = true;
}

void UIManager::MoveDrawZoneUp() {
  if (LevelView* level = GameManager::Level()) level->HideCoins();
  ShowUpAnimation* anim = DrawZoneAnimation();
  if (anim) state_.initialPosition = anim->GetInitialPosition();
  HideLevelText(0.f);
  if (anim)
    if (auto* rect = RectOf(anim->gameObject())) engine::UiTweens::AnchorPosY(rect, state_.originalPosition.y, kTweenSeconds);
  // Goes off at once and is not shrunk, unlike in HideBossLevel. bossLevelShowed stays true, so
  // the next move down shows the banner again.
  SetShown(bossLevelPanel.get(), false);
}

void UIManager::OnCharacterDrawn() { SetShown(backTappingPanel.get(), false); }

// ------------------------------------------------------------------ ink bar

void UIManager::SetTintFill(float currentFill, float maxFill) {
  // For example, 30 of 120 fills 0.25 of the bar. A maximum of zero or less gives an empty bar
  // instead of a division by zero.
  if (tintLimitFill) tintLimitFill->fillAmount = maxFill > 0.f ? currentFill / maxFill : 0.f;
}

void UIManager::ResetTintFill() {
  if (tintLimitFill) tintLimitFill->fillAmount = 1.f;
}

void UIManager::HideTintLimitPanel() { SetShown(tintLimitPanel.get(), false); }

// ------------------------------------------------------------------ pause, restart, retry

void UIManager::PauseGame() {
  const float original = OriginalTimeScale();
  // Toggles on the time scale itself: with an original of 1, the first press goes from 1 to 0 and
  // the next from 0 to 1. Any other scale, such as 0.5, is first restored to the original rather
  // than paused.
  if (engine::Time::timeScale() != original)
    engine::Time::setTimeScale(original);
  else
    engine::Time::setTimeScale(0.f);
  const bool paused = engine::Time::timeScale() == 0.f;
  if (pauseButtonPlayIcon) SetShown(pauseButtonPlayIcon->gameObject(), paused);
  if (pauseButtonPauseIcon) SetShown(pauseButtonPauseIcon->gameObject(), !paused);
  SetShown(hudRestartButton.get(), paused);
}

void UIManager::OnRestartGame() {
  engine::Time::setTimeScale(OriginalTimeScale());
  if (CharacterManager* cm = CharacterManager::get()) cm->DestroyPreviousCharacter();
  if (GameManager* gm = GameManager::get()) gm->RestartGame();
}

void UIManager::OnRetryGame() {
  // A paused game never reloads paused.
  engine::Time::setTimeScale(OriginalTimeScale());
  if (CharacterManager* cm = CharacterManager::get()) cm->DestroyPreviousCharacter();
  if (GameManager* gm = GameManager::get()) gm->RestartGame();
}

void UIManager::OnPreviousGame() {
  engine::Time::setTimeScale(OriginalTimeScale());
  if (GameManager* gm = GameManager::get()) gm->GoToPreviousLevel();
}

// ------------------------------------------------------------------ next level

void UIManager::OnNextGame() {
  if (CameraController* cam = CameraController::get()) cam->StopCamera();
  if (CharacterManager* cm = CharacterManager::get()) cm->SaveCurrentDefender();
  OnNextGameBypassInterstitial();
}

void UIManager::OnNextGameBypassInterstitial() {
  // These two calls come before the guard, so they run on every request; only the fade and the
  // level change are limited to one.
  if (CameraController* cam = CameraController::get()) cam->StopCamera();
  if (CharacterManager* cm = CharacterManager::get()) cm->SaveCurrentDefender();
  // The next indices are stored once, however many ways the player asks for the next level.
  if (state_.leavingLevel) return;
  state_.leavingLevel = true;
  FadeInBGScreen([] {
    if (GameManager* gm = GameManager::get()) gm->GoToNextLevel(false);
  });
}

void UIManager::FadeInBGScreen(std::function<void()> callback) {
  engine::Image* screen = loadingScreen.get();
  if (!screen) {
    // Without a loading screen the callback runs at once, so the level change that waits on it
    // still happens.
    if (callback) callback();
    return;
  }
  // The fade-out begun in Start may still be running on this image; it is stopped so that two
  // fades do not pull the alpha in opposite directions.
  engine::Tweens::Kill(screen);
  screen->color = screen->color.WithAlpha(0.f);
  SetShown(screen->gameObject(), true);
  engine::UiTweens::Fade(screen, 1.f, kLoadingFadeInSeconds).OnComplete([callback] {
    if (callback) callback();
  });
}

// ------------------------------------------------------------------ boss banner, damage flash

void UIManager::ShowBossLevel() {
  GameObject* banner = bossLevelPanel.get();
  if (!banner) return;
  engine::Transform* t = banner->transform();
  // An unfinished HideBossLevel would otherwise go on shrinking the banner while this call grows
  // it.
  engine::Tweens::Kill(t);
  if (!state_.bossLevelShowed) {
    state_.bossLevelShowed = true;
    // The scene's scale is read once, before it is zeroed. On later calls the banner may stand at
    // 0 after a hide, and saving that would make every later show grow it to nothing.
    state_.bossLevelPanelFinalScale = t->localScale();
    t->setLocalScale(Vector3::zero());
  }
  SetShown(banner, true);
  engine::Tweens::Scale(t, state_.bossLevelPanelFinalScale, kTweenSeconds);
}

void UIManager::HideBossLevel() {
  GameObject* banner = bossLevelPanel.get();
  if (!banner) return;
  // The banner may be destroyed during the 0.3 s shrink, so the callback tests a Ref. Switching it
  // off waits for the end so that the shrink is seen.
  engine::Ref<GameObject> held(banner);
  engine::Tweens::Kill(banner->transform());
  engine::Tweens::Scale(banner->transform(), 0.f, kTweenSeconds).OnComplete([held] {
    if (held) held->SetActive(false);
  });
}

void UIManager::OnSendCharacter() {
  SetShown(backTappingPanel.get(), false);
  SetShown(pauseButton.get(), true);
  if (IsBossLevel()) HideBossLevel();
  // The title belongs to the drawing screen: it goes with it, not at the tap, so the fight view opens clean.
  if (makeLevelTextDisappear) HideLevelText(kTitleHideDelayOnStart);
  // A monster sent after the start must not bring the panel back: OnTapToStart would return at its
  // guard and leave the panel up.
  if (!state_.gameStarted) SetShown(tapToStartPanel.get(), true);
}

void UIManager::ShowDamagePanel() {
  if (damagePanel) engine::UiTweens::Fade(damagePanel.get(), 1.f, kTweenSeconds);
}

void UIManager::HideDamagePanel() {
  if (damagePanel) engine::UiTweens::Fade(damagePanel.get(), 0.f, kTweenSeconds);
}

// ------------------------------------------------------------------ results

void UIManager::ShowResultsPanel(bool win) { results_.Show(win); }

// ------------------------------------------------------------------ save-me outcome

void UIManager::ShowSaveMePopup() {
  // The popup ends the level itself; without one the death it stands for must still lose the level.
  if (!saveMePopUp) {
    if (GameManager* gm = GameManager::get()) gm->EndGame(false);
    return;
  }
  SetShown(saveMePopUp.get(), true);
}

void UIManager::OnSuccessfulSaveMeVideo() {
  SetShown(saveMePopUp.get(), false);
  if (CharacterManager* cm = CharacterManager::get()) cm->OnRewardSeen();
}

// Goes straight to the next level, without the loading-screen fade that OnNextGame uses.
void UIManager::OnSuccessfulSkipVideo() {
  SetShown(saveMePopUp.get(), false);
  if (GameManager* gm = GameManager::get()) gm->GoToNextLevel(false);
}

// ------------------------------------------------------------------ flying coins

void UIManager::ClaimCoins(ICoinsButton* coinsButton) { coinFlight_.Claim(coinsButton); }

// ------------------------------------------------------------------ power-ups, finger tutorial

GameObject* UIManager::CreatePowerupView(const std::string& icon, float duration, bool queuingMode) {
  // Callers get null when the prefab or the panel is unset or no copy is made, and must check for
  // it.
  if (!powerUpViewPrefab || !powerUpsPanel) return nullptr;
  GameObject* view = engine::Instantiate(powerUpViewPrefab.get(), powerUpsPanel->transform());
  if (!view) return nullptr;
  view->transform()->SetAsFirstSibling();
  // The view is filled in before it is switched off. It is returned inactive, so the caller has to
  // activate it when its turn comes.
  if (auto* setup = view->GetComponent<IPowerupView>()) setup->Setup(icon, duration, queuingMode);
  view->SetActive(false);
  return view;
}

// TutorialHelper calls this on every frame its point qualifies, so repeated calls are the normal
// case.
void UIManager::ActivateFingerTutorial() { fingerTutorial_.Activate(); }

void UIManager::KillFingerAnimation() { fingerTutorial_.Kill(); }
