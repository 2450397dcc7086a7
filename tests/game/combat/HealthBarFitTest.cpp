// Where a fighter's health bar goes: above the top of its meshes, as wide as a share of the fighter, within
// the scale limits, so a tall drawing's bar clears its head and a huge or tiny one stays readable.
#include "game/combat/HealthBarFit.h"

#include <gtest/gtest.h>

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
