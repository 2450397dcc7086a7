// The autopilot's screen machine against a small stand-in game made of engine parts only: a drawing area with
// a rig button, a weapon area with a play button, tap to start, a monster body and an enemy, results panels.
// What it touches is recorded; the stand-in answers the presses as the real screens do.
#include <gtest/gtest.h>

#include <algorithm>
#include <nlohmann/json.hpp>

#include "app/autopilot/Autopilot.h"
#include "engine/core/GameObject.h"
#include "engine/core/LayerMask.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/platform/Prefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "tests/support/TempDir.h"

using engine::GameObject;
using engine::Rect;
using engine::Vector2;

namespace {

// The shipped shapes are used unchanged, so the names and stroke counts expected below depend on
// that file's content.
const std::string kShapes = INKBRAWL_SOURCE_DIR "/content/autopilot/shapes.json";

// Paths of the stand-in's controls, in the shipped file's format.
std::string ScreenFile(float drawingTimeout) {
  nlohmann::json j = nlohmann::json::parse(ReadFile(INKBRAWL_SOURCE_DIR "/content/autopilot/screens.json"));
  // These paths have to match the object names and nesting made in StandIn::Build: "Ui/Win/Reward"
  // is the Reward button under the Win panel under Ui.
  j["controls"] = {{"drawPanel", "Ui/Draw"},       {"rigButton", "Ui/Rig"},       {"riggingPanel", "Ui/Rigging"},
                   {"weaponDrawPanel", "Ui/Weapon"}, {"premadeWeaponsPanel", "Ui/Premade"},
                   {"drawWeaponButton", "Ui/DrawWeapon"}, {"playButton", "Ui/Play"}, {"tapToStart", "Ui/Start"},
                   {"winPanel", "Ui/Win"},          {"rewardButton", "Ui/Win/Reward"}, {"losePanel", "Ui/Lose"},
                   {"retryButton", "Ui/Lose/Retry"}, {"levelText", "Ui/Title"}};
  j["popups"] = nlohmann::json::array();
  j["timeouts"]["drawing"] = drawingTimeout;
  return j.dump();
}

// One touch as seen in one frame. A finger held down adds an entry for each frame, so a list of
// these traces its path.
struct Touch {
  engine::TouchPhase phase;
  Vector2 at;
};

// The stand-in game scene, rebuilt on every load.
struct StandIn {
  // When false, a rig press is still counted but the drawing screen stays, which is how the stuck
  // case is made.
  bool rigWorks = true;
  bool win = true;
  int lossesFirst = 0;  // fights lost before `win` decides
  // The counters belong to this struct and not to the scene, so they add up across reloads; Build
  // does not reset them.
  int rigPresses = 0, playPresses = 0, starts = 0, rewards = 0, retries = 0;
  int touchesBeforeRig = 0;  // touches that began inside the drawing area before the rig press
  int drawTouches = 0;       // all of them
  int weaponTouches = 0;
  Rect drawRect, weaponRect;

  // With anchors and pivot at the lower left corner, the position and size of `r` become those of
  // the box directly. The same Rect can then be tested against touch positions in Observe.
  static engine::RectTransform* Box(const std::string& name, engine::Transform* parent, Rect r) {
    auto* go = GameObject::CreateWith<engine::RectTransform>(name, parent);
    auto* t = static_cast<engine::RectTransform*>(go->transform());
    t->setAnchorMin({0, 0});
    t->setAnchorMax({0, 0});
    t->setPivot({0, 0});
    t->setSizeDelta(r.size());
    t->setAnchoredPosition(r.position());
    go->AddComponent<engine::Image>();
    return t;
  }
  static engine::Button* ButtonBox(const std::string& name, engine::Transform* parent, Rect r) {
    return Box(name, parent, r)->gameObject()->AddComponent<engine::Button>();
  }

  // Subscriptions of the current build. Build clears them first, so that handlers from the
  // previous load do not pile up.
  std::vector<engine::Subscription> subs;
  // Plain pointers to objects of the current scene, null until the first Build and set again by
  // each later one. Play also nulls `enemy` once it has destroyed it.
  GameObject *draw = nullptr, *rig = nullptr, *weapon = nullptr, *play = nullptr, *start = nullptr;
  GameObject *winPanel = nullptr, *losePanel = nullptr, *monster = nullptr, *enemy = nullptr;

