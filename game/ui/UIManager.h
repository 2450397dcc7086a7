// The game scene's HUD: the screens around a level. The fade from the loading screen, the level title, tap to
// start, moving the drawing zone out of the way and back, pause, restart and retry, the boss banner, the damage
// flash, the results panels after a win or a loss with the chest-key check, the coins that fly from a reward
// button to the coin counter, and the fade into the next level. It also serves the ink bar, power-up views,
// the finger tutorial and the save-me outcome. The results, the coin flight and the finger tutorial are helpers
// it owns (HudResults, CoinFlight, FingerTutorial); their settings and references stay here.
#pragma once
#include <functional>
#include <string>

#include "engine/content/ComponentMacros.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/math/AnimationCurve.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "game/drawing/IDrawingHud.h"
#include "game/ui/CoinFlight.h"
#include "game/ui/FingerTutorial.h"
#include "game/ui/HudResults.h"

namespace engine {
class Image;
class RectTransform;
class Text;
}  // namespace engine
class EnemyWaveGUIController;
class HealthBarControllerUI;
class ICoinsButton;
class ShowUpAnimation;

// API
//   static get()                                     the scene's HUD, found on first use
//   bound in the scene data: OnTapToStart, OnTapOutOfDrawZone, OnTapInDrawZone, PauseGame, OnRestartGame,
//     OnRetryGame, OnPreviousGame, ShowSaveMePopup, OnNextGame, OnNextGameBypassInterstitial
//   ShowResultsPanel(win)                            the level loop's results, 0.5 s after the end
//   ShowBossLevel(), HideBossLevel()                 the boss banner
//   SetTintFill(current, max), ResetTintFill(), HideTintLimitPanel()   the ink bar
//   OnRiggingPhase(), OnCharacterDrawn(), HideLevelText(delay), ShowLevelText()
//   OnSendCharacter()                                the monster went into play
//   CreatePowerupView(icon, duration, queuingMode)   an inactive view, first under powerUpsPanel
//   ShowDamagePanel(), HideDamagePanel()
//   ActivateFingerTutorial() (every frame it is wanted), KillFingerAnimation() (for good)
//   OnSuccessfulSaveMeVideo(), OnSuccessfulSkipVideo()
//   ClaimCoins(button)                               coins fly from the button, are paid, then OnNextGame
//   FadeInBGScreen(callback)                         loading screen to opaque, then callback
//   state()                                          what the level's run changed (tap-to-start, drawing zone)
//
// Seams the meta room's chest screen and key panel set when they start: openChestPanel(onClose) opens it and returns true, or returns
// false when there is none (the win sequence then runs at once); showKeys lets a key panel show the keys.
class UIManager : public engine::Behaviour, public IDrawingHud {
  ENGINE_COMPONENT(UIManager, engine::Behaviour)
 public:
  static constexpr int kChestKeys = 3;
  static constexpr float kTweenSeconds = 0.3f;
  static constexpr float kLoadingFadeOutSeconds = 0.6f;
  static constexpr float kLoadingFadeInSeconds = 0.4f;
  static constexpr float kFaderSeconds = 0.5f;
  static constexpr float kWinPanelDelay = 1.f;
  static constexpr float kCoinOffsetSeconds = 0.1f;
  static constexpr float kCoinShrinkSeconds = 0.3f;
  static constexpr float kLevelTextScale = 1.67f;
  static constexpr float kLevelBarScale = 1.599991f;
  static constexpr float kLoseHeaderFromY = 100.f;
  static constexpr float kTitleHideDelayOnStart = 0.00001f;
  // Analytics event of a level's start: "level" (the template slot in decimal).
  static constexpr const char* kLevelStartedEvent = "LevelStarted";

  static UIManager* get();

  // What the level's run changes; not read from the data. The finger tutorial and a coin claim keep their own.
  struct State {
    bool drawZoneHiddingEnabled = true;
    bool initialSetupComplete = false;
    bool tapOutToogle = false;
    bool panelToogledOut = false;
    engine::Vector2 originalPosition;
    engine::Vector2 initialPosition;
    bool bossLevelShowed = false;
    engine::Vector3 bossLevelPanelFinalScale = engine::Vector3::one();
    bool gameStarted = false;
    bool leavingLevel = false;
  };
  const State& state() const { return state_; }

