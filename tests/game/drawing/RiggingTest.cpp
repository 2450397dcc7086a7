// Rigging: the automatic sort by the reference boxes, and body markers dragged from the rigging buttons.
#include <gtest/gtest.h>

#include "engine/core/Debug.h"
#include "engine/core/LayerMask.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/tube/TubeRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "game/drawing/BodyMarker.h"
#include "game/drawing/DrawPoint.h"
#include "game/drawing/IDrawnFighter.h"
#include "tests/game/drawing/DrawingTestWorld.h"

using engine::Vector2;
using engine::Vector3;

namespace {

// The index is cast to size_t and used without a range check, so `i` must be a valid, non-negative
// position in the fighter's attach point list.
engine::GameObject* AttachPoint(DrawingTestWorld& w, int i) {
  return DrawingScene::FighterOf(w.fighter())->GetAttachPoints()[static_cast<size_t>(i)]->gameObject();
}

// The order of the strokes matters: callers read `w.parts()` by index, so the body is part 0, the
// legs are 1 and 2 and the arms 3 and 4. Reordering the lines means reordering the expectations
// too.
void DrawStickFigure(DrawingTestWorld& w) {
  w.Line({0.f, 1.5f}, {0.f, 1.0f});       // body
  w.Line({-0.12f, 0.9f}, {-0.14f, 0.45f});  // leg, screen left
  w.Line({0.12f, 0.9f}, {0.14f, 0.45f});    // leg, screen right
  w.Line({0.1f, 1.35f}, {0.45f, 1.3f});     // arm, screen right
  w.Line({-0.1f, 1.35f}, {-0.45f, 1.3f});   // arm, screen left
  w.Step(2);
}

TEST(AutoRigging, AStickFigureGoesToTheAttachPointsOfItsParts) {
  DrawingTestWorld::Options o;
  o.mode = DrawMode::FREE;
  DrawingTestWorld w(o);
  DrawStickFigure(w);
  auto parts = w.parts();
  ASSERT_EQ(parts.size(), 5u);
  w.Find("Canvas/Zone/BodyControls/Rig")->GetComponent<engine::Button>()->Press();
  w.Step();
  EXPECT_EQ(w.dm->state().currentGamePhase, GamePhase::PLAYING);

  // Row i belongs to stroke i of the figure. Sides are not named alike for legs and arms: the leg
  // at screen left becomes RIGHT_LEG, while the arm at screen right becomes RIGHT_ARM. The body
  // takes a point but keeps the role NONE.
  struct Expect {
    int point;
    BodyPart role;
  } expected[] = {{1, BodyPart::NONE},
                  {3, BodyPart::RIGHT_LEG},
                  {5, BodyPart::LEFT_LEG},
                  {4, BodyPart::RIGHT_ARM},
                  {2, BodyPart::LEFT_ARM}};
  for (size_t i = 0; i < parts.size(); ++i) {
    EXPECT_EQ(parts[i]->transform()->parent()->gameObject(), AttachPoint(w, expected[i].point)) << "part " << i;
    EXPECT_EQ(parts[i]->bodyPart, expected[i].role) << "part " << i;
  }
  // The colliders are looked for one frame after the parents and roles were checked.
  w.Step();
  EXPECT_TRUE(w.fighter()->GetComponentsInChildren<engine::MeshCollider>(true).empty());

  // A second run in the same level changes nothing.
  std::vector<engine::Transform*> before;
  for (auto* p : parts) before.push_back(p->transform()->parent());
  w.rigging().DoAutoRigging(&w.maker());
  for (size_t i = 0; i < parts.size(); ++i) EXPECT_EQ(parts[i]->transform()->parent(), before[i]);
}

// The side stroke lies at y 1.2, above the body's lower end at 1.0, so no part can count as a leg.
// It still has to be sorted as an arm.
TEST(AutoRigging, ADrawingWithNothingBelowTheBodyHasNoLegsAndIsLowered) {
  DrawingTestWorld::Options o;
  o.mode = DrawMode::FREE;
  DrawingTestWorld w(o);
  w.Line({0.f, 1.3f}, {0.f, 1.0f});
  w.Line({0.1f, 1.2f}, {0.4f, 1.2f});
  w.Step(2);
  engine::LogCapture log;
  // Read just before the call, with no frame stepped until the second reading, so the difference
  // is the drop made by this one run.
  const float y = w.fighter()->transform()->position().y;
  w.rigging().DoAutoRigging(&w.maker());
  EXPECT_TRUE(log.Contains("No Legs"));
  EXPECT_NEAR(w.fighter()->transform()->position().y, y - RiggingManager::kNoLegsDrop, 1e-5f);
  EXPECT_EQ(w.parts()[1]->bodyPart, BodyPart::RIGHT_ARM);
}

// Parts placed exactly, with box colliders: the body at (0, 1), the lowest leg at (-0.1, 0.6). The lowest part
// sets the band, so only its top bound can be met by another part.
MonsterBodyPart* PartAt(Vector3 p) {
  engine::GameObject* go = engine::GameObject::Create("Placed Part");
  go->transform()->setPosition(p);
  go->AddComponent<engine::BoxCollider>()->size = {0.02f, 0.02f, 0.02f};
  return go->AddComponent<MonsterBodyPart>();
}

// A height above 100 in `at` is a marker, not a position: the test replaces it with the exact top
// of the leg box. `what` is printed when the role is wrong.
struct BandCase {
  const char* what;
  Vector3 at;
  BodyPart role;
};
class LegBand : public ::testing::TestWithParam<BandCase> {};

TEST_P(LegBand, IsStrict) {
  DrawingTestWorld w;
  const float legY = 0.6f;
  const float half = 0.5f * RiggingManager::kLegReferenceSize;
  Vector3 at = GetParam().at;
  // The bound is computed from the reference size at run time, so the probe meets it exactly and
  // follows a change of the constant. A rounded literal could land on either side.
  if (at.y > 100.f) at.y = legY + half;   // exactly on the top of the leg box
  MonsterBodyPart* body = PartAt({0.f, 1.f, 0.f});
  MonsterBodyPart* leg = PartAt({-0.1f, legY, 0.f});
  MonsterBodyPart* probe = PartAt(at);
  w.maker().SetMonsterParts({body, leg, probe});
  w.rigging().DoAutoRigging(&w.maker());
  // The lowest part has to stay a leg in each case, as the band under test is measured from it.
  EXPECT_EQ(leg->bodyPart, BodyPart::RIGHT_LEG);
  // With the leg at 0.6, a probe at (0.05, 0.67) is inside the band and right of the body, so
  // LEFT_LEG. At (0.3, 0.62) it is still a leg despite its distance to the side; at (0.3, 1.0) it
  // is above the band and becomes RIGHT_ARM.
  EXPECT_EQ(probe->bodyPart, GetParam().role) << GetParam().what;
}

INSTANTIATE_TEST_SUITE_P(
    Bounds, LegBand,
    ::testing::Values(BandCase{"on the top bound", {0.05f, 1000.f, 0.f}, BodyPart::NONE},
                      BandCase{"just inside the top", {0.05f, 0.6f + 0.07f, 0.f}, BodyPart::LEFT_LEG},
                      BandCase{"right of the body and low: a leg first", {0.3f, 0.62f, 0.f}, BodyPart::LEFT_LEG},
                      BandCase{"right of the body and high: an arm", {0.3f, 1.0f, 0.f}, BodyPart::RIGHT_ARM},
                      BandCase{"left of the body and high: an arm", {-0.3f, 1.0f, 0.f}, BodyPart::LEFT_ARM}));

// ---------------------------------------------------------------- manual markers

struct MarkerWorld {
  DrawingTestWorld w;
  MonsterBodyPart *body = nullptr, *arm = nullptr, *leg = nullptr;
  MarkerWorld() {
    w.Line({0.f, 1.5f}, {0.f, 1.0f});
    w.Line({0.1f, 1.35f}, {0.45f, 1.35f});
    w.Line({0.1f, 0.9f}, {0.1f, 0.45f});
    w.Step(2);
    auto parts = w.parts();
    // The parts are picked by stroke order before Rig is pressed, so these pointers follow the
    // same parts through the whole rigging.
    body = parts[0];
    arm = parts[1];
    leg = parts[2];
    // Under the default options this press opens the rigging phase, where the FREE mode of the
    // first test goes straight on to playing.
    w.Find("Canvas/Zone/BodyControls/Rig")->GetComponent<engine::Button>()->Press();
    w.Step();
  }
  // Presses a marker button and drags its marker through world points of the drawing plane.
  void DragMarker(const std::string& button, const std::vector<Vector2>& through) {
    engine::GameObject* b = w.Find("Canvas/Zone/RiggingPanel/" + button);
    auto* rt = dynamic_cast<engine::RectTransform*>(b->transform());
    const auto corners = rt->GetWorldCorners();
    // Corners 0 and 2 are diagonally opposite, so their average is the centre of the button.
    const Vector2 start((corners[0].x + corners[2].x) * 0.5f, (corners[0].y + corners[2].y) * 0.5f);
    w.input.Down(start).Wait(1);
    Vector2 from = start;
    for (const Vector2& p : through) {
      const Vector2 to = w.Px(p.x, p.y);
      // Eight moves a leg, one frame each, make the marker pass over what lies between the points
      // instead of jumping. The last move (i = 8) lands exactly on the target.
      for (int i = 1; i <= 8; ++i) w.input.Move(from + (to - from) * (static_cast<float>(i) / 8.f)).Wait(1);
      from = to;
    }
    // `from` now holds the last point reached; with no points given, the release falls on the
    // button itself.
    w.input.Up(from).Wait(1);
    w.Play();
  }
  // This is the colour shown at the moment, which rigging changes; `assignedColor` is the part's
  // own.
  engine::Color Colour(MonsterBodyPart* p) const { return p->TubeMaterial()->color(); }
};

TEST(ManualRigging, MarkersClaimSwitchAndLeaveClaimedPartsAlone) {
  MarkerWorld m;
  ASSERT_TRUE(m.w.dm->state().riggingPhase);
  // Taken before any marker is dragged, as the colour the body must return to once a marker has
  // moved on.
  const engine::Color bodySeeThrough = m.Colour(m.body);
  RiggingManager& rig = m.w.rigging();

  // Legs: over the body first, then on to the leg: the body gets its colour back.
  m.DragMarker("Legs", {{0.f, 1.25f}, {0.1f, 0.65f}});
  EXPECT_EQ(m.leg->asignedMarker.get() != nullptr, true);
  EXPECT_EQ(m.Colour(m.leg), rig.legsColor);
  EXPECT_EQ(m.Colour(m.body), bodySeeThrough);
  EXPECT_EQ(m.body->asignedMarker.get(), nullptr);

  m.DragMarker("Arms", {{0.3f, 1.35f}});
  EXPECT_EQ(m.Colour(m.arm), rig.armsColor);

  // The head marker over the claimed arm claims nothing and is dropped.
  m.DragMarker("Head", {{0.3f, 1.35f}});
  EXPECT_EQ(m.arm->asignedMarker->bodyPart, BodyPart::RIGHT_ARM);
  // Only the Legs and Arms markers remain.
  EXPECT_EQ(rig.GetBodyMarkers().size(), 2u);
}

TEST(ManualRigging, CreateAndPlayAssignsByTheMarkersAndRestoresTheColours) {
  MarkerWorld m;
  const engine::Color armColour = m.arm->assignedColor;
  m.DragMarker("Arms", {{0.3f, 1.35f}});
  m.DragMarker("Legs", {{0.1f, 0.65f}});
  m.w.Find("Canvas/Zone/PlayButton")->GetComponent<engine::Button>()->Press();
  m.w.Step();
  EXPECT_EQ(m.w.dm->state().currentGamePhase, GamePhase::PLAYING);
  EXPECT_EQ(m.arm->transform()->parent()->gameObject(), AttachPoint(m.w, RiggingManager::kRightArmPoint));
  EXPECT_EQ(m.leg->transform()->parent()->gameObject(), AttachPoint(m.w, RiggingManager::kRightLegPoint));
  // No marker was put on the body: an unclaimed part goes to the torso point and keeps the role
  // NONE.
  EXPECT_EQ(m.body->transform()->parent()->gameObject(), AttachPoint(m.w, RiggingManager::kTorsoPoint));
  EXPECT_EQ(m.arm->bodyPart, BodyPart::RIGHT_ARM);
  // The leg is right of the body at x 0.1, where the automatic sort would give LEFT_LEG; a single
  // leg claimed by marker becomes RIGHT_LEG.
  EXPECT_EQ(m.leg->bodyPart, BodyPart::RIGHT_LEG);
  EXPECT_EQ(m.body->bodyPart, BodyPart::NONE);
  // The arm collider: the tube's box, half as big again, on the monster's layer.
  auto* box = m.arm->GetComponent<engine::BoxCollider>();
  ASSERT_NE(box, nullptr);
  EXPECT_NEAR(box->size.x, m.arm->tube()->mesh()->bounds().size().x * 1.5f, 1e-4f);
  EXPECT_EQ(m.arm->gameObject()->layer(), engine::LayerMask::NameToLayer("MainCharacter"));
  EXPECT_EQ(m.Colour(m.arm), armColour);
  for (auto* marker : m.w.rigging().GetBodyMarkers()) EXPECT_FALSE(marker->gameObject()->activeSelf());
}

}  // namespace