  // Makes the controls, hides all but the first screen, then wires the buttons as a chain: rig,
  // play, start, fight. The handlers read the members when pressed, so `monster` and `enemy` may
  // be assigned after the handlers that use them are subscribed.
  void Build() {
    subs.clear();
    auto* ui = GameObject::CreateWith<engine::RectTransform>("Ui");
    ui->AddComponent<engine::Canvas>();
    drawRect = Rect(50, 300, 440, 600);
    weaponRect = Rect(50, 500, 440, 330);
    draw = Box("Draw", ui->transform(), drawRect)->gameObject();
    rig = ButtonBox("Rig", ui->transform(), Rect(300, 40, 200, 100))->gameObject();
    weapon = Box("Weapon", ui->transform(), weaponRect)->gameObject();
    // Shares its rectangle with the rig button. The two are never active together, because the rig
    // handler hides one as it shows the other.
    play = ButtonBox("Play", ui->transform(), Rect(300, 40, 200, 100))->gameObject();
    start = ButtonBox("Start", ui->transform(), Rect(0, 600, 540, 360))->gameObject();
    winPanel = Box("Win", ui->transform(), Rect(20, 200, 500, 600))->gameObject();
    GameObject* reward = ButtonBox("Reward", winPanel->transform(), Rect(100, 50, 300, 100))->gameObject();
    losePanel = Box("Lose", ui->transform(), Rect(20, 200, 500, 600))->gameObject();
    GameObject* retry = ButtonBox("Retry", losePanel->transform(), Rect(100, 50, 300, 100))->gameObject();
    // Leaves only the drawing area and the rig button showing. Reward and Retry need no call of
    // their own, being children of the hidden panels.
    for (GameObject* g : {weapon, play, start, winPanel, losePanel}) g->SetActive(false);

    subs.push_back(rig->GetComponent<engine::Button>()->onClick.Subscribe([this] {
      ++rigPresses;
      if (!rigWorks) return;
      draw->SetActive(false);
      rig->SetActive(false);
      weapon->SetActive(true);
      play->SetActive(true);
    }));
    subs.push_back(play->GetComponent<engine::Button>()->onClick.Subscribe([this] {
      ++playPresses;
      weapon->SetActive(false);
      play->SetActive(false);
      start->SetActive(true);
    }));
    // Activating the monster is also the signal by which FlowWorld::Play knows that a fight is on.
    subs.push_back(start->GetComponent<engine::Button>()->onClick.Subscribe([this] {
      ++starts;
      start->SetActive(false);
      monster->SetActive(true);
      enemy->SetActive(true);
    }));
    // Progress is written to Prefs before the reload, since the scene's objects are rebuilt but
    // the stored values carry over. From an empty store the first win gives 20 coins and level 2.
    subs.push_back(reward->GetComponent<engine::Button>()->onClick.Subscribe([this] {
      ++rewards;
      engine::Prefs::SetInt("Coins", engine::Prefs::GetInt("Coins", 0) + 20);
      engine::Prefs::SetInt("Current Fake Level", engine::Prefs::GetInt("Current Fake Level", 1) + 1);
      engine::Runtime::Current()->scenes().LoadScene(1);
    }));
    // Reloads without touching Prefs, so the same level comes up again with the same coins.
    subs.push_back(retry->GetComponent<engine::Button>()->onClick.Subscribe([this] {
      ++retries;
      engine::Runtime::Current()->scenes().LoadScene(1);
    }));

    monster = GameObject::Create("Monster");
    monster->setLayer(engine::LayerMask::NameToLayer("MainCharacter"));
    // The scene has no ground, so gravity would make the monster fall away during the fight.
    monster->AddComponent<engine::Rigidbody>()->useGravity = false;
    monster->SetActive(false);
    enemy = GameObject::Create("Enemy");
    enemy->setLayer(engine::LayerMask::NameToLayer("Enemy"));
    // Straight ahead of the monster along +z, so the expected joystick push is purely upward.
    enemy->transform()->setPosition({0, 0, 12});
    enemy->AddComponent<engine::SphereCollider>();
    enemy->SetActive(false);
  }

  // Touch bookkeeping after a frame.
  void Observe() {
    for (const auto& t : engine::Input::state().touches()) {
      if (t.phase != engine::TouchPhase::Began) continue;
      const bool onDrawing = draw && draw->activeInHierarchy() && drawRect.Contains(t.position);
      drawTouches += onDrawing;
      touchesBeforeRig += onDrawing && rigPresses == 0;
      if (weapon && weapon->activeInHierarchy() && weaponRect.Contains(t.position)) ++weaponTouches;
    }
  }
};

struct FlowWorld {
  TempDir data;
  engine::Runtime rt{engine::RuntimeOptions{.headless = true, .seed = 1, .dataDir = data.path,
                                            .contentDir = INKBRAWL_SOURCE_DIR "/content"}};
  StandIn game;
  std::unique_ptr<autopilot::Autopilot> pilot;
  std::vector<Touch> fightTouches;

