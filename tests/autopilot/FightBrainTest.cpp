// Fight tactics: which way the joystick goes and when the finger lets go.
#include <gtest/gtest.h>

#include "app/autopilot/FightBrain.h"
#include "app/autopilot/LevelRecord.h"

using autopilot::FightBrain;
using autopilot::FightCommand;
using autopilot::FightView;
using engine::Vector2;
using engine::Vector3;

namespace {

void ExpectNear(Vector2 a, Vector2 b, const char* what) {
  EXPECT_NEAR(a.x, b.x, 1e-4f) << what;
  EXPECT_NEAR(a.y, b.y, 1e-4f) << what;
}

TEST(Steering, StickPointsAlongTheGroundFromMonsterToTarget) {
  struct Case {
    Vector3 from, to;
    bool invert;
    Vector2 stick;
  };
  const float h = 0.70710678f;
  const Case cases[] = {
      {{0, 0, 0}, {0, 0, 5}, false, {0, 1}},     // ahead (world +z) is joystick up
      {{0, 0, 0}, {-3, 0, 0}, false, {-1, 0}},   // world -x is joystick left
      {{1, 0, 1}, {3, 7, 3}, false, {h, h}},     // height does not count
      {{0, 0, 0}, {2, 0, 0}, true, {-1, 0}},     // inverted controls push the other way
      {{4, 0, 4}, {4, 2, 4}, false, {0, 0}},     // straight above: nowhere to go
  };
  for (const auto& c : cases) ExpectNear(autopilot::StickToward(c.from, c.to, c.invert), c.stick, "stick");
  ExpectNear(autopilot::FingerPoint({270, 288}, {0.6f, 0.8f}, 100.f), {330, 368}, "finger");
}

TEST(Steering, FleeGoesAwayFromCloseThreatsAndBendsHomeWhenFarOut) {
  // Two threats to the east, one far to the west that is out of the radius.
  Vector2 away = autopilot::FleeDirection({0, 0, 0}, {{1, 0, 0.5f}, {1, 0, -0.5f}, {-9, 0, 0}}, 3.f, {0, 0, 0}, 7.f);
  EXPECT_LT(away.x, -0.99f);
  // Far from home (+z 12) with a threat to the west: the way home (-z) weighs in.
  Vector2 bent = autopilot::FleeDirection({0, 0, 12}, {{-1, 0, 12}}, 3.f, {0, 0, 0}, 7.f);
  EXPECT_GT(bent.x, 0.f);
  EXPECT_LT(bent.y, -0.3f);
  EXPECT_NEAR(bent.magnitude(), 1.f, 1e-4f);
}

struct DecideCase {
  const char* what;
  float enemyDistance;
  float health;
  bool move;
  FightCommand::Why why;
};

class Decide : public ::testing::TestWithParam<DecideCase> {};

TEST_P(Decide, ApproachStandOrDodge) {
  autopilot::Tactics t;  // standRange 3, dodge under 0.4 within 2.2
  FightBrain brain(t);
  const auto& c = GetParam();
  FightView v{{0, 0, 0}, {{0, 0, c.enemyDistance}}, c.health, {0, 0, 0}};
  FightCommand cmd = brain.Decide(v, 0.0);
  EXPECT_EQ(cmd.move, c.move) << c.what;
  EXPECT_EQ(cmd.why, c.why) << c.what;
  if (c.why == FightCommand::Why::Approach) ExpectNear(cmd.stick, {0, 1}, c.what);
  if (c.why == FightCommand::Why::Dodge) ExpectNear(cmd.stick, {0, -1}, c.what);
}

INSTANTIATE_TEST_SUITE_P(
    Tactics, Decide,
    ::testing::Values(DecideCase{"far enemy: walk to it", 8.f, 1.f, true, FightCommand::Why::Approach},
                      DecideCase{"in range: stand and attack", 2.5f, 1.f, false, FightCommand::Why::Attack},
                      DecideCase{"low health, enemy close: flee", 1.5f, 0.3f, true, FightCommand::Why::Dodge},
                      DecideCase{"low health, enemy far: still approach", 8.f, 0.3f, true,
                                 FightCommand::Why::Approach},
                      DecideCase{"low health in range but not close: attack", 2.8f, 0.3f, false,
                                 FightCommand::Why::Attack}));

TEST(Decide, NoEnemiesLetsGo) {
  FightBrain brain(autopilot::Tactics{});
  FightCommand cmd = brain.Decide(FightView{{0, 0, 0}, {}, 0.1f, {0, 0, 0}}, 0.0);
  EXPECT_FALSE(cmd.move);
  EXPECT_EQ(cmd.why, FightCommand::Why::Idle);
}

TEST(Decide, ADodgeLastsItsTimeAndEndsOnceHealthIsBack) {
  autopilot::Tactics t;
  FightBrain brain(t);
  FightView v{{0, 0, 0}, {{0, 0, 1.5f}}, 0.3f, {0, 0, 0}};
  EXPECT_EQ(brain.Decide(v, 0.0).why, FightCommand::Why::Dodge);
  v.health = 0.9f;  // healed at once, but the dodge runs its time
  v.monster = {0, 0, -0.5f};
  EXPECT_EQ(brain.Decide(v, 0.5).why, FightCommand::Why::Dodge);
  v.monster = {0, 0, -0.5f};
  v.enemies = {{0, 0, 1.5f}};
  v.health = 0.5f;  // after its time, not healed enough and the enemy still close: keeps fleeing
  v.monster = {0, 0, -1.f};
  EXPECT_EQ(brain.Decide(v, 1.5).why, FightCommand::Why::Dodge);
  v.health = 0.8f;
  FightCommand cmd = brain.Decide(v, 1.6);
  EXPECT_FALSE(brain.dodging());
  EXPECT_EQ(cmd.why, FightCommand::Why::Attack);  // 2.5 away: in range
}

TEST(Decide, SteeringThatMovesNothingTurnsAsideThenTriesAgain) {
  autopilot::Tactics t;  // stuckSeconds 1
  FightBrain brain(t);
  FightView v{{0, 0, 0}, {{0, 0, 10}}, 1.f, {0, 0, 0}};
  double now = 0;
  for (; now < 0.95; now += 0.1) EXPECT_EQ(brain.Decide(v, now).why, FightCommand::Why::Approach);
  FightCommand aside = brain.Decide(v, 1.05);
  EXPECT_EQ(aside.why, FightCommand::Why::Unstick);
  EXPECT_NEAR(Vector2::Dot(aside.stick, {0, 1}), 0.f, 1e-4f);
  EXPECT_EQ(brain.Decide(v, 1.5).why, FightCommand::Why::Unstick);
  EXPECT_EQ(brain.Decide(v, 1.7).why, FightCommand::Why::Approach);
}

TEST(Decide, RangesCountFromABigEnemysEdge) {
  FightBrain brain(autopilot::Tactics{});  // standRange 3
  FightView v{{0, 0, 0}, {{0, 0, 4.5f}}, 1.f, {0, 0, 0}, {1.5f}};
  EXPECT_EQ(brain.Decide(v, 0.0).why, FightCommand::Why::Attack);
  v.enemyRadii = {0.2f};
  EXPECT_EQ(brain.Decide(v, 0.1).why, FightCommand::Why::Approach);
}

TEST(Decide, AnEnemyTooCloseMakesItStepBackThenStandToAttack) {
  autopilot::Tactics t;
  t.keepAway = 2.f;
  t.backOffSeconds = 0.3f;
  t.attackWindow = 0.8f;
  FightBrain brain(t);
  FightView v{{0, 0, 0}, {{0, 0, 1.5f}}, 1.f, {0, 0, 0}};
  FightCommand back = brain.Decide(v, 0.0);
  EXPECT_EQ(back.why, FightCommand::Why::Dodge);
  ExpectNear(back.stick, {0, -1}, "away from the enemy");
  EXPECT_EQ(brain.Decide(v, 0.2).why, FightCommand::Why::Dodge);
  // Stepped back for its time: now it stands to attack, though the enemy is as close as before.
  EXPECT_EQ(brain.Decide(v, 0.35).why, FightCommand::Why::Attack);
  EXPECT_EQ(brain.Decide(v, 1.0).why, FightCommand::Why::Attack);
  EXPECT_EQ(brain.Decide(v, 1.2).why, FightCommand::Why::Dodge);
}

TEST(Percentiles, NearestRankOfTheSamples) {
  std::vector<double> s;
  for (int i = 100; i >= 1; --i) s.push_back(i);
  auto p = autopilot::Percentiles::Of(s);
  EXPECT_EQ(p.p50, 50);
  EXPECT_EQ(p.p95, 95);
  EXPECT_EQ(p.p99, 99);
  EXPECT_EQ(p.max, 100);
  auto one = autopilot::Percentiles::Of({7.5});
  EXPECT_EQ(one.p50, 7.5);
  EXPECT_EQ(one.max, 7.5);
  EXPECT_EQ(autopilot::Percentiles::Of({}).max, 0);
}

}  // namespace
