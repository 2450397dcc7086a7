/*
 * Plays the game without a person. On each Tick it works out which screen is showing, makes that
 * screen's next move through its own input source, and leaves the rest for later ticks; while
 * queued taps or strokes are still playing it makes no new move. level_ holds the progress within
 * the current level and is replaced when the game scene loads, record_ collects what the report
 * says about that level, and FinishLevel moves it into levels_. Strokes, taps and the held
 * joystick finger share input_, so holding_ has to match what was last sent. Once done_ is set,
 * Tick does nothing more.
 */
#include "app/autopilot/Autopilot.h"

#include <algorithm>
#include <cstdio>
#include <iterator>
#include <nlohmann/json.hpp>

#include "app/autopilot/BaseProbe.h"

#include "engine/content/Resources.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/LayerMask.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/math/Ray.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/platform/Prefs.h"
#include "engine/platform/Share.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/ui/EventSystem.h"

namespace autopilot {

using engine::GameObject;
using engine::Vector2;
using engine::Vector3;

namespace {

constexpr float kBodyMargin = 0.08f;    // of the drawing area, kept clear of its edges
constexpr float kWeaponMargin = 0.2f;
constexpr int kStrokeGapFrames = 2;     // between two strokes, the finger is up
constexpr int kPressesBeforeRedraw = 3;
constexpr double kShopSettleSeconds = 0.3;  // a purchase settles before the first stroke
constexpr float kHoldCastRadius = 0.1f;  // what the joystick's own test for "over an enemy" uses
constexpr float kHoldCastDistance = 30.f;

// " (under <the top UI object>)" for a control that a tap at its centre (or `at`) does not reach.
std::string Covering(const GameObject* go, std::optional<Vector2> at = std::nullopt) {
  auto rect = ScreenRectOf(go);
  if (!go || !rect) return "";
  const Vector2 p = at ? *at : rect->center();
  engine::EventSystem* es = engine::EventSystem::current();
  GameObject* top = es ? es->RaycastTop(p) : nullptr;
  char where[48];
  std::snprintf(where, sizeof where, " at (%.0f, %.0f)", p.x, p.y);
  return std::string(where) + (top ? " under " + top->name() : std::string(" where no UI takes it"));
}

// A path given in the options is used as it stands; an empty one leads to the content folder's
// autopilot files.
std::string ContentFile(const std::string& given, const char* name) {
  return given.empty() ? engine::Resources::ContentRoot() + "/autopilot/" + name : given;
}

}  // namespace

// These names are also the keys for the timeouts in the screen configuration and appear in the
// records and screenshots, so a renamed screen needs the same change in the configuration.
const char* ScreenName(Screen s) {
  switch (s) {
    case Screen::Loading: return "loading";
    case Screen::Drawing: return "drawing";
    case Screen::Rigging: return "rigging";
    case Screen::Weapon: return "weapon";
    case Screen::TapToStart: return "tapToStart";
    case Screen::Fight: return "fight";
    case Screen::Results: return "results";
    case Screen::Leaving: return "leaving";
  }
  return "?";
}

Autopilot::Autopilot(engine::Runtime& runtime, AutopilotOptions options) : rt_(runtime), options_(std::move(options)) {
  rt_.input().AddSource(&input_);
  // Nobody is there to see a browser or an image viewer: what the game shares or opens is only recorded.
  engine::Share::SetOpener(nullptr);
  engine::Share::SetRecording(true);
  reactions_.seed(options_.seed);
  std::string error;
  config_ = ScreenConfig::Load(ContentFile(options_.screensFile, "screens.json"), &error);
  if (config_) shapes_ = ShapeLibrary::Load(ContentFile(options_.shapesFile, "shapes.json"), &error);
  if (config_ && shapes_) {
    // Shape names are checked at the start, so a wrong one ends the run here with a message
    // instead of leaving it waiting at the drawing area.
    for (const auto& name : config_->shapes)
      if (!shapes_->Monster(name)) error = "screens.json names the shape \"" + name + "\", which shapes.json lacks";
    if (!config_->weaponShape.empty() && !shapes_->Weapon(config_->weaponShape))
      error = "screens.json names the weapon \"" + config_->weaponShape + "\", which shapes.json lacks";
  }
  if (!config_ || !shapes_ || !error.empty()) {
    // probe_, brain_ and base_ are still null on this path. Setting done_ is what keeps Tick from
    // using them, and "config" takes the place of a screen name in the summary.
    error_ = error;
    stuckOn_ = "config";
    done_ = true;
    engine::Debug::LogError("(Autopilot) " + error_);
    return;
  }
  probe_ = std::make_unique<SceneProbe>(*config_);
  brain_ = std::make_unique<FightBrain>(config_->tactics);
  base_ = std::make_unique<BaseBrain>(config_->base.tactics);
  screenSince_ = Now();
}

// The runtime was given the address of a member, so it has to be taken back before the member is
// gone.
Autopilot::~Autopilot() { rt_.input().RemoveSource(&input_); }

// Unscaled time, so a change of the game's time scale does not stretch or stop the waits and
// timeouts.
double Autopilot::Now() const { return rt_.time().unscaledTime; }

int Autopilot::NextLevel() const { return config_ ? engine::Prefs::GetInt(config_->shownLevelKey, 1) : 0; }

// Passed levels include skipped ones, so that number can be higher than the wins. The tries count
// every finished record, also stuck and interrupted ones, so wins and losses need not add up to
// them.
std::string Autopilot::Summary() const {
  const int won = levelsWon();
  const int lost = static_cast<int>(std::count_if(levels_.begin(), levels_.end(),
                                                  [](const LevelRecord& r) { return r.result == "loss"; }));
  std::string line = "autoplay: " + std::to_string(passed_) + " of " + std::to_string(options_.levels) +
                     " levels passed in " + std::to_string(levels_.size()) + " tries (" + std::to_string(won) +
                     " won, " + std::to_string(lost) + " lost), next level " + std::to_string(NextLevel());
  if (!stuckOn_.empty())
    line += "; stuck on the " + stuckOn_ + " screen" +
            (!levels_.empty() && levels_.back().result == "stuck"
                 ? " of level " + std::to_string(levels_.back().shownLevel)
                 : std::string()) +
            (error_.empty() ? std::string() : " (" + error_ + ")");
  else if (gaveUp_ && !levels_.empty())
    line += "; gave up on level " + std::to_string(levels_.back().shownLevel) + " after " +
            std::to_string(failedTries_) + " tries in a row";
  return line;
}

int Autopilot::levelsWon() const {
  return static_cast<int>(std::count_if(levels_.begin(), levels_.end(), [](const LevelRecord& r) {
    return r.result == "win";
  }));
}

// ------------------------------------------------------------------ the frame

void Autopilot::Tick() {
  if (done_) return;
  probe_->Tick();
  const double now = Now();
  engine::Scene* active = rt_.scenes().activeScene();
  const bool inGame = active && active->buildIndex() == config_->gameSceneIndex;
  // The count of loaded scenes tells a new try from the old one. The scene index would not do,
  // because a retried level loads the same scene again.
  if (inGame && rt_.scenes().scenesLoaded() != lastScenesLoaded_) {
    lastScenesLoaded_ = rt_.scenes().scenesLoaded();
    OnLevelLoaded(now);
    if (done_) return;
  }
  if (record_ && !level_.fightStarted) {
    // The level loop may repair its indices and grant first-run coins in its first frames.
    record_->shownLevel = engine::Prefs::GetInt(config_->shownLevelKey, 1);
    record_->slot = engine::Prefs::GetInt(config_->slotKey, 0);
    // Only while loading: from the drawing screen on, a purchase may already have lowered the
    // balance.
    if (screen_ == Screen::Loading) record_->coinsBefore = engine::Prefs::GetInt(config_->coinsKey, 0);
    if (std::string title = probe_->TextOf("levelText"); !title.empty()) record_->levelText = title;
  }
  // Stands before the idle check because it only looks and sends no input, so guidance that comes
  // up during a stroke is timed too.
  if (inGame) GuidanceScreenshots(now);
  if (inGame) NoteCoveredTime(now);
  // A stroke or a tap still being played: let it finish before looking again.
  if (!input_.idle()) return;

  // With the joystick finger down, popups are left alone; a tap now would mix with the held touch.
  if (!holding_)
    for (const auto& popup : config_->popups)
      if (Tap(popup)) return;

  if (inGame && PlayRewardScreens(now)) return;

  // Anything outside the game scene counts as loading, so its timeout also covers a game that
  // never gets to the level.
  const Screen s = inGame ? Recognise() : Screen::Loading;
  if (s != screen_) {
    Enter(s, now);
    // A reason left from the last screen would otherwise turn up in the message about this one.
    waitingFor_.clear();
  }
  // The clock starts when the screen changes and is not set back by progress on it. For the fight
  // this limits its whole length.
  if (now - screenSince_ > config_->Timeout(ScreenName(s))) {
    Stuck(ScreenName(s));
    return;
  }
  switch (s) {
    case Screen::Loading: break;
    case Screen::Drawing: PlayDrawing(now); break;
    case Screen::Rigging: PlayRigging(now); break;
    case Screen::Weapon: PlayWeapon(now); break;
    case Screen::TapToStart: PlayTapToStart(now); break;
    case Screen::Fight: PlayFight(now); break;
    case Screen::Results: PlayResults(now); break;
    case Screen::Leaving: break;
  }
}

void Autopilot::RecordFrame(double simulationMs, double renderMs) {
  // Frames before the first level and after the last one belong to no record and are dropped.
  if (!record_) return;
  record_->simulationMs.push_back(simulationMs);
  record_->renderMs.push_back(renderMs);
}

Screen Autopilot::Recognise() {
  // The order decides. After a press on the result panel the screen counts as Leaving while the
  // panel is gone or the press is younger than retrySeconds; a panel still there after that is
  // Results again and gets another press. A started fight stays Fight until a result shows,
  // whatever else is visible.
  const bool results = probe_->Shown("winPanel") || probe_->Shown("losePanel");
  if (level_.resultPressedAt >= 0 && (!results || Now() - level_.resultPressedAt < config_->retrySeconds))
    return Screen::Leaving;
  if (results) return Screen::Results;
  if (level_.fightStarted) return Screen::Fight;
  const bool tapToStart = probe_->Shown("tapToStart") != nullptr;
  // Nothing on screen marks the start of a fight, so it is inferred: a tap was sent and the prompt
  // is gone. This is the one place where Recognise changes level_, and fight times count from
  // here.
  if (level_.tapPressedAt >= 0 && !tapToStart) {
    level_.fightStarted = true;
    level_.fightStartedAt = Now();
    return Screen::Fight;
  }
  if (tapToStart) return Screen::TapToStart;
  // Asked from the last phase back to the first, so when two panels show at once the later phase
  // wins.
  if (probe_->Shown("weaponDrawPanel")) return Screen::Weapon;
  if (probe_->Shown("riggingPanel")) return Screen::Rigging;
  if (probe_->Shown("drawPanel")) return Screen::Drawing;
  return Screen::Loading;
}

void Autopilot::Enter(Screen s, double now) {
  // The joystick finger must not stay down on the screen that follows the fight.
  if (screen_ == Screen::Fight) ReleaseFinger();
  screen_ = s;
  screenSince_ = now;
  if (record_ && (record_->screens.empty() || record_->screens.back() != ScreenName(s)))
    record_->screens.push_back(ScreenName(s));
}

// ------------------------------------------------------------------ levels

void Autopilot::OnLevelLoaded(double now) {
  // The old record is closed before level_ is replaced, because FinishLevel still needs its coin
  // count and its skipped flag. Closing it can also end the run, hence the test that follows.
  if (record_) FinishLevel(true);
  if (done_) return;
  ReleaseFinger();
  probe_->Forget();
  brain_->Reset();
  settle_.clear();
  level_ = LevelState{};
  // shop_ adds up over the whole run; the difference to this value is what the level cost.
  level_.coinsSpentBefore = shop_.coinsSpent;
  level_.active = true;
  level_.startedAt = now;
  record_ = LevelRecord{};
  record_->run = static_cast<int>(levels_.size()) + 1;
  record_->shownLevel = engine::Prefs::GetInt(config_->shownLevelKey, 1);
  record_->slot = engine::Prefs::GetInt(config_->slotKey, 0);
  record_->coinsBefore = engine::Prefs::GetInt(config_->coinsKey, 0);
  // The shapes take turns by try, and the seed shifts the start. With three shapes and seed 0,
  // tries 1 to 4 use 0, 1, 2, 0; with seed 5 the first try uses shape 2.
  record_->shape =
      config_->shapes[static_cast<size_t>(record_->run - 1 + options_.seed) % config_->shapes.size()];
  nextDecisionAt_ = 0;
  lastCommand_ = {};
  screen_ = Screen::Loading;
  screenSince_ = now;
  record_->screens.push_back(ScreenName(screen_));
}

void Autopilot::FinishLevel(bool coinsKnown) {
  record_->coinsAfter = engine::Prefs::GetInt(config_->coinsKey, 0);
  record_->coinsAfterKnown = coinsKnown;
  record_->coinsSpent = shop_.coinsSpent - level_.coinsSpentBefore;
  // The scene went away without results (a restart from elsewhere): played, but neither won nor lost.
  if (record_->result.empty()) record_->result = level_.skipped ? "skipped" : "interrupted";
  record_->Summarise();
  const std::string& result = record_->result;
  // Losses and interrupted levels add to the row of failures, and a pass sets it back to 0. With
  // triesPerLevel at 10 the tenth failure in a row ends the run; a value below 1 counts as 1. A
  // stuck level changes neither number, as Stuck has already ended the run.
  if (result == "win" || result == "skipped") {
    ++passed_;
    failedTries_ = 0;
  } else if (result != "stuck" && ++failedTries_ >= std::max(1, options_.triesPerLevel)) {
    gaveUp_ = true;
    done_ = true;
  }
  // `result` refers into the record, so it must not be read after this move.
  levels_.push_back(std::move(*record_));
  record_.reset();
  if (passed_ >= options_.levels) done_ = true;
}

void Autopilot::Stuck(const std::string& screen) {
  ReleaseFinger();
  stuckOn_ = screen;
  done_ = true;
  engine::Debug::LogWarning("(Autopilot) Stuck on the " + screen + " screen" +
                            (record_ ? " of level " + std::to_string(record_->shownLevel) : std::string()) +
                            (waitingFor_.empty() ? std::string() : ", waiting for " + waitingFor_));
  if (record_) {
    // The result is set first, or FinishLevel would call the level interrupted, and the screenshot
    // is taken while record_ still exists, since Screenshot needs it for the file name.
    record_->result = "stuck";
    record_->stuckOn = screen;
    Screenshot("stuck");
    FinishLevel(true);
  }
}

// ------------------------------------------------------------------ helpers

bool Autopilot::Waiting(std::string what) {
  // Returns false so that a caller can note the reason and report failure in one expression. The
  // text ends up in the warning and the report if the screen times out.
  waitingFor_ = std::move(what);
  return false;
}

// Tells whether a control has stopped moving, so that a tap does not land where it was a moment
// ago. It counts calls, not time: with settleFrames at 3, a first call that finds a new place
// gives 0 and the third call after it with the same rectangle gives true. Hiding or moving starts
// the count again.
bool Autopilot::Settled(const std::string& control) {
  auto rect = ScreenRectOf(probe_->Shown(control));
  auto& [last, frames] = settle_[control];
  if (!rect) {
    frames = 0;
    return Waiting(control + " to be shown");
  }
  frames = *rect == last ? frames + 1 : 0;
  last = *rect;
  return frames >= config_->settleFrames || Waiting(control + " to hold still");
}

// Callers may ask on every frame: a name already taken in this level is skipped, so the first
// capture stays. Try 2 on level 7 gives "02_level007_drawing.png". A capture that fails is tried
// again on the next call, while a missing renderer switches screenshots off for the rest of the
// run.
void Autopilot::Screenshot(const std::string& name) {
  if (!options_.screenshots || !record_) return;
  char file[96];
  std::snprintf(file, sizeof file, "%02d_level%03d_%s.png", record_->run, record_->shownLevel, name.c_str());
  if (std::find(record_->screenshots.begin(), record_->screenshots.end(), file) != record_->screenshots.end()) return;
  // A run without a renderer has nothing to capture; the name is still noted once so it is not retried.
  if (engine::Renderer::Get() && engine::Renderer::CaptureScreenshot(file)) record_->screenshots.push_back(file);
  else if (!engine::Renderer::Get()) options_.screenshots = false;
}

// pauseShot goes from 0 (not yet) to 1 (pause pressed) to 2 (resumed). True means that the frame
// is used up and the fight must not steer, which would put the finger down over the pause panel.
bool Autopilot::PauseForScreenshot(double now) {
  if (!options_.screenshots || !level_.midFightShot || level_.pauseShot == 2) return false;
  if (!config_->controls.count("pauseButton") || !config_->controls.count("pauseResume")) return false;
  if (level_.pauseShot == 0) {
    // Two seconds behind the mid-fight mark, which keeps the two pictures apart.
    if (now - level_.fightStartedAt < config_->midFightSeconds + 2.0) return false;
    ReleaseFinger();
    if (Settled("pauseButton") && Tap("pauseButton")) level_.pauseShot = 1;
    return true;
  }
  if (!Settled("pauseResume")) return true;
  Screenshot("pause");
  if (Tap("pauseResume")) level_.pauseShot = 2;
  return true;
}

// Guidance that comes up by itself (a colour given on its level, the finger tutorial near a point of interest,
// a tutorial mask over a button):
// shot once per level, a moment after it shows so that its pop-up has played.
void Autopilot::GuidanceScreenshots(double now) {
  if (!options_.screenshots) return;
  static constexpr struct {
    const char* control;
    const char* shot;
  } kGuidance[] = {{"colorGift", "gift"}, {"tutorialFinger", "tutorial_finger"}, {"tutorialMask", "tutorial_mask"}};
  // The index ties a row to its entry in guidanceSeenAt, so a new row needs room there as well.
  for (size_t i = 0; i < std::size(kGuidance); ++i) {
    double& seenAt = level_.guidanceSeenAt[i];
    if (!config_->controls.count(kGuidance[i].control) || !probe_->Shown(kGuidance[i].control)) {
      // Hidden again before its time: the wait starts afresh when it next shows.
      seenAt = -1;
      continue;
    }
    if (seenAt < 0) seenAt = now;
    if (now - seenAt >= kGuidanceShotSeconds) Screenshot(kGuidance[i].shot);
  }
}

// Developer runs with screenshots, once per run: the developer panel opened from its button, shot and closed.
bool Autopilot::DevPanelForScreenshot() {
  // devPanelShot_ works like pauseShot but lasts for the run, not the level, so later levels skip
  // the visit. True keeps the drawing from starting while the panel is being opened or closed.
  if (!options_.screenshots || devPanelShot_ == 2) return false;
  if (!config_->controls.count("devButton") || !config_->controls.count("devPanelClose")) return false;
  if (devPanelShot_ == 0) {
    if (!probe_->Shown("devButton")) {
      devPanelShot_ = 2;  // not a developer run: no panel
      return false;
    }
    if (Settled("devButton") && Tap("devButton")) devPanelShot_ = 1;
    return true;
  }
  if (!Settled("devPanelClose")) return true;
  Screenshot("dev_panel");
  if (Tap("devPanelClose")) devPanelShot_ = 2;
  return true;
}

// True only says that the tap was queued, not that the game reacted. That is why callers store the
// time of a press and try again after retrySeconds.
bool Autopilot::Tap(const std::string& control) {
  auto point = probe_->TapPoint(control);
  if (!point) return Waiting(control + " to take a tap" + Covering(probe_->Shown(control)));
  input_.Tap(*point);
  return true;
}

void Autopilot::ReleaseFinger() {
  // Does nothing when no finger is down, so it can be called on any way out of the fight.
  if (!holding_) return;
  input_.Up(finger_);
  holding_ = false;
}

bool Autopilot::DrawInto(const std::string& control, const Drawing& drawing, float margin) {
  GameObject* area = probe_->Shown(control);
  auto rect = ScreenRectOf(area);
  // Under 10 pixels there is no room to draw in, as with a panel that has only begun to grow.
  if (!rect || rect->width < 10.f || rect->height < 10.f) return false;
  auto strokes = ShapeLibrary::Place(drawing, *rect, margin, config_->strokeStepPx);
  // Something on top of the area (a popup, a tutorial) would eat the strokes: wait for it to go.
  for (const auto& s : strokes)
    if (s.empty() || !TapReaches(area, s.front()))
      return Waiting(control + " to take strokes" + Covering(area, s.empty() ? rect->center() : s.front()));
  // The whole drawing is queued at once, and Tick waits for its end. The loop above tests the
  // start of every stroke beforehand, so either the complete drawing goes in or nothing does.
  for (const auto& s : strokes) input_.Stroke(s).Wait(kStrokeGapFrames);
  return true;
}

// ------------------------------------------------------------------ screens

bool Autopilot::Shop(double now) {
  // True keeps the drawing waiting for another frame, false lets it begin. The balance is observed
  // before any early return, so a purchase is noticed on the frames after the tap as well.
  const int coins = engine::Prefs::GetInt(config_->coinsKey, 0);
  shop_.Observe(coins);
  // A purchase plays its unlock before the first stroke goes down.
  if (level_.shopTappedAt >= 0 && now - level_.shopTappedAt < kShopSettleSeconds) return true;
  if (level_.shopTappedAt >= 0) Screenshot("shop_bought");  // the unlock's shake and splash
  if (level_.shopLooked) return false;
  GameObject* strip = probe_->Shown("colorStrip");
  if (!strip) {
    level_.shopLooked = true;  // a screen without the strip: nothing to buy
    return false;
  }
  // The strip's buttons show their prices from their first frame on: nothing is decided before that.
  if (++level_.shopTicks < 2) return false;
  // Nothing for sale within the balance: on to drawing at once, as a player who cannot buy would.
  if (!ShopBuyer::Affordable(strip, coins, false)) {
    level_.shopLooked = true;
    return false;
  }
  // The time limit starts when something affordable is first seen, so the frames before that do
  // not use it up.
  if (level_.shopSince < 0) level_.shopSince = now;
  if (now - level_.shopSince > config_->retrySeconds) {
    level_.shopLooked = true;  // the item never took a tap: draw without buying
    return false;
  }
  // The tap point is asked for only once the strip holds still; one taken earlier would miss the
  // button.
  const auto offer = Settled("colorStrip") ? ShopBuyer::Affordable(strip, coins) : std::nullopt;
  if (!offer) return true;
  // Set together with the tap, which limits a level to one purchase. The next calls wait out the
  // settling time, take the picture of the unlock and then let the drawing start.
  level_.shopLooked = true;
  Screenshot("shop");
  input_.Tap(offer->tapAt);
  shop_.Tapped(*offer, coins);
  level_.shopTappedAt = now;
  return true;
}

// One visit per run: settingsVisit_ goes from 0 to 1 when the button is tapped and to 2 when the
// screen is closed. Without both controls in the configuration, or with the button not showing,
// drawing goes ahead.
bool Autopilot::VisitSettings() {
  if (settingsVisit_ == 2 || !config_->controls.count("settingsButton") || !config_->controls.count("settingsDone"))
    return false;
  if (settingsVisit_ == 0) {
    if (!probe_->Shown("settingsButton")) return false;
    if (Settled("settingsButton") && Tap("settingsButton")) settingsVisit_ = 1;
    return true;
  }
  if (!Settled("settingsDone")) return true;
  Screenshot("settings");
  if (Tap("settingsDone")) settingsVisit_ = 2;
  return true;
}

void Autopilot::PlayDrawing(double now) {
  // The detours come before the first stroke and run one at a time; the first that returns true
  // has the frame.
  if (VisitSettings() || DevPanelForScreenshot() || Shop(now)) return;
  if (!level_.bodyDrawn) {
    if (!Settled("drawPanel")) return;
    Screenshot("drawing_open");  // before the first stroke: tutorial, kept monster
    const Drawing* d = shapes_->Monster(record_->shape);
    if (!d || !DrawInto("drawPanel", *d, kBodyMargin)) return;
    level_.bodyDrawn = true;
    ++level_.bodyAttempts;
    level_.rigPressedAt = -1;
    return;
  }
  Screenshot("drawing");
  // After a press the button is left alone for retrySeconds. If the screen is still here, the
  // press counts as failed: the first and second failures lead to another press, the third clears
  // bodyDrawn, and the body is drawn again on a following tick.
  if (level_.rigPressedAt >= 0 && now - level_.rigPressedAt < config_->retrySeconds) return;
  // Pressed a few times and still drawing: the drawing did not take; draw it again.
  if (level_.rigPressedAt >= 0 && ++level_.rigPresses >= kPressesBeforeRedraw) {
    level_.bodyDrawn = false;
    level_.rigPresses = 0;
    level_.rigPressedAt = -1;
    return;
  }
  if (Settled("rigButton") && Tap("rigButton")) level_.rigPressedAt = now;
}

// The weapon button is tried first, so a level that offers a weapon gets one; the play button is
// the way on when the first takes no tap.
void Autopilot::PlayRigging(double now) {
  Screenshot("rigging");
  if (level_.phasePressedAt >= 0 && now - level_.phasePressedAt < config_->retrySeconds) return;
  // Markers left alone: either button rigs from the strokes' shapes.
  if (Tap("drawWeaponButton") || Tap("playButton")) level_.phasePressedAt = now;
}

void Autopilot::PlayWeapon(double now) {
  if (!level_.weaponDone) {
    // Ready-made weapons go before drawing one when the configuration asks for them and their
    // panel shows.
    GameObject* panel = config_->pickPremadeWeapon ? probe_->Shown("premadeWeaponsPanel") : nullptr;
    if (panel) {
      if (!Settled("premadeWeaponsPanel")) return;
      for (const auto& name : config_->premadeWeapons) {
        engine::Transform* t = panel->transform()->Find(name);
        auto rect = t ? ScreenRectOf(t->gameObject()) : std::nullopt;
        // The names are tried in the configuration's order, and the first that a tap can reach is
        // taken.
        if (!rect || !TapReaches(t->gameObject(), rect->center())) continue;
        input_.Tap(rect->center());
        level_.weaponDone = true;
        ++level_.weaponAttempts;
        return;
      }
      // None can be reached yet: look again next frame instead of drawing, until the screen's
      // timeout ends the wait.
      return;
    }
    const Drawing* weapon = shapes_->Weapon(config_->weaponShape);
    if (!weapon || !Settled("weaponDrawPanel") || !DrawInto("weaponDrawPanel", *weapon, kWeaponMargin)) return;
    level_.weaponDone = true;
    ++level_.weaponAttempts;
    level_.playPressedAt = -1;
    return;
  }
  Screenshot("weapon");
  if (level_.playPressedAt >= 0) {
    if (now - level_.playPressedAt < config_->retrySeconds) return;
    // Still here: the weapon did not take (a stroke too short, a level that insists); make it again.
    level_.weaponDone = false;
    level_.playPressedAt = -1;
    return;
  }
  if (Settled("playButton") && Tap("playButton")) level_.playPressedAt = now;
}

void Autopilot::PlayTapToStart(double now) {
  Screenshot("play_start");
  if (level_.tapPressedAt >= 0 && now - level_.tapPressedAt < config_->retrySeconds) return;
  // tapPressedAt does more than space out the tries: Recognise takes a vanished prompt for the
  // start of the fight only when it is set.
  if (Settled("tapToStart") && Tap("tapToStart")) level_.tapPressedAt = now;
}

// Picks where the joystick finger goes down: the first anchor free of both UI and enemies, else
// the first free of UI, else simply the first. Only an empty list gives no point.
std::optional<Vector2> Autopilot::JoystickAnchor() const {
  const auto& anchors = config_->tactics.joystickAnchors;
  if (anchors.empty()) return std::nullopt;
  const float w = static_cast<float>(rt_.screen().width), h = static_cast<float>(rt_.screen().height);
  engine::Camera* cam = engine::Camera::main();
  const int enemy = engine::LayerMask::NameToLayer(config_->enemyLayer);
  auto overEnemy = [&](Vector2 p) {
    if (!cam || enemy < 0) return false;
    engine::Ray ray = cam->ScreenPointToRay({p.x, p.y, 0.f});
    return engine::Physics::SphereCast(ray.origin, kHoldCastRadius, ray.direction, nullptr, kHoldCastDistance,
                                       1 << enemy);
  };
  std::optional<Vector2> freeOfUi;
  for (Vector2 a : anchors) {
    // Anchors are fractions of the screen, so they fit any size: (0.5, 0.3) on 540x960 is the
    // pixel (270, 288).
    Vector2 p(a.x * w, a.y * h);
    if (UiAt(p)) continue;
    if (!freeOfUi) freeOfUi = p;
    // A press that starts on an enemy selects it instead of steering (until held a while): avoid it.
    if (!overEnemy(p)) return p;
  }
  return freeOfUi ? freeOfUi : Vector2(anchors.front().x * w, anchors.front().y * h);
}

void Autopilot::CountKills(const std::vector<GameObject*>& enemies) {
  auto& seen = level_.enemiesSeen;
  // Enemies die by being destroyed: a handle seen alive that went null is a kill.
  const auto before = seen.size();
  seen.erase(std::remove_if(seen.begin(), seen.end(), [](const engine::Ref<GameObject>& r) { return !r; }),
             seen.end());
  // Counted before the current enemies are added, so the difference in size is deaths alone. An
  // enemy that comes and goes between two calls is never seen and not counted.
  record_->enemiesKilled += static_cast<int>(before - seen.size());
  for (GameObject* e : enemies)
    if (std::none_of(seen.begin(), seen.end(), [e](const engine::Ref<GameObject>& r) { return r.get() == e; }))
      seen.emplace_back(e);
}

// Builds a view of the fight, takes the screenshots that are due and then lets the first plan that
// claims the frame act: pause, tower, base, and last the fight brain. Without a monster there is
// nothing to steer, so the finger goes up until one is found.
void Autopilot::PlayFight(double now) {
  GameObject* monster = probe_->Monster();
  if (!monster) {
    ReleaseFinger();
    Waiting("the monster in play");
    return;
  }
  waitingFor_.clear();
  FightView view;
  view.monster = monster->transform()->position();
  if (!level_.homeKnown) {
    level_.homeKnown = true;
    // The place where the monster is first seen serves as home for the rest of the level.
    level_.home = view.monster;
  }
  view.home = level_.home;
  const auto enemies = probe_->Enemies(view.monster);
  CountKills(enemies);
  for (GameObject* e : enemies) {
    view.enemies.push_back(e->transform()->position());
    const engine::Collider* body = e->GetComponent<engine::Collider>();
    const Vector3 ext = body ? body->bounds().extents : Vector3();
    // The wider of the two ground axes stands for the enemy's size; without a collider it counts
    // as a point. The three enemy lists are filled together so that one index fits them all.
    view.enemyRadii.push_back(std::max(ext.x, ext.z));
    view.enemyKinds.push_back(SceneProbe::EnemyKind(e));
  }
  view.health = probe_->MonsterHealth(monster);
  view.pickups = FindPickups(config_->tactics.pickups, monster);
  view.crates = FindCrates(config_->tactics.pickups, monster);
  view.powerups = FindPowerups(config_->tactics.pickups, monster);

  // Waits for an enemy to be in the picture, but not forever: with midFightSeconds at 5 the shot
  // comes from 5 s on with an enemy, and at 10 s without one.
  if (!level_.midFightShot && now - level_.fightStartedAt >= config_->midFightSeconds &&
      (!enemies.empty() || now - level_.fightStartedAt >= 2.0 * config_->midFightSeconds)) {
    level_.midFightShot = true;
    Screenshot("mid_fight");
  }
  // Measured from the start of the fight and not from the last shot, so a late frame does not push
  // the others back: every 10 s means 10, 20, 30. The name for 10.0 s is "fight_010.0s".
  if (options_.fightShotEvery > 0 && now - level_.fightStartedAt >= (level_.fightShots + 1) * options_.fightShotEvery) {
    ++level_.fightShots;
    char name[32];
    std::snprintf(name, sizeof name, "fight_%05.1fs", now - level_.fightStartedAt);
    Screenshot(name);
  }

  if (PauseForScreenshot(now)) return;
  // Placed after the view and the screenshots, so a monster that stands still has its kills
  // counted and its pictures taken all the same.
  if (options_.standStill) return;
  if (PlayTower(view, now)) return;
  if (PlayBase(view)) return;
  // A seeded player reacts late: between decisions it keeps doing what it did.
  if (options_.seed != 0 && now < nextDecisionAt_) {
    // The finger is sent again at its old place, which keeps the last direction until the next
    // decision is due.
    if (holding_ && lastCommand_.move) input_.Move(finger_);
    return;
  }
  const FightCommand cmd = brain_->Decide(view, now);
  // Kept for the frames between decisions. Seed 0 decides on every frame; another seed draws a new
  // delay from its own generator after each decision.
  lastCommand_ = cmd;
  if (options_.seed != 0)
    nextDecisionAt_ = now + std::uniform_real_distribution<double>(0.0, kMaxReactionSeconds)(reactions_);
  PickupShots(cmd, view, now);
  if (!cmd.move) {
    ReleaseFinger();
    return;
  }
  Push(cmd.stick);
}

// Returns false when the level has no base to read or when the base brain wants to fight, and
// PlayFight then goes on to the fight brain.
bool Autopilot::PlayBase(const FightView& fight) {
  auto view = ReadBaseView(config_->base, fight.monster, probe_->TextOf("baseCarried"));
  if (!view) return false;
  for (size_t i = 0; i < fight.enemies.size(); ++i) {
    const float radius = i < fight.enemyRadii.size() ? fight.enemyRadii[i] : 0.f;
    const Vector3 d = fight.enemies[i] - fight.monster;
    // The gap along the ground to the enemy's edge: 3 units away with a radius of 0.5 gives 2.5,
    // and an overlap gives 0.
    view->nearestEnemy = std::min(view->nearestEnemy, std::max(0.f, engine::Vector2(d.x, d.z).magnitude() - radius));
  }
  const BaseCommand cmd = base_->Decide(*view);
  // Taken before the Fight case leaves, since a raid may be just what sends the monster fighting.
  if (cmd.why == BaseCommand::Why::Enemies) Screenshot("base_raid");
  if (cmd.kind == BaseCommand::Kind::Fight) return false;
  if (cmd.kind == BaseCommand::Kind::Stand) {
    ReleaseFinger();
    // The pile or plot at work, once a level, after the first pieces moved.
    if (cmd.why == BaseCommand::Why::Gather && view->carried >= 2) Screenshot("gathering");
    if (cmd.why == BaseCommand::Why::Build && view->plots.size() && view->carried >= 1) Screenshot("building");
  } else Push(StickToward(fight.monster, cmd.target, config_->tactics.invertControls));
  return true;
}

// Covers three situations: up on the tower it aims, at the foot it climbs once enemies are out,
// and elsewhere it walks to the tower's zone. False means no active tower, or an enemy so close
// that fighting goes first.
bool Autopilot::PlayTower(const FightView& fight, double now) {
  GameObject* tower = nullptr;
  for (GameObject* t : GameObject::FindGameObjectsWithTag(config_->base.towerTag))
    if (t->activeInHierarchy()) tower = t;
  if (!tower) return false;
  engine::Camera* cam = engine::Camera::main();
  const float w = static_cast<float>(rt_.screen().width), h = static_cast<float>(rt_.screen().height);
  auto onScreen = [&](const Vector3& at, Vector2& out) {
    if (!cam) return false;
    const Vector3 s = cam->WorldToScreenPoint(at);
    out = {s.x, s.y};
    // Points behind the camera also get screen coordinates; the test on z keeps them from being
    // aimed at.
    return s.z > 0.f && s.x >= 0.f && s.x <= w && s.y >= 0.f && s.y <= h;
  };

  if (probe_->Shown("towerExit")) {
    // Up on the tower: the crosshair is dragged by a finger held anywhere off the buttons.
    GameObject* cross = probe_->Shown("crosshair");
    auto crossRect = ScreenRectOf(cross);
    std::optional<Vector2> aim;
    // The target is the enemy nearest to the crosshair on the screen, not in the world, as that
    // one needs the least dragging.
    float best = 1e9f;
    for (const Vector3& e : fight.enemies) {
      Vector2 p;
      if (!onScreen(e + Vector3(0.f, 0.5f, 0.f), p) || !crossRect) continue;
      const float d = (p - crossRect->center()).magnitude();
      if (d < best) best = d, aim = p;
    }
    if (!aim || !crossRect) {
      ReleaseFinger();
      // Runs only while there is nothing to aim at. A target sets it back, so leaving takes
      // leaveTowerSeconds without a break.
      if (level_.towerIdleSince < 0) level_.towerIdleSince = now;
      if (now - level_.towerIdleSince >= config_->base.leaveTowerSeconds) Tap("towerExit");
      return true;
    }
    level_.towerIdleSince = -1;
    if (level_.towerUpSince < 0) level_.towerUpSince = now;
    if (!holding_) {
      // The first frame only puts the finger down, at (270, 528) on 540x960; dragging starts on
      // the next one, from there.
      anchor_ = finger_ = Vector2(w * 0.5f, h * 0.55f);
      input_.Down(finger_);
      holding_ = true;
      return true;
    }
    const Vector2 error = *aim - crossRect->center();
    // The shot once the buttons have grown in and the crosshair sits on an enemy.
    if (!level_.towerShot && now - level_.towerUpSince > 1.0 && error.magnitude() < crossRect->width * 0.5f) {
      level_.towerShot = true;
      Screenshot("tower_view");
    }
    // Moves by a share of the remaining distance and measures again next frame. With aimGain at
    // 0.2, an error of (50, -20) shifts the finger by (10, -4).
    finger_ = finger_ + error * config_->base.aimGain;
    // Kept one pixel inside the screen, whatever the error asks for.
    finger_.x = std::clamp(finger_.x, 1.f, w - 1.f);
    finger_.y = std::clamp(finger_.y, 1.f, h - 1.f);
    input_.Move(finger_);
    return true;
  }
  // Not on the tower, so both clocks start afresh at the next climb.
  level_.towerIdleSince = level_.towerUpSince = -1;
  if (probe_->Shown("towerEnter") && !fight.enemies.empty()) {
    ReleaseFinger();
    Tap("towerEnter");
    return true;
  }
  // Wait at the tower for the next wave (climbing when it comes out), unless an enemy is already at the monster.
  for (const Vector3& e : fight.enemies)
    if (engine::Vector2(e.x - fight.monster.x, e.z - fight.monster.z).magnitude() < config_->base.tactics.fightRadius * 0.5f)
      return false;
  // A tower without the named zone is approached at its own position.
  engine::Transform* zone = tower->transform()->Find(config_->base.towerZone);
  const Vector3 at = zone ? zone->position() : tower->transform()->position();
  if (engine::Vector2(at.x - fight.monster.x, at.z - fight.monster.z).magnitude() < config_->base.tactics.arriveRadius) {
    ReleaseFinger();  // in the zone: the enter button grows in
    return true;
  }
  Push(StickToward(fight.monster, at, config_->tactics.invertControls));
  return true;
}

// The first call only sets the finger down at the anchor, because the stick is measured from
// there; steering begins with the next call. The anchor then stays until the finger is lifted.
void Autopilot::Push(engine::Vector2 stick) {
  if (!holding_) {
    auto anchor = JoystickAnchor();
    if (!anchor) return;
    anchor_ = finger_ = *anchor;
    input_.Down(anchor_);
    holding_ = true;
    return;
  }
  finger_ = FingerPoint(anchor_, stick, config_->tactics.joystickRadiusPx);
  input_.Move(finger_);
}

// Takes pictures in pairs, one before something happens and one after. The second waits a fixed
// time from the first and does not check that the item was really taken. The marks in level_ limit
// each picture to one per level.
void Autopilot::PickupShots(const FightCommand& cmd, const FightView& view, double now) {
  auto near = [&](const std::vector<Vector3>& things, float d) {
    return static_cast<size_t>(std::count_if(things.begin(), things.end(), [&](const Vector3& t) {
      return Vector2::Distance({t.x, t.z}, {view.monster.x, view.monster.z}) < d;
    }));
  };
  if (level_.pickupShotAt < 0 && cmd.why == FightCommand::Why::Pickup && near(view.pickups, 3.f) > 0) {
    level_.pickupShotAt = now;
    Screenshot("pickup_ahead");
  } else if (level_.pickupShotAt >= 0 && !level_.afterPickupShot && now - level_.pickupShotAt >= 1.2) {
    level_.afterPickupShot = true;
    Screenshot("after_pickup");
  }
  // A power-up on the ground just ahead, then a moment after it was taken: its bar and HUD entry.
  if (level_.powerupShotAt < 0 && cmd.why == FightCommand::Why::Pickup && near(view.powerups, 2.5f) > 0) {
    level_.powerupShotAt = now;
    Screenshot("powerup_ahead");
  } else if (level_.powerupShotAt >= 0 && !level_.powerupActiveShot && now - level_.powerupShotAt >= 1.5) {
    level_.powerupActiveShot = true;
    Screenshot("powerup_active");
  }
  // A crate that was beside the monster and is gone from its place burst: its coins are in the air a moment
  // later.
  const float stand = config_->tactics.pickups.crateStand + 1.f;
  auto flat = [](const Vector3& a, const Vector3& b) { return Vector2::Distance({a.x, a.z}, {b.x, b.z}); };
  // cratesNear still holds the crates from the last call. One with no crate within 0.3 units of
  // its old place now counts as burst, so the list may be refilled only after this loop.
  for (const Vector3& was : level_.cratesNear) {
    const bool still = std::any_of(view.crates.begin(), view.crates.end(),
                                   [&](const Vector3& c) { return flat(c, was) < 0.3f; });
    if (!still && level_.crateBurstAt < 0) level_.crateBurstAt = now;
  }
  if (level_.crateBurstAt >= 0 && !level_.crateShot && now - level_.crateBurstAt >= 0.15) {
    level_.crateShot = true;
    Screenshot("crate_burst");
  }
  level_.cratesNear.clear();
  for (const Vector3& c : view.crates)
    if (flat(c, view.monster) < stand) level_.cratesNear.push_back(c);
}

void Autopilot::PlayResults(double now) {
  // The times are fixed on the first frame of the result, so waiting on the panel, offers or
  // sharing does not lengthen the fight.
  if (!level_.resultSeen) {
    level_.resultSeen = true;
    level_.resultSeenAt = now;
    record_->secondsToFinish = now - level_.startedAt;
    record_->fightSeconds = level_.fightStarted ? now - level_.fightStartedAt : 0.0;
    NoteCoveredTime(now);
    // Closes a stretch that is still open, so it counts as covered time. A fight of 60 s with 12 s
    // covered leaves 48 s of play.
    if (level_.coveredSince >= 0) level_.coveredSeconds += now - level_.coveredSince;
    level_.coveredSince = -1;
    record_->playSeconds = std::max(0.0, record_->fightSeconds - level_.coveredSeconds);
    // Deaths in the last frames of the fight still count.
    if (level_.fightStarted) CountKills({});
  }
  const bool win = probe_->Shown("winPanel") != nullptr;
  // Written before any button is pressed, because FinishLevel reads it when the next scene loads
  // and would otherwise call the level interrupted.
  record_->result = win ? "win" : "loss";
  // A level may open an offer screen over its win panel; it covers the reward button and moves on by itself.
  if (win && probe_->Shown("offerAccept")) {
    // The first press goes to "offerNext", later ones to "offerAccept". Each press sets
    // resultPressedAt, so Recognise says Leaving for retrySeconds before the offer is looked at
    // again.
    const char* offer = level_.offerPresses == 0 ? "offerNext" : "offerAccept";
    if (!Settled(offer)) return;
    Screenshot(level_.offerPresses == 0 ? "offer" : "offer_next");
    if (Tap(offer)) {
      ++level_.offerPresses;
      level_.resultPressedAt = now;
    }
    return;
  }
  // Sharing comes before the reward button, since that press leads away from the panel.
  if (win && PlayShare(now)) return;
  const char* button = win ? "rewardButton" : "retryButton";
  if (!Settled(button)) return;
  Screenshot("results");
  if (Tap(button)) level_.resultPressedAt = now;
}

// Once a run, on a win panel that offers it: press share, then wait (at most shareWait) for the message that
// says where the GIF went.
bool Autopilot::PlayShare(double now) {
  constexpr double kShareWait = 8.0, kPopInWait = 1.0;
  // True holds the results screen, false lets it go on to its button. A win panel that does not
  // offer sharing leaves shared_ unset, so a later win can still be used.
  if (shared_ || !config_->controls.count("shareButton")) return false;
  if (level_.sharePressedAt < 0) {
    if (!probe_->Shown("shareButton")) return false;
    // It pops in with the panel: a moment to grow, else it is not offered on this level.
    if (!probe_->TapPoint("shareButton")) return now - level_.resultSeenAt < kPopInWait;
    if (!Settled("shareButton")) return true;
    Screenshot("share");
    if (Tap("shareButton")) level_.sharePressedAt = now;
    return true;
  }
  const bool told = config_->controls.count("shareMessage") && probe_->Shown("shareMessage");
  if (!told && now - level_.sharePressedAt < kShareWait) return true;
  // With no message after 8 s the run goes on and the record says so. shared_ is set either way,
  // so there is no second try.
  NoteScreen(told ? "shared" : "shareUnanswered");
  if (told) Screenshot("shared");
  shared_ = true;
  return false;
}

// ------------------------------------------------------------------ report

nlohmann::json Autopilot::Report() const {
  nlohmann::json levels = nlohmann::json::array();
  for (const auto& r : levels_) levels.push_back(r.ToJson());
  // "levelsPlayed" is the sum of these two, so stuck, skipped and interrupted levels appear in the
  // list but not in that number.
  int won = 0, lost = 0;
  for (const auto& r : levels_) {
    won += r.result == "win";
    lost += r.result == "loss";
  }
  // Stays null unless the run got stuck. The level is added only when a record was open, so a
  // failure on the configuration or before the first level has just the screen and the reason.
  nlohmann::json stuck = nullptr;
  if (!stuckOn_.empty()) {
    stuck = {{"screen", stuckOn_}, {"waitingFor", waitingFor_}};
    if (!levels_.empty() && levels_.back().result == "stuck") {
      stuck["shownLevel"] = levels_.back().shownLevel;
      stuck["run"] = levels_.back().run;
    }
  }
  // What the game handed to the (recording) opener: files shared and links opened.
  nlohmann::json shared = nlohmann::json::array();
  for (const engine::ShareRecord& r : engine::Share::recorded())
    shared.push_back({{"kind", r.kind == engine::ShareRecord::Kind::File ? "file" : "url"},
                      {"target", r.target},
                      {"mimeType", r.mimeType}});
  nlohmann::json gaveUp = nullptr;
  if (gaveUp_ && !levels_.empty()) gaveUp = {{"shownLevel", levels_.back().shownLevel}, {"tries", failedTries_}};
  return {{"levelsAsked", options_.levels},
          {"levelsPassed", passed_},
          {"levelsPlayed", won + lost},
          {"won", won},
          {"lost", lost},
          {"finished", passed_ >= options_.levels},
          {"nextLevel", NextLevel()},
          {"gaveUp", gaveUp},
          {"stuck", stuck},
          {"error", error_},
          {"levels", levels},
          {"shop", {{"coinsSpent", shop_.coinsSpent}, {"itemsUnlocked", shop_.itemsUnlocked}}},
          {"shared", shared}};
}

}  // namespace autopilot
