// The player of `--autoplay N`: passes N levels from the stored progress through scripted touches, taps and
// releases at screen points only. A lost level is retried, as a player would, and does not count; a level lost
// `triesPerLevel` times in a row ends the run (given up), so every run ends. It reads the scene through the engine (UI objects by the paths of
// content/autopilot/screens.json, their screen rectangles, the monster and enemies by layer, texts, Prefs)
// and never calls game code. Per screen: draws a monster from its shape library inside the drawing area and
// presses the phase buttons; first buys a colour it can afford; draws a weapon when the level asks (or picks a ready-made one); taps to start;
// steers with the floating joystick towards the nearest enemy and lets go to stand and attack; flees while
// its health bar is low; taps the reward button on a win and retry on a loss; once a run presses share on a
// win that offers it. The runtime's share service only records while it plays (no opener is started: the
// report's "shared" lists what was handed over; a test may set its own fake after construction). A screen that does not come
// (or does not go) within its timeout ends the run as "stuck" on that screen, in the report; nothing throws.
//
// Use: construct after StartGame, then every frame call Tick() before Runtime::Step and RecordFrame() after
// it, until finished(). The program (app/main.cpp) does:
//
//   std::unique_ptr<autopilot::Autopilot> pilot;
//   if (opt.autoplayLevels > 0)
//     pilot = std::make_unique<autopilot::Autopilot>(rt, autopilot::AutopilotOptions{
//         .levels = opt.autoplayLevels, .screenshots = !opt.screenshotsDir.empty()});
//   ... in the frame loop:
//   if (pilot) pilot->Tick();
//   rt.Step(dt);
//   if (pilot) { pilot->RecordFrame(totalMs - renderMs, renderMs); if (pilot->finished()) break; }
//   ... in the report:  j["autoplay"] = pilot->Report();   (exit code 3 when pilot->stuck())
#pragma once
#include <map>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "app/autopilot/BaseBrain.h"
#include "app/autopilot/FightBrain.h"
#include "app/autopilot/LevelRecord.h"
#include "app/autopilot/SceneProbe.h"
#include "app/autopilot/ScreenConfig.h"
#include "app/autopilot/ShapeLibrary.h"
#include "app/autopilot/ShopBuyer.h"
#include "engine/core/Ref.h"
#include "engine/input/ScriptedInput.h"
#include "engine/math/Rect.h"

namespace engine {
class GameObject;
class Runtime;
}  // namespace engine

namespace autopilot {

struct AutopilotOptions {
  int levels = 1;         // levels to pass (won, or skipped by the save-me offer)
  int triesPerLevel = 10;  // a level lost (or left without results) this many times in a row ends the run
  bool screenshots = false;  // a PNG at each screen of each level (needs the renderer's screenshots folder)
  double fightShotEvery = 0;  // with screenshots: also one every this many seconds of the fight (0: none)
  std::string screensFile;   // empty: <content>/autopilot/screens.json
  std::string shapesFile;    // empty: <content>/autopilot/shapes.json
  // 0: the same player every run. Otherwise a player of its own: the drawings start at another shape and each
  // fight decision comes after a reaction time drawn from this seed (up to kMaxReactionSeconds).
  uint64_t seed = 0;
  bool standStill = false;   // taps to start, then never touches the joystick (a player who does not play)
};

enum class Screen { Loading, Drawing, Rigging, Weapon, TapToStart, Fight, Results, Leaving };
const char* ScreenName(Screen s);

class Autopilot {
 public:
  static constexpr double kMaxReactionSeconds = 0.35;
  static constexpr double kGuidanceShotSeconds = 0.3;  // a gift's note or the finger pops up first
  Autopilot(engine::Runtime& runtime, AutopilotOptions options);
  ~Autopilot();
  Autopilot(const Autopilot&) = delete;
  Autopilot& operator=(const Autopilot&) = delete;

  // Looks at the scene as the last frame left it and queues this frame's touches. Call before Step.
  void Tick();
  // The frame's wall time split as the program measures it; kept per level for the report.
  void RecordFrame(double simulationMs, double renderMs);