  bool makeLevelTextDisappear = true;
  engine::Ref<engine::Text> levelText;
  engine::Ref<engine::GameObject> levelsProgressBar;
  engine::Ref<engine::GameObject> hudRestartButton, pauseButton;
  engine::Ref<engine::Image> pauseButtonPlayIcon, pauseButtonPauseIcon;
  engine::Ref<engine::GameObject> fingerAnimation, fingerTexTutorial;
  engine::Ref<engine::Image> damagePanel;
  engine::Ref<engine::GameObject> bossLevelPanel;
  engine::Ref<engine::Image> loadingScreen, backgroundFader;
  engine::Ref<engine::GameObject> backTappingPanel, drawZoneCanvas, powerUpsPanel;
  engine::Ref<engine::GameObject> powerUpViewPrefab;
  engine::Ref<engine::GameObject> tapToStartPanel;
  engine::Ref<engine::GameObject> winResultsPanel, winHeader, restartButton, rewardMultiplierButton, rewardButton;
  engine::Ref<engine::GameObject> loseResultsPanel, loseHeader;
  engine::Ref<engine::GameObject> coinPrefab;
  engine::AnimationCurve coinPrefabMovement;
  float spawningRadius = 40.f;
  float delayIncrement = 0.02f;
  float minMoveTime = 0.3f;
  float maxMoveTime = 0.8f;
  engine::Ref<engine::GameObject> tintLimitPanel;
  engine::Ref<engine::Image> tintLimitFill;
  engine::Ref<engine::GameObject> colorNotificationPrefab, weaponNotificationPrefab;
  engine::Ref<engine::GameObject> saveMePopUp;
  engine::Ref<HealthBarControllerUI> uiHealthBar;
  engine::Ref<engine::GameObject> towerGUI;
  engine::Ref<EnemyWaveGUIController> enemyWaveGUIController;

  // Seams (see above).
  std::function<bool(std::function<void()> onClose)> openChestPanel;
  std::function<void(int keys)> showKeys;

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

  // Bound entry points.
  void OnTapToStart();
  void OnTapOutOfDrawZone();
  void OnTapInDrawZone();
  void PauseGame();
  void OnRestartGame();
  void OnRetryGame();
  void OnPreviousGame();
  void ShowSaveMePopup();
  void OnNextGame();
  void OnNextGameBypassInterstitial();
  // The drawing zone's entry animation ended.
  void OnDrawZoneShown() { state_.initialSetupComplete = true; }

  void ShowResultsPanel(bool win);
  void ShowBossLevel();
  void HideBossLevel();
  void OnSendCharacter();
  void ShowDamagePanel();
  void HideDamagePanel();
  void ActivateFingerTutorial();
  void KillFingerAnimation();
  void OnSuccessfulSaveMeVideo();
  void OnSuccessfulSkipVideo();
  void ClaimCoins(ICoinsButton* coinsButton);
  void FadeInBGScreen(std::function<void()> callback);
  engine::GameObject* CreatePowerupView(const std::string& icon, float duration, bool queuingMode);
  void ShowLevelText();

  // IDrawingHud.
  void SetTintFill(float currentFill, float maxFill) override;
  void ResetTintFill() override;
  void OnRiggingPhase() override { state_.drawZoneHiddingEnabled = false; }
  void OnCharacterDrawn() override;
  void HideTintLimitPanel() override;
  void HideLevelText(float delay) override;
  bool IsDrawZoneMovedAway() const override { return state_.tapOutToogle; }

 private:
  State state_;
  HudResults results_{*this};
  CoinFlight coinFlight_{*this};
  FingerTutorial fingerTutorial_{*this};
  engine::Subscription links_[8];

  ShowUpAnimation* DrawZoneAnimation() const;
  void MoveDrawZoneDown();
  void MoveDrawZoneUp();
  static bool IsBossLevel();
  engine::Routine HideLevelTextAfter(float delay);
};
