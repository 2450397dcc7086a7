// Body parts from strokes: the tube, its end spheres, the bounds one frame later, undo, erase, transparency.
#include <gtest/gtest.h>

#include "engine/core/LayerMask.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/MeshRenderer.h"
#include "engine/tube/TubeRenderer.h"
#include "engine/ui/Button.h"
#include "tests/game/drawing/DrawingTestWorld.h"

namespace {

TEST(Assembly, AStrokeBecomesACappedTubeInTheBrushMaterial) {
  DrawingTestWorld w;
  // Drag is queued directly because Line would play the input to its end and add a frame, running
  // past the moment when the part has no collider.
  w.input.Drag(w.Px(-0.2f, 1.f), w.Px(0.2f, 1.1f), 10);
  // Up to the frame of the release: the part exists, its collider does not yet.
  for (int i = 0; i < 60 && w.parts().empty(); ++i) w.Step();
  ASSERT_EQ(w.parts().size(), 1u);
  MonsterBodyPart* part = w.parts()[0];
  EXPECT_EQ(part->GetComponent<engine::MeshCollider>(), nullptr);
  // The collider arrives one frame after the part, so code that needs it must not run in the frame
  // of the release.
  w.Step();
  EXPECT_NE(part->GetComponent<engine::MeshCollider>(), nullptr);

  engine::TubeRenderer* tube = part->tube();
  EXPECT_FLOAT_EQ(tube->radius, w.dm->tubeWidth * 0.5f);
  EXPECT_TRUE(tube->dynamicMesh);
  EXPECT_FLOAT_EQ(tube->capTextureRect.width, 1.f / 3.f);
  // Tube points are local to the part and begin at its origin, so the part's own position carries
  // the start of the stroke.
  EXPECT_EQ(tube->points.front(), engine::Vector3());
  EXPECT_EQ(part->gameObject()->layer(), engine::LayerMask::NameToLayer("MainCharacter"));
  EXPECT_EQ(part->transform()->parent(), w.dm->bodyMakingContainer.get());
  EXPECT_FLOAT_EQ(part->transform()->localScale().x, CharacterMaker::kPartScale);
  // Points scaled by drawScale: the tube lies on the stroke in the world.
  const engine::Vector3 end = part->transform()->TransformPoint(tube->points.back());
  EXPECT_NEAR(end.x, 0.2f, 0.01f);
  EXPECT_NEAR(end.y, 1.1f, 0.01f);

  // Children are picked by name, so others under the part do not disturb the count of two.
  int spheres = 0;
  for (auto& child : part->gameObject()->children()) {
    if (child->name() != MonsterBodyPart::kEndSphereName) continue;
    ++spheres;
    EXPECT_FALSE(child->GetComponent<engine::SphereCollider>()->enabled());
    // The scale is a diameter, hence twice the tube's radius.
    EXPECT_FLOAT_EQ(child->transform()->localScale().x, 2.f * tube->radius);
  }
  EXPECT_EQ(spheres, 2);
  EXPECT_EQ(part->assignedColor, w.dm->characterMaterial->color());
  // The colour matches the brush but the material is another object, so changing this part's alpha
  // leaves the brush material alone.
  EXPECT_NE(part->TubeMaterial(), w.dm->characterMaterial.get());
}

TEST(Assembly, TheMonsterCentreFollowsTheDrawingOneFrameLater) {
  DrawingTestWorld w;
  w.Line({-0.3f, 1.4f}, {-0.1f, 1.4f});
  w.Line({0.2f, 0.6f}, {0.2f, 0.9f});
  w.Step();
  const engine::Bounds& b = w.maker().GetMainBounds();
  // The strokes span x from -0.3 to 0.2 and y from 0.6 to 1.4, so the middle is (-0.05, 1.0).
  EXPECT_NEAR(b.center.x, -0.05f, 0.05f);
  EXPECT_NEAR(b.center.y, 1.0f, 0.05f);
  const engine::Vector3 centre = DrawingScene::RenderedBounds(w.fighter()).center;
  // Much tighter than the check above: the rendered fighter has to sit on the recorded centre
  // itself, not merely near the middle of the strokes.
  EXPECT_NEAR(centre.x, b.center.x, 1e-4f);
  EXPECT_NEAR(centre.y, b.center.y, 1e-4f);
}

TEST(Assembly, UndoGivesBackExactlyTheInkOfTheLastStroke) {
  DrawingTestWorld w;
  w.Line({-0.3f, 1.2f}, {0.3f, 1.2f});
  // The ink after one stroke is the mark that undo has to come back to.
  const float first = w.dm->state().usedInk;
  w.Line({0.f, 1.5f}, {0.f, 0.5f});
  ASSERT_GT(w.dm->state().usedInk, first);
  w.Find("Canvas/Zone/BodyControls/Undo")->GetComponent<engine::Button>()->Press();
  w.Step();
  EXPECT_FLOAT_EQ(w.dm->state().usedInk, first);
  EXPECT_EQ(w.parts().size(), 1u);
  // The bounds keep what they had.
  EXPECT_GT(w.maker().GetMainBounds().size().y, 0.9f);
}

TEST(Assembly, EraseLeavesTheFirstMinBodyPartsAndTheNumberingGoesOn) {
  struct Case {
    int minBodyParts;
    size_t left;
  };
  // With a minimum of 0 both strokes go; with 1 the first stays and the second goes.
  for (Case c : {Case{0, 0}, Case{1, 1}}) {
    DrawingTestWorld w;
    w.maker().minBodyParts = c.minBodyParts;
    w.Line({-0.3f, 1.2f}, {0.3f, 1.2f});
    w.Line({0.f, 1.5f}, {0.f, 0.5f});
    w.Find("Canvas/Zone/EraseButton")->GetComponent<engine::Button>()->Press();
    w.Step();
    EXPECT_EQ(w.parts().size(), c.left);
    // The drawn flag and the ink are reset in both cases, even when a part stays behind.
    EXPECT_FALSE(w.dm->state().isSomethingDrawn);
    EXPECT_EQ(w.hud->fill, 1.f);
    EXPECT_EQ(w.dm->state().usedInk, 0.f);
    w.Line({0.1f, 1.f}, {0.2f, 1.f});
    auto parts = w.parts();
    // Two strokes came before, numbered 0 and 1, so the third is 2 whether or not one of them
    // survived the erase.
    EXPECT_EQ(parts.back()->gameObject()->name(), "Body Part 2");
    // With nothing kept the new stroke becomes the first part; with one kept, the survivor holds
    // that place.
    EXPECT_EQ(parts.back()->isFirstPart, c.minBodyParts == 0);
    EXPECT_EQ(w.maker().GetFirstPart(), parts.front());
  }
}

TEST(Assembly, TransparencyTouchesEveryMaterialOfThePart) {
  DrawingTestWorld w;
  w.Line({-0.3f, 1.2f}, {0.3f, 1.2f});
  w.maker().MakeCharacterTransparent();
  auto mats = w.parts()[0]->Materials();
  // Checked before the loop, which would pass without testing anything on an empty list.
  EXPECT_EQ(mats.size(), 3u);
  for (auto* m : mats) EXPECT_FLOAT_EQ(m->color().a, CharacterMaker::kTransparentAlpha);
  // Undoes the transparency through the rigging manager; the materials are fetched again
  // afterwards and must be fully opaque.
  w.rigging().ReAssignColorAlpha(&w.maker());
  for (auto* m : w.parts()[0]->Materials()) EXPECT_FLOAT_EQ(m->color().a, 1.f);
}

}  // namespace