  bool finished() const { return done_; }  // nothing more to do: the levels passed, stuck, or given up
  bool stuck() const { return !stuckOn_.empty(); }
  bool gaveUp() const { return gaveUp_; }  // a level was lost `triesPerLevel` times in a row
  int levelsPassed() const { return passed_; }
  const std::string& stuckOn() const { return stuckOn_; }  // the screen, or "config" for a broken file
  const std::string& error() const { return error_; }
  // What the current screen waits for (a control to settle or to take a tap); said in the report when stuck.
  const std::string& waitingFor() const { return waitingFor_; }
  Screen screen() const { return screen_; }
  // Tries of levels ended (won, lost, skipped...), in order; the level in progress is not among them.
  const std::vector<LevelRecord>& levels() const { return levels_; }
  int levelsWon() const;
  // One line for the terminal: levels passed of those asked, tries, wins and losses, the level reached next,
  // and why the run stopped short when it did.
  std::string Summary() const;
  // {"levelsAsked", "levelsPassed", "levelsPlayed" (won + lost), "won", "lost", "finished" (all asked passed),
  //  "nextLevel", "gaveUp": {shownLevel, tries} | null, "stuck": {screen, waitingFor, shownLevel, run} | null,
  //  "error", "levels": [per level: shownLevel, slot, result, secondsToFinish, coinsBefore, coinsAfter,
  //  enemiesKilled, simulationMs/renderMs {p50, p95, p99, max}, screens, screenshots],
  //  "shop": {coinsSpent, itemsUnlocked}}
  nlohmann::json Report() const;

 private:
  struct LevelState {
    bool active = false;
    double startedAt = 0;
    bool bodyDrawn = false;
    int bodyAttempts = 0;
    double rigPressedAt = -1;
    int rigPresses = 0;
    double phasePressedAt = -1;
    bool weaponDone = false;
    int weaponAttempts = 0;
    double playPressedAt = -1;
    double tapPressedAt = -1;
    bool fightStarted = false;
    double fightStartedAt = 0;
    bool resultSeen = false;
    double resultPressedAt = -1;
    int offerPresses = 0;  // an offer screen on the win: one NEXT OFFER, then ACCEPT
    double resultSeenAt = -1;
    double sharePressedAt = -1;
    bool ratingStarred = false;  // the rating prompt's top star was pressed  // the share button was pressed; its message is awaited
    bool shopLooked = false;  // the colour strip was read for something to buy
    double shopSince = -1;    // something affordable was seen; waiting for it to take a tap
    double shopTappedAt = -1;
    int shopTicks = 0;
    int coinsSpentBefore = 0;  // the run's shop spending when the level began
    int saveMePresses = 0;  // save-me popups answered (a revival, then a level skip)
    bool skipped = false;   // the save-me popup skipped the level
    bool bossLootTaken = false;
    int keepOrLoseAnswers = 0;
    double rewardScreenSince = -1;  // a reward screen is up since then (its own timeout)
    double coveredSince = -1;       // a reward screen covers the fight since then
    double coveredSeconds = 0;      // the fight's time under reward screens
    bool midFightShot = false;
    int fightShots = 0;  // periodic fight shots taken
    double guidanceSeenAt[3] = {-1, -1, -1};  // the colour gift's note, the finger, a mask: shown since then
    int pauseShot = 0;  // with screenshots: 0 not yet, 1 pause pressed, 2 shot and resumed
    double pickupShotAt = -1;   // the monster reached a pick-up (shot taken); the after shot follows
    bool afterPickupShot = false;
    double powerupShotAt = -1;  // the same for the first power-up of the level
    bool powerupActiveShot = false;
    std::vector<engine::Vector3> cratesNear;  // crates beside the monster at the last look
    double crateBurstAt = -1;   // a crate vanished beside the monster
    bool crateShot = false;
    double towerIdleSince = -1;  // on the tower with no enemy on screen since then
    double towerUpSince = -1;    // on the tower, aiming, since then
    bool towerShot = false;
    bool homeKnown = false;
    engine::Vector3 home;
    std::vector<engine::Ref<engine::GameObject>> enemiesSeen;
  };

