// The low-health cue of the shipped health bar: below the warning threshold its frame throbs and its mark
// shows, healed it rests.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/content/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Renderable.h"
#include "game/combat/HealthBarController.h"
#include "game/settings/LowHealthCue.h"
#include "tests/support/HeadlessWorld.h"

namespace {

TEST(LowHealthCue, TheFrameThrobsOnlyWhileHealthIsLow) {
  HeadlessWorld w;
  w.LoadEmptyScene("Bars");
  engine::GameObject* tpl = engine::Resources::LoadTemplate("prefabs/combat/HealthBar");
  ASSERT_NE(tpl, nullptr);
  engine::GameObject* barObject = engine::Instantiate(tpl);
  auto* bar = barObject->GetComponent<HealthBarController>();
  auto* cue = barObject->GetComponent<LowHealthCue>();
  ASSERT_TRUE(bar && cue && bar->healthFrameBar);
  engine::Transform* frame = bar->healthFrameBar->transform();
  engine::GameObject* mark = engine::GameObject::Create("Crack", barObject->transform());
  // The mark is attached before the first frame, so the cue has it from its start.
  cue->lowMark = mark;
  bar->SetHealth(10.f);
  w.rt->Run(2);
  // The scale at full health is the reference for every later comparison, so it is read before any
  // damage.
  const float rest = frame->localScale().y;

  // (damage, low after it): the threshold is a fifth of the maximum; dead is no longer "low".
  const struct {
    // From 10 health the threshold is 2. Damage of 7 leaves 3, not low; 1.5 more leaves 1.5, low;
    // the last 1.5 leaves 0, which is dead and so not low.
    float damage;
    bool low;
  } steps[] = {{7.f, false}, {1.5f, true}, {1.5f, false}};
  for (const auto& step : steps) {
    bar->DecreaseHealth(step.damage);
    float lo = 1e9f, hi = -1e9f;
    // One sample could fall on any phase of the throb, so the smallest and largest scale over 30
    // frames are kept.
    for (int i = 0; i < 30; ++i) {
      w.rt->Run(1);
      lo = std::min(lo, frame->localScale().y);
      hi = std::max(hi, frame->localScale().y);
    }
    EXPECT_EQ(cue->low(), step.low) << "after " << step.damage;
    EXPECT_EQ(mark->activeSelf(), step.low) << "the mark shows with the cue, after " << step.damage;
    if (step.low) {
      EXPECT_GT(hi, rest * 1.3f) << "it thickens";
      EXPECT_LT(lo, rest * 1.1f) << "and thins again";
    } else {
      // With both extremes equal to the resting scale, the frame did not move in any of the 30
      // frames, including the first one after the health changed.
      EXPECT_FLOAT_EQ(hi, rest);
      EXPECT_FLOAT_EQ(lo, rest);
    }
  }
}

TEST(LowHealthCue, HealingPutsTheFrameBackAtRest) {
  HeadlessWorld w;
  w.LoadEmptyScene("Bars");
  engine::GameObject* barObject =
      engine::Instantiate(engine::Resources::LoadTemplate("prefabs/combat/HealthBar"));
  auto* bar = barObject->GetComponent<HealthBarController>();
  engine::Transform* frame = bar->healthFrameBar->transform();
  bar->SetHealth(10.f);
  w.rt->Run(2);
  const float rest = frame->localScale().y;
  bar->DecreaseHealth(9.f);
  // Health is now 1, below the threshold, and seven frames put the throb under way before the
  // heal.
  w.rt->Run(7);
  bar->ResetHealth();
  // A single frame is all the cue gets: it must drop straight back to the resting scale, not ease
  // out.
  w.rt->Run(1);
  EXPECT_FALSE(barObject->GetComponent<LowHealthCue>()->low());
  EXPECT_FLOAT_EQ(frame->localScale().y, rest);
}

}  // namespace