  explicit FlowWorld(int levels, float drawingTimeout = 40.f, int tries = 10) {
    rt.scenes().RegisterScene(0, "Boot", [](engine::Scene&, std::string&) { return true; });
    // The loader captures this object, so a FlowWorld must stay where it was constructed.
    rt.scenes().RegisterScene(1, "StandIn", [this](engine::Scene&, std::string&) {
      game.Build();
      return true;
    });
    rt.scenes().LoadSceneImmediate(0);
    // The file has to exist before the pilot is constructed, because the constructor already reads
    // it.
    WriteFile(data / "screens.json", ScreenFile(drawingTimeout));
    pilot = std::make_unique<autopilot::Autopilot>(
        rt, autopilot::AutopilotOptions{
                .levels = levels, .triesPerLevel = tries, .screensFile = data / "screens.json", .shapesFile = kShapes});
    // Requested last, with the pilot already in place, so its first screen is "loading".
    rt.scenes().LoadScene(1);
  }

  // Plays until the autopilot is done, the stand-in killing the enemy `killAfter` seconds into the fight.
  void Play(float killAfter = 3.f, int maxFrames = 60 * 240) {
    // Negative means that no fight is being timed.
    double fightSince = -1;
    for (int f = 0; f < maxFrames && !pilot->finished(); ++f) {
      // The pilot acts before the step so that the game handles its touches in the same frame;
      // Observe then sees the outcome.
      pilot->Tick();
      rt.Step(1.f / 60.f);
      // Constant sample times let the test expect an exact percentile in the report.
      pilot->RecordFrame(1.0, 0.0);
      game.Observe();
      if (game.monster && game.monster->activeInHierarchy()) {
        for (const auto& t : engine::Input::state().touches()) fightTouches.push_back({t.phase, t.position});
        if (fightSince < 0) fightSince = rt.time().unscaledTime;
        if (game.enemy && rt.time().unscaledTime - fightSince > killAfter) {
          engine::Destroy(game.enemy);
          // Nulling the pointer keeps the next frame from destroying the enemy twice and opens the
          // branch below.
          game.enemy = nullptr;
        }
        // The extra second without an enemy gives the pilot frames in which to lift its finger
        // before the fight ends.
        if (!game.enemy && rt.time().unscaledTime - fightSince > killAfter + 1) {
          game.monster->SetActive(false);
          // Decided before the countdown: with `lossesFirst` at 2 and `win` true, the fights go
          // loss (2 to 1), loss (1 to 0), win.
          const bool win = game.win && game.lossesFirst == 0;
          if (game.lossesFirst > 0) --game.lossesFirst;
          (win ? game.winPanel : game.losePanel)->SetActive(true);
          fightSince = -1;
        }
      }
    }
  }
};

struct OutcomeCase {
  bool win;
  const char* result;
  int coinsAfter;
};

class AutopilotFlow : public ::testing::TestWithParam<OutcomeCase> {};

TEST_P(AutopilotFlow, DrawsRigsArmsStartsFightsAndLeavesThroughTheResultButton) {
  FlowWorld w(1, 40.f, /*tries*/ 1);
  w.game.win = GetParam().win;
  w.Play();
  ASSERT_TRUE(w.pilot->finished());
  EXPECT_FALSE(w.pilot->stuck()) << w.pilot->stuckOn();

  // The body went into the drawing area, one touch per stroke, before the rig press; the weapon into its area.
  EXPECT_EQ(w.game.touchesBeforeRig, 6);  // the stick figure of the first level
  EXPECT_EQ(w.game.rigPresses, 1);
  EXPECT_EQ(w.game.weaponTouches, 2);     // the sword's two strokes
  EXPECT_EQ(w.game.playPresses, 1);
  EXPECT_EQ(w.game.starts, 1);
  EXPECT_EQ(w.game.rewards, GetParam().win ? 1 : 0);
  EXPECT_EQ(w.game.retries, GetParam().win ? 0 : 1);

  // In the fight the finger went down outside the UI and pushed towards the enemy (world +z: joystick up).
  ASSERT_FALSE(w.fightTouches.empty());
  // (The first touch seen is the start tap's release.)
  auto down = std::find_if(w.fightTouches.begin(), w.fightTouches.end(),
                           [](const Touch& t) { return t.phase == engine::TouchPhase::Began; });
  ASSERT_NE(down, w.fightTouches.end());
  // The first point of contact serves as the joystick's centre; later positions are measured from
  // it.
  const Vector2 anchor = down->at;
  EXPECT_FALSE(Rect(0, 600, 540, 360).Contains(anchor));  // not where the start panel was
  bool pushedUp = false;
  bool released = false;
  for (auto t = down; t != w.fightTouches.end(); ++t) {
    pushedUp = pushedUp || (t->at.y - anchor.y > 80.f && std::abs(t->at.x - anchor.x) < 1.f);
    released = released || t->phase == engine::TouchPhase::Ended;
  }
  EXPECT_TRUE(released);  // the enemy died: nothing to walk to, the finger lets go
  EXPECT_TRUE(pushedUp);

  ASSERT_EQ(w.pilot->levels().size(), 1u);
  const auto& r = w.pilot->levels()[0];
  EXPECT_EQ(r.result, GetParam().result);
  EXPECT_EQ(r.shownLevel, 1);
  EXPECT_EQ(r.enemiesKilled, 1);
  EXPECT_EQ(r.coinsBefore, 0);
  EXPECT_EQ(r.coinsAfter, GetParam().coinsAfter);
  EXPECT_EQ(r.shape, "stick figure");
  // The time to finish also covers drawing, arming and the start tap, so it must exceed the fight
  // alone.
  EXPECT_GT(r.secondsToFinish, r.fightSeconds);
  EXPECT_GT(r.fightSeconds, 3.f);
  // The stand-in reloads in the frame of the press, so no frame shows the way out.
  const std::vector<std::string> screens{"loading", "drawing", "weapon", "tapToStart", "fight", "results"};
  EXPECT_EQ(r.screens, screens);

  nlohmann::json report = w.pilot->Report();
  EXPECT_EQ(report["levelsPlayed"], 1);
  EXPECT_EQ(report["won"], GetParam().win ? 1 : 0);
  // Not the same as `finished()` on the pilot, which is true in both cases: the report's flag says
  // that the asked levels were passed, not merely that the run ended.
  EXPECT_EQ(report["finished"].get<bool>(), GetParam().win);
  EXPECT_EQ(report["gaveUp"].is_null(), GetParam().win);  // one try allowed: the loss ends the run
  EXPECT_TRUE(report["stuck"].is_null());
  EXPECT_EQ(report["levels"][0]["simulationMs"]["p99"], 1.0);
  // The fight takes about 4 s, or 240 frames, so more than 300 shows that frames from the earlier
  // screens are counted too.
  EXPECT_GT(report["levels"][0]["simulationMs"]["frames"].get<int>(), 300);
}

INSTANTIATE_TEST_SUITE_P(Outcomes, AutopilotFlow,
                         ::testing::Values(OutcomeCase{true, "win", 20}, OutcomeCase{false, "loss", 0}));

TEST(AutopilotFlowLevels, CountsLevelsAcrossReloadsAndTurnsToTheNextShape) {
  FlowWorld w(2);
  w.Play();
  ASSERT_TRUE(w.pilot->finished());
  ASSERT_EQ(w.pilot->levels().size(), 2u);
  // The number comes from the level that the reward handler stored before the reload.
  EXPECT_EQ(w.pilot->levels()[1].shownLevel, 2);
  EXPECT_EQ(w.pilot->levels()[1].shape, "blob with arms");
  EXPECT_EQ(w.pilot->levels()[1].coinsBefore, 20);
  EXPECT_EQ(w.pilot->levels()[1].coinsAfter, 40);
  EXPECT_EQ(w.pilot->levelsWon(), 2);
}

// A lost level is played again and does not count; the run ends once the asked levels are passed.
TEST(AutopilotFlowLevels, ALostLevelIsRetriedAndOnlyPassedLevelsCount) {
  FlowWorld w(2);
  w.game.lossesFirst = 2;
  w.Play(3.f, 60 * 400);
  ASSERT_TRUE(w.pilot->finished());
  EXPECT_FALSE(w.pilot->gaveUp());
  std::vector<std::pair<int, std::string>> tries;
  for (const auto& r : w.pilot->levels()) tries.emplace_back(r.shownLevel, r.result);
  const std::vector<std::pair<int, std::string>> expected{{1, "loss"}, {1, "loss"}, {1, "win"}, {2, "win"}};
  EXPECT_EQ(tries, expected);
  EXPECT_EQ(w.game.retries, 2);
  nlohmann::json report = w.pilot->Report();
  EXPECT_EQ(report["levelsPassed"], 2);
  EXPECT_EQ(report["levelsPlayed"], 4);
  EXPECT_EQ(report["nextLevel"], 3);
  EXPECT_TRUE(report["finished"].get<bool>());
  EXPECT_EQ(w.pilot->Summary(), "autoplay: 2 of 2 levels passed in 4 tries (2 won, 2 lost), next level 3");
}

// A level that is never won ends the run after its tries, saying so, instead of playing for ever.
TEST(AutopilotFlowLevels, ALevelLostAsOftenAsItMayBeTriedEndsTheRun) {
  FlowWorld w(5, 40.f, /*tries*/ 3);
  // With `lossesFirst` left at 0 this decides each fight, so none is won.
  w.game.win = false;
  w.Play(3.f, 60 * 600);
  ASSERT_TRUE(w.pilot->finished());
  EXPECT_TRUE(w.pilot->gaveUp());
  EXPECT_FALSE(w.pilot->stuck());
  EXPECT_EQ(w.pilot->levels().size(), 3u);
  // Retry is pressed after the third loss as well, before the run ends.
  EXPECT_EQ(w.game.retries, 3);
  nlohmann::json report = w.pilot->Report();
  EXPECT_EQ(report["gaveUp"]["shownLevel"], 1);
  EXPECT_EQ(report["gaveUp"]["tries"], 3);
  EXPECT_FALSE(report["finished"].get<bool>());
  EXPECT_EQ(w.pilot->Summary(),
            "autoplay: 0 of 5 levels passed in 3 tries (0 won, 3 lost), next level 1; gave up on level 1 after 3 "
            "tries in a row");
}

TEST(AutopilotFlowLevels, AScreenThatNeverMovesOnIsReportedAsStuckThere) {
  // The short timeout leaves room for the repeated attempts within the 40 simulated seconds played
  // below.
  FlowWorld w(3, /*drawingTimeout*/ 15.f);
  w.game.rigWorks = false;
  w.Play(3.f, 60 * 40);
  ASSERT_TRUE(w.pilot->finished());
  EXPECT_TRUE(w.pilot->stuck());
  EXPECT_EQ(w.pilot->stuckOn(), "drawing");
  // It pressed, pressed again, then drew again before giving up.
  EXPECT_GE(w.game.rigPresses, 3);
  // One whole stick figure takes 6 strokes, so a seventh touch proves that drawing began again.
  EXPECT_GT(w.game.drawTouches, 6);
  nlohmann::json report = w.pilot->Report();
  EXPECT_EQ(report["stuck"]["screen"], "drawing");
  EXPECT_EQ(report["stuck"]["shownLevel"], 1);
  EXPECT_EQ(report["levels"][0]["result"], "stuck");
  EXPECT_FALSE(report["finished"].get<bool>());
}

TEST(AutopilotFlowLevels, NoGameSceneTimesOutOnLoading) {
  TempDir data;
  // No scene is registered or loaded here, so none of the controls in the file can appear.
  engine::Runtime rt{engine::RuntimeOptions{.headless = true, .seed = 1, .dataDir = data.path,
                                            .contentDir = INKBRAWL_SOURCE_DIR "/content"}};
  nlohmann::json j = nlohmann::json::parse(ReadFile(INKBRAWL_SOURCE_DIR "/content/autopilot/screens.json"));
  j["timeouts"]["loading"] = 2;
  WriteFile(data / "screens.json", j.dump());
  autopilot::Autopilot pilot(rt, {.levels = 1, .screensFile = data / "screens.json"});
  int frames = 0;
  for (; frames < 600 && !pilot.finished(); ++frames) {
    pilot.Tick();
    rt.Step(1.f / 60.f);
  }
  EXPECT_TRUE(pilot.stuck());
  EXPECT_EQ(pilot.stuckOn(), "loading");
  // Two seconds at 60 steps a second make 120 frames; the slack of 3 allows for rounding at the
  // edges.
  EXPECT_NEAR(frames, 120, 3);
  EXPECT_TRUE(pilot.levels().empty());  // no level was ever reached
}

TEST(AutopilotFlowLevels, ABrokenScreenFileEndsTheRunAtOnceSayingWhy) {
  TempDir data;
  engine::Runtime rt{engine::RuntimeOptions{.headless = true, .seed = 1, .dataDir = data.path}};
  WriteFile(data / "screens.json", R"({"controls": {}})");
  autopilot::Autopilot pilot(rt, {.levels = 1, .screensFile = data / "screens.json"});
  // True straight after construction, without a single Tick.
  EXPECT_TRUE(pilot.finished());
  EXPECT_EQ(pilot.stuckOn(), "config");
  EXPECT_NE(pilot.error().find("screens.json"), std::string::npos) << pilot.error();
  pilot.Tick();  // harmless
  EXPECT_EQ(pilot.Report()["error"], pilot.error());
}

}  // namespace