  engine::Runtime& rt_;
  AutopilotOptions options_;
  std::optional<ScreenConfig> config_;
  std::optional<ShapeLibrary> shapes_;
  std::unique_ptr<SceneProbe> probe_;
  std::unique_ptr<FightBrain> brain_;
  std::mt19937_64 reactions_;
  double nextDecisionAt_ = 0;
  FightCommand lastCommand_;
  std::unique_ptr<BaseBrain> base_;
  engine::ScriptedInput input_;
  ShopBuyer shop_;

  bool done_ = false;
  int passed_ = 0;
  int failedTries_ = 0;  // of the level now played, in a row
  bool gaveUp_ = false;
  int settingsVisit_ = 0;  // 0 not yet, 1 opened, 2 closed again
  std::string stuckOn_, error_, waitingFor_;
  Screen screen_ = Screen::Loading;
  double screenSince_ = 0;
  int lastScenesLoaded_ = -1;
  int devPanelShot_ = 0;  // with screenshots: 0 not yet, 1 panel opened, 2 shot and closed (or no panel)
  LevelState level_;
  std::optional<LevelRecord> record_;
  std::vector<LevelRecord> levels_;
  bool holding_ = false;
  bool shared_ = false;  // the share button is pressed once a run, on the first win that offers it
  engine::Vector2 anchor_, finger_;
  std::map<std::string, std::pair<engine::Rect, int>> settle_;

  double Now() const;
  int NextLevel() const;  // the shown level the stored progress is at
  void OnLevelLoaded(double now);
  void FinishLevel(bool coinsKnown);
  Screen Recognise();
  void Enter(Screen s, double now);
  void Stuck(const std::string& screen);
  bool Settled(const std::string& control);
  bool Waiting(std::string what);  // notes what the screen waits for; false, for early returns
  void Screenshot(const std::string& name);
  // With screenshots, once per level after the mid-fight shot: pause, a shot of the pause screen, resume.
  bool PauseForScreenshot(double now);
  bool DevPanelForScreenshot();
  void GuidanceScreenshots(double now);
  // Once a run, on the first drawing screen: opens the settings screen (a shot with screenshots) and closes it.
  bool VisitSettings();
  bool Tap(const std::string& control);
  void ReleaseFinger();

  void PlayDrawing(double now);
  // Before the first stroke of a level: buys the cheapest colour for sale that the coins cover (true: tapped one this tick).
  bool Shop(double now);
  void PlayRigging(double now);
  void PlayWeapon(double now);
  void PlayTapToStart(double now);
  void PlayFight(double now);
  // Screenshots of the pick-up detours: a pick-up just ahead, the monster after it, a crate bursting.
  void PickupShots(const FightCommand& cmd, const FightView& view, double now);
  bool PlayBase(const FightView& fight);  // false: not a base level, or the fight tactics decide this tick
  // A level with a sniping tower: wait at its foot, climb when enemies come out, drag the crosshair onto the
  // enemy nearest to it on screen, come down when no enemy is left on screen. False: no tower, or an enemy is
  // at the monster (the fight tactics decide).
  bool PlayTower(const FightView& fight, double now);
  void Push(engine::Vector2 stick);        // the joystick finger towards `stick` (down first)
  void PlayResults(double now);
  bool PlayShare(double now);  // true while the share button holds the results screen
  // The reward screens over a level's end, whatever the screen below: the save-me popup (the video button),
  // the boss loot (take it), the chest screen (a chest per key, more keys by video, then close), the
  // keep-or-lose offer (take one, pass the next). True while one of them is up.
  bool PlayRewardScreens(double now);
  bool RewardScreenUp() const;
  // Times the fight spent under reward screens (a save-me popup, the boss loot): not play.
  void NoteCoveredTime(double now);
  void NoteScreen(const std::string& name);
  int keepOrLoseOffers_ = 0;  // over the whole run: even ones are taken, odd ones passed
  bool DrawInto(const std::string& control, const Drawing& drawing, float margin);
  std::optional<engine::Vector2> JoystickAnchor() const;
  void CountKills(const std::vector<engine::GameObject*>& enemies);
};

}  // namespace autopilot
