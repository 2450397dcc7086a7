// Where a fighter's health bar goes: above the top of its meshes, as wide as a share of the fighter, within
// the scale limits, so a tall drawing's bar clears its head and a huge or tiny one stays readable.
#include "game/combat/HealthBarFit.h"

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitives.h"

TEST(HealthBarFit, SitsAboveTheFighterAndFollowsItsWidthWithinLimits) {
  HealthBarFit fit;  // bar 0.64 wide, 0.7 of the fighter, scale 0.6..1.4, 0.12 above
  struct Case {
    engine::Bounds fighter;
    float y, scale;
  };
  const Case cases[] = {
      {{{0, 1, 0}, {0.64f / 0.7f, 2, 0.2f}}, 2.12f, 1.f},  // exactly the bar's width at scale 1
      {{{0, 3, 0}, {0.4f, 6, 0.4f}}, 6.12f, 0.6f},          // a tall thin drawing: above its head, smallest bar
      {{{0, 1, 0}, {8, 2, 1}}, 2.12f, 1.4f},                // a wide blob: the bar stops growing
      {{{0, 1, 0}, {0.2f, 2, 1.1f}}, 2.12f, 1.2031f},       // seen from the side: its depth counts as width
  };
  for (const Case& c : cases) {
    const HealthBarFit::Placement p = fit.Fit(c.fighter);
    EXPECT_NEAR(p.position.y, c.y, 1e-4f);
    EXPECT_NEAR(p.position.x, c.fighter.center.x, 1e-4f);
    EXPECT_NEAR(p.scale, c.scale, 1e-3f);
  }
}

// The bar keeps its list of the fighter's meshes between frames: a part added later, one switched off and one
// destroyed must each show in the bar's height on the next frame.
TEST(HealthBarFit, FollowsPartsAddedHiddenAndRemoved) {
  engine::Runtime rt;
  engine::GameObject* fighter = engine::GameObject::Create("Fighter");
  auto part = [&](float top) {
    engine::GameObject* go = engine::GameObject::Create("Part", fighter->transform());
    go->transform()->setLocalPosition({0, top - 0.5f, 0});
    go->AddComponent<engine::MeshFilter>()->sharedMesh = engine::Primitives::Get(engine::PrimitiveType::Cube);
    return go->AddComponent<engine::MeshRenderer>();
  };
  part(1.f);
  engine::GameObject* bar = engine::GameObject::Create("Bar", fighter->transform());
  bar->AddComponent<HealthBarFit>();
  auto barY = [&] {
    rt.Step(0.02f);
    return bar->transform()->position().y;
  };
  EXPECT_NEAR(barY(), 1.12f, 1e-3f);
  engine::MeshRenderer* hat = part(2.f);
  EXPECT_NEAR(barY(), 2.12f, 1e-3f);
  hat->setEnabled(false);
  EXPECT_NEAR(barY(), 1.12f, 1e-3f);
  hat->setEnabled(true);
  EXPECT_NEAR(barY(), 2.12f, 1e-3f);
  hat->gameObject()->SetActive(false);
  EXPECT_NEAR(barY(), 1.12f, 1e-3f);
  hat->gameObject()->SetActive(true);
  engine::Destroy(hat->gameObject());
  rt.Step(0.02f);  // destroyed at the end of that frame
  EXPECT_NEAR(barY(), 1.12f, 1e-3f);
}

// Between boxings the bar rides on the fighter: a fighter that moves or grows carries its bar on the same frame,
// while a part that only moves (an animated limb) shows in the height within `refitFrames` frames.
TEST(HealthBarFit, RidesOnTheFighterAndReboxesMovedPartsWithinItsFrames) {
  engine::Runtime rt;
  engine::GameObject* fighter = engine::GameObject::Create("Fighter");
  engine::GameObject* arm = engine::GameObject::Create("Arm", fighter->transform());
  arm->transform()->setLocalPosition({0, 0.5f, 0});
  arm->AddComponent<engine::MeshFilter>()->sharedMesh = engine::Primitives::Get(engine::PrimitiveType::Cube);
  arm->AddComponent<engine::MeshRenderer>();
  engine::GameObject* bar = engine::GameObject::Create("Bar", fighter->transform());
  HealthBarFit* fit = bar->AddComponent<HealthBarFit>();
  ASSERT_GT(fit->refitFrames, 1);
  auto step = [&] {
    rt.Step(0.02f);
    return bar->transform()->position();
  };
  EXPECT_NEAR(step().y, 1.12f, 1e-3f);

  fighter->transform()->setPosition({3, 2, -1});
  engine::Vector3 at = step();
  EXPECT_NEAR(at.x, 3.f, 1e-3f);
  EXPECT_NEAR(at.y, 3.12f, 1e-3f);
  EXPECT_NEAR(at.z, -1.f, 1e-3f);
  fighter->transform()->setLocalScale({2, 2, 2});
  EXPECT_NEAR(step().y, 2.f + 2.f + 0.12f, 1e-3f) << "a fighter twice as big is twice as tall at once";
  fighter->transform()->setLocalScale({1, 1, 1});
  step();

  arm->transform()->setLocalPosition({0, 1.5f, 0});  // raised over the head
  int frames = 0;
  while (std::abs(bar->transform()->position().y - 4.12f) > 1e-3f && frames <= fit->refitFrames) {
    step();
    ++frames;
  }
  EXPECT_GE(frames, 1);
  EXPECT_LE(frames, fit->refitFrames);
}
