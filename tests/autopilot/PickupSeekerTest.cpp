// The autopilot's detours: a pick-up or crate is worth walking to only while no enemy is near the monster or
// the thing; power-ups and coins come before crates; a crate is reached by standing beside it.
#include <gtest/gtest.h>

#include "app/autopilot/FightBrain.h"
#include "app/autopilot/PickupSeeker.h"

using autopilot::FightBrain;
using autopilot::FightCommand;
using autopilot::FightView;
using autopilot::PickupRules;
using engine::Vector3;

namespace {

TEST(PickupSeeker, GoesForTheNearestSafeThingAndPowerupsBeforeCrates) {
  struct Case {
    const char* what;
    std::vector<Vector3> enemies, pickups, crates;
    float health;
    bool go;
    Vector3 at;
    bool crate;
  };
  const Case cases[] = {
      {"nothing to get", {}, {}, {}, 1.f, false, {}, false},
      {"the nearer of two pick-ups", {}, {{0, 0, 8}, {3, 0, 0}}, {}, 1.f, true, {3, 0, 0}, false},
      {"a pick-up before a nearer crate", {}, {{0, 0, 9}}, {{1, 0, 1}}, 1.f, true, {0, 0, 9}, false},
      {"a crate when no pick-up is left", {}, {}, {{1, 0, 4}}, 1.f, true, {1, 0, 4}, true},
      {"out of reach", {}, {{0, 0, 20}}, {}, 1.f, false, {}, false},
      {"an enemy close to the monster", {{0, 0, 3}}, {{0, 0, -6}}, {}, 1.f, false, {}, false},
      {"an enemy guarding the pick-up", {{8, 0, 8}}, {{8, 0, 6}}, {}, 1.f, false, {}, false},
      {"the guarded one left for a free one", {{8, 0, 8}}, {{8, 0, 6}, {-6, 0, 0}}, {}, 1.f, true, {-6, 0, 0}, false},
      {"low health: no crate detour", {}, {}, {{1, 0, 4}}, 0.2f, false, {}, false},
      {"an enemy too near for standing by a crate", {{0, 0, -7}}, {}, {{1, 0, 4}}, 1.f, false, {}, false},
      {"the same enemy lets a pick-up be taken", {{0, 0, -7}}, {{1, 0, 4}}, {}, 1.f, true, {1, 0, 4}, false},
      {"low health: a power-up still is", {}, {{1, 0, 4}}, {}, 0.2f, true, {1, 0, 4}, false},
  };
  PickupRules rules;  // safe 5 (crates 8), reach 14
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto goal = autopilot::ChoosePickup(rules, {0, 0, 0}, c.enemies, {}, c.health, c.pickups, c.crates);
    ASSERT_EQ(goal.has_value(), c.go);
    if (!goal) continue;
    EXPECT_EQ(goal->at.x, c.at.x);
    EXPECT_EQ(goal->at.z, c.at.z);
    EXPECT_EQ(goal->crate, c.crate);
  }
}

TEST(PickupSeeker, TheFightBrainWalksIntoPickupsAndStandsByACrate) {
  autopilot::Tactics t;
  FightBrain brain(t);
  FightView v;
  v.monster = {0, 0, 0};
  v.pickups = {{4, 0, 0}};
  FightCommand walk = brain.Decide(v, 0.0);
  EXPECT_TRUE(walk.move);
  EXPECT_EQ(walk.why, FightCommand::Why::Pickup);
  EXPECT_NEAR(walk.stick.x, 1.f, 1e-4f);

  v.pickups.clear();
  v.crates = {{0, 0, 2}};  // within crateStand: stand, the monster's own attack breaks it
  FightCommand stand = brain.Decide(v, 0.1);
  EXPECT_FALSE(stand.move);
  EXPECT_EQ(stand.why, FightCommand::Why::Attack);

  // An enemy comes close: the fight comes first.
  v.enemies = {{0, 0, 4.5f}};
  EXPECT_EQ(brain.Decide(v, 0.2).why, FightCommand::Why::Approach);
}

}  // namespace
