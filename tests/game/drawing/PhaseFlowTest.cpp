// The phase machine and its buttons on the real drawing screen.
#include <gtest/gtest.h>

#include <map>

#include "engine/core/Debug.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "game/flow/LevelLoopLinks.h"
#include "tests/game/drawing/DrawingTestWorld.h"

namespace {

// Unlike the world's own Press, this fails on a missing path and runs a frame after the press, so
// its effects can be checked at once. The object at the path must carry a Button. The assertion
// leaves this helper alone; the calling test goes on.
void Press(DrawingTestWorld& w, const std::string& path) {
  engine::GameObject* go = w.Find(path);
  ASSERT_NE(go, nullptr) << path;
  go->GetComponent<engine::Button>()->Press();
  w.Step();
}

// Controls of the screen by the drawing manager's names.
const std::map<std::string, std::string> kControls = {
    {"goToRiggingButton", "Canvas/Zone/BodyControls"}, {"colorsPalette", "Canvas/Zone/ColorsPalette"},
    {"instructionsPanel", "Canvas/Zone/InstructionsPanel"}, {"createAndStartPlayingButton", "Canvas/Zone/PlayButton"},
    {"keepMonsterButton", "Canvas/Zone/KeepMonsterButton"}, {"riggingPanel", "Canvas/Zone/RiggingPanel"},
    {"weaponDrawPanel", "Canvas/Zone/WeaponDrawPanel"}, {"maskPanel", "Canvas/Zone/MaskPanel"},
    {"eraseButton", "Canvas/Zone/EraseButton"}, {"goToDrawWeaponButton", "Canvas/Zone/DrawWeaponButton"}};

// Goes through the whole of kControls: the names in the list must be shown and the rest hidden, so
// an empty list means that none is shown. Names have to be keys of kControls to be checked. Shown
// reads the object's own active flag, not that of its parents, and reports a missing object as
// hidden.
void ExpectShown(DrawingTestWorld& w, const std::vector<std::string>& on) {
  for (auto& [field, path] : kControls) {
    bool expected = std::find(on.begin(), on.end(), field) != on.end();
    EXPECT_EQ(w.Shown(path), expected) << field << " in phase " << static_cast<int>(w.dm->state().currentGamePhase);
  }
}

TEST(PhaseFlow, ManualRiggingModeWalksDrawRigWeaponPlayWithTheControlsOfEachPhase) {
  DrawingTestWorld::Options o;
  o.levelLoop = true;
  o.drawWeapon = true;
  o.keptMonster = true;  // a host to send the monster; the level draws a body, so the kept one is only offered
  DrawingTestWorld w(o);
  EXPECT_EQ(w.dm->state().currentGamePhase, GamePhase::DRAW_CHARACTER);
  ExpectShown(w, {"goToRiggingButton", "colorsPalette", "instructionsPanel", "eraseButton", "keepMonsterButton"});

  Press(w, "Canvas/Zone/BodyControls/Rig");  // nothing drawn yet
  EXPECT_EQ(w.dm->state().currentGamePhase, GamePhase::DRAW_CHARACTER);

  w.Line({0.f, 1.2f}, {0.f, 0.8f});
  Press(w, "Canvas/Zone/BodyControls/Rig");
  EXPECT_EQ(w.dm->state().currentGamePhase, GamePhase::RIGGING);
  EXPECT_TRUE(w.dm->state().riggingPhase);
  // Rig has been pressed twice by now, but the count is 1: the refused press with nothing drawn
  // never reached the HUD.
  EXPECT_EQ(w.hud->riggingPhaseCalls, 1);
  // The body is see-through while it is being rigged and becomes opaque again on entering the
  // weapon phase.
  EXPECT_NEAR(w.parts()[0]->TubeMaterial()->color().a, CharacterMaker::kTransparentAlpha, 1e-6f);
  ExpectShown(w, {"riggingPanel", "goToDrawWeaponButton"});

  Press(w, "Canvas/Zone/DrawWeaponButton");
  EXPECT_EQ(w.dm->state().currentGamePhase, GamePhase::DRAW_WEAPON);
  EXPECT_FALSE(w.dm->state().riggingPhase);
  EXPECT_NEAR(w.parts()[0]->TubeMaterial()->color().a, 1.f, 1e-6f);
  ExpectShown(w, {"colorsPalette", "instructionsPanel", "weaponDrawPanel", "maskPanel", "eraseButton",
                  "createAndStartPlayingButton"});
  // The body stroke used ink, yet the weapon phase starts with a full gauge.
  EXPECT_EQ(w.hud->fill, 1.f);

  Press(w, "Canvas/Zone/PlayButton");
  EXPECT_EQ(w.dm->state().currentGamePhase, GamePhase::PLAYING);
  ExpectShown(w, {});
  // Sent exactly once, with reusePrevious false: the newly drawn monster goes out, not the kept
  // one.
  EXPECT_EQ(w.host->sent, std::vector<bool>{false});
}

// A level with or without a weapon to draw, and the phase that a single Rig press must lead to.
struct AutoRigCase {
  bool drawWeapon;
  GamePhase reached;
};
class FreeModeRigButton : public ::testing::TestWithParam<AutoRigCase> {};

TEST_P(FreeModeRigButton, PassesRiggingAtOnce) {
  DrawingTestWorld::Options o;
  o.mode = DrawMode::FREE;
  o.levelLoop = true;
  o.drawWeapon = GetParam().drawWeapon;
  DrawingTestWorld w(o);
  w.Line({0.f, 1.2f}, {0.f, 0.8f});
  Press(w, "Canvas/Zone/BodyControls/Rig");
  EXPECT_EQ(w.dm->state().currentGamePhase, GetParam().reached);
  EXPECT_FALSE(w.dm->state().riggingPhase);
  // The rigging was done although the phase was passed through; the hidden panel below shows that
  // the player is not asked for anything.
  EXPECT_TRUE(w.rigging().alreadyRigged);
  EXPECT_FALSE(w.Shown("Canvas/Zone/RiggingPanel"));
}

// With no weapon to draw, the same press leads straight into play.
INSTANTIATE_TEST_SUITE_P(WithAndWithoutWeapon, FreeModeRigButton,
                         ::testing::Values(AutoRigCase{true, GamePhase::DRAW_WEAPON},
                                           AutoRigCase{false, GamePhase::PLAYING}));

// On shown level 1 the manual walk above starts playing without a weapon; here the same press is
// refused until one exists.
TEST(PhaseFlow, OnShownLevelThreeCreateAndPlayWaitsForAWeapon) {
  DrawingTestWorld::Options o;
  o.shownLevel = 3;
  o.levelLoop = true;
  o.drawWeapon = true;
  DrawingTestWorld w(o);
  w.Line({0.f, 1.2f}, {0.f, 0.8f});
  Press(w, "Canvas/Zone/BodyControls/Rig");
  Press(w, "Canvas/Zone/DrawWeaponButton");
  ASSERT_EQ(w.dm->state().currentGamePhase, GamePhase::DRAW_WEAPON);
  Press(w, "Canvas/Zone/PlayButton");
  EXPECT_EQ(w.dm->state().currentGamePhase, GamePhase::DRAW_WEAPON);
  EXPECT_EQ(w.Instruction(), w.dm->drawZoneUIController->noWeaponHint);  // the refused press says why
  w.Line({-0.1f, 1.5f}, {0.1f, 1.6f});
  // The second press proves something only if the stroke really became a weapon, so the test stops
  // here otherwise.
  ASSERT_TRUE(w.weapons().IsWeaponCreated());
  Press(w, "Canvas/Zone/PlayButton");
  EXPECT_EQ(w.dm->state().currentGamePhase, GamePhase::PLAYING);
}

// Whether the level asks for a body, and the phase the screen must open in when a monster was
// kept.
struct OpeningCase {
  bool drawCharacter;
  GamePhase first;
};
class WeaponOnlyLevelOpening : public ::testing::TestWithParam<OpeningCase> {};

TEST_P(WeaponOnlyLevelOpening, TakesOverTheKeptMonsterWhenOnlyAWeaponIsAsked) {
  DrawingTestWorld::Options o;
  o.levelLoop = true;
  o.drawWeapon = true;
  o.drawCharacter = GetParam().drawCharacter;
  o.keptMonster = true;
  DrawingTestWorld w(o);
  EXPECT_EQ(w.dm->state().currentGamePhase, GetParam().first);
  // Derived from the expected phase, so one field of the case decides both the flag and whether
  // the takeover is checked.
  const bool tookOver = GetParam().first == GamePhase::DRAW_WEAPON;
  EXPECT_EQ(w.dm->state().forceWeaponDrawing, tookOver);
  if (tookOver) {
    // Taking over moves the kept monster from previous to current and hangs it under
    // modelContainer, where the drawn one would be; previous is emptied so that it is not held
    // twice.
    EXPECT_EQ(w.host->current.get(), w.keptMonster);
    EXPECT_EQ(w.host->previous.get(), nullptr);
    EXPECT_EQ(w.keptMonster->transform()->parent(), w.dm->modelContainer.get());
  }
}

INSTANTIATE_TEST_SUITE_P(Openings, WeaponOnlyLevelOpening,
                         ::testing::Values(OpeningCase{false, GamePhase::DRAW_WEAPON},
                                           OpeningCase{true, GamePhase::DRAW_CHARACTER}));

TEST(PhaseFlow, AfterALostLevelTheBodyIsDrawnAnewEvenOnAWeaponOnlyLevel) {
  DrawingTestWorld::Options o;
  o.levelLoop = true;
  o.drawWeapon = true;
  o.drawCharacter = false;
  o.keptMonster = true;
  DrawingTestWorld w(o);
  // The level loop's end of a lost level sets the class-wide flag; the next opening honours it.
  LevelLoopLinks::get().setLostLastGame.Invoke(true);
  // The flag lives in the statics shared by all DrawManagers, so the copy made below sees it too.
  EXPECT_TRUE(DrawManager::statics().lostLastGame);
  // The screen of w has already opened, before the flag was set, so a copy is needed to go through
  // an opening again.
  DrawManager* fresh = engine::Instantiate(w.dm);
  // Set before the copy is activated, so that the explicit SetUpDrawZone below does the opening
  // rather than the component's start.
  fresh->setUpOnStart = false;
  fresh->gameObject()->SetActive(true);
  fresh->SetUpDrawZone();
  // These options open in DRAW_WEAPON when no level was lost, as the case with drawCharacter false
  // shows; the flag alone changes the outcome.
  EXPECT_EQ(fresh->state().currentGamePhase, GamePhase::DRAW_CHARACTER);
}

TEST(PhaseFlow, KeepMonsterSendsTheKeptMonsterWhenItHasWhatTheLevelAsks) {
  DrawingTestWorld::Options o;
  o.keptMonster = true;
  // The level asks for a weapon, so the kept monster must already hold one to be sent straight
  // away.
  o.keptMonsterHasWeapon = true;
  o.levelLoop = true;
  o.drawWeapon = true;
  DrawingTestWorld w(o);
  ASSERT_TRUE(w.Shown("Canvas/Zone/KeepMonsterButton"));
  // The card shows the kept monster: the preview camera stands by it, filming into the card's picture.
  ASSERT_NE(w.dm->previewCam.get(), nullptr);
  EXPECT_TRUE(w.dm->previewCam->activeSelf());
  // Points from the monster to the camera. For a monster at y 500 and z 500 the camera stands at y
  // 500.61 and z 500.8.
  const engine::Vector3 offset = w.dm->previewCam->transform()->position() - w.keptMonster->transform()->position();
  EXPECT_NEAR(offset.z, 0.8f, 1e-4f);
  EXPECT_NEAR(offset.y, 0.61f, 1e-4f);
  auto* camera = w.dm->previewCam->GetComponent<engine::Camera>();
  ASSERT_TRUE(camera && camera->targetTexture);
  auto* picture = w.Find("Canvas/Zone/KeepMonsterButton/Preview")->GetComponent<engine::Image>();
  // The card's image must use the very texture that the preview camera renders into.
  EXPECT_EQ(picture->texture, camera->targetTexture->textureKey());
  // The negated offset points from the camera to the monster; a positive dot product means that it
  // lies in front of the camera, not behind.
  EXPECT_GT(engine::Vector3::Dot(camera->transform()->forward(), -offset), 0.f);  // looking at the monster
  Press(w, "Canvas/Zone/KeepMonsterButton");
  EXPECT_EQ(w.dm->state().currentGamePhase, GamePhase::PLAYING);
  EXPECT_EQ(w.host->sent, std::vector<bool>{true});
}

// Same set-up as the test before, but keptMonsterHasWeapon stays false, so the press takes the
// monster over instead of sending it.
TEST(PhaseFlow, KeepMonsterWithoutTheWeaponTheLevelAsksGoesToTheWeaponPhase) {
  DrawingTestWorld::Options o;
  o.keptMonster = true;
  o.levelLoop = true;
  o.drawWeapon = true;
  DrawingTestWorld w(o);
  // Has to exist before the press in order to catch its message.
  engine::LogCapture log;
  Press(w, "Canvas/Zone/KeepMonsterButton");
  EXPECT_TRUE(log.Contains("SetPreviousMonsterToDrawWeapon()"));
  EXPECT_EQ(w.host->current.get(), w.keptMonster);
  EXPECT_EQ(w.dm->state().currentGamePhase, GamePhase::DRAW_WEAPON);
  EXPECT_TRUE(w.dm->state().forceWeaponDrawing);
  EXPECT_TRUE(w.host->sent.empty());
}

TEST(PhaseFlow, ColourChangesAfterDrawingBringLaterStrokesNearer) {
  DrawingTestWorld w({.unlocked = {"Color_Red", "Color_Blue"}});
  engine::GameObject* red = w.Find("Canvas/Zone/ColorsPalette/Content/Red");
  engine::GameObject* blue = w.Find("Canvas/Zone/ColorsPalette/Content/Blue");
  // The button is selected before it is pressed, as a real click would do, because SetBrushColor
  // looks at the selected object and warns when there is none.
  auto pick = [&](engine::GameObject* b) {
    engine::EventSystem::Get().SetSelectedGameObject(b);
    b->GetComponent<engine::Button>()->Press();
  };
  pick(red);  // before any stroke: no move
  EXPECT_EQ(w.dm->state().canvasDrawingZIncrement, 0.f);
  EXPECT_EQ(w.dm->state().currentSelectedColor, w.Find("Canvas/Zone/ColorsPalette/Content/Red")->GetComponent<engine::Image>()->color);
  w.Line({0.f, 1.2f}, {0.f, 0.8f});
  pick(red);  // the same button again
  // Something is drawn by now, but choosing the colour already in use must not move the drawing
  // plane.
  EXPECT_EQ(w.dm->state().canvasDrawingZIncrement, 0.f);
  pick(blue);
  // One real change of colour after a stroke gives one step.
  EXPECT_FLOAT_EQ(w.dm->state().canvasDrawingZIncrement, DrawManager::kColorZIncrement);
  w.Line({0.1f, 1.2f}, {0.1f, 0.8f});
  auto parts = w.parts();
  ASSERT_EQ(parts.size(), 2u);
  // The later part has the smaller z, about 0.015 less, which puts it nearer to the camera and in
  // front of the older stroke.
  EXPECT_NEAR(parts[0]->transform()->position().z - parts[1]->transform()->position().z, 0.015f, 2e-3f);
  EXPECT_EQ(parts[1]->assignedColor, blue->GetComponent<engine::Image>()->color);
}

TEST(PhaseFlow, ABrushPressWithNothingSelectedWarnsAndFallsBackToTheButton) {
  DrawingTestWorld w({.unlocked = {"Color_Green"}});
  engine::LogCapture log;
  engine::EventSystem::Get().SetSelectedGameObject(nullptr);
  engine::GameObject* green = w.Find("Canvas/Zone/ColorsPalette/Content/Green");
  // The button is passed as the last argument; with nothing selected, its Image supplies the
  // current colour.
  w.dm->SetBrushColor(w.dm->characterMaterial, engine::Color::red(), green);
  EXPECT_TRUE(log.Contains("(Zelvo) GO Is Null On SetBrushColor(Material newMat, Color selectedColor)"));
  EXPECT_EQ(w.dm->state().currentSelectedColor, green->GetComponent<engine::Image>()->color);
}

}  // namespace
