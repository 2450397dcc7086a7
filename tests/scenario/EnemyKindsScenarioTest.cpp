// Every enemy kind from its shipped template, alone with a monster that stands still on a small baked floor:
// it runs its own move and hurts the monster, and killing it (and everything it brought: minions, halves)
// ends the level in a win.
#include <gtest/gtest.h>

#include "engine/content/Resources.h"
#include "game/enemies/StickmanEnemyAerial.h"
#include "game/enemies/StickmanEnemyBoxer.h"
#include "game/enemies/StickmanEnemyMole.h"
#include "game/enemies/StickmanEnemyPlant.h"
#include "game/enemies/StickmanEnemyPusher.h"
#include "tests/game/enemies/EnemyWorld.h"

using namespace enemytest;

namespace {

struct Kind {
  const char* name;
  Vector3 at;           // where it stands; the monster is at the origin
  float secondsToHurt;  // the move must land within this
};

const Kind kKinds[] = {
    {"Boxer", {0, 0, 4}, 8.f},   {"Pusher", {0, 0, 3.5f}, 10.f}, {"Jumper", {0, 0, 5}, 8.f},
    {"Mole", {0, 0, 7}, 12.f},   {"Shooter", {0, 0, 3}, 14.f},   {"Aerial", {0, 0, 6}, 16.f},
    {"Bomb", {0, 0, 6}, 10.f},   {"Plant", {0, 0, 2}, 10.f},     {"Blob", {0, 0, 4}, 8.f},
};

void PrintTo(const Kind& k, std::ostream* os) { *os << k.name; }

class EnemyKindScenarioTest : public ::testing::TestWithParam<Kind> {};

}  // namespace

TEST_P(EnemyKindScenarioTest, RunsItsMoveHurtsTheMonsterAndItsDeathWins) {
  const Kind& k = GetParam();
  EnemyWorld w({.waveTimes = {0}, .monster = true, .monsterAt = {0, 0, 0}, .monsterHealth = 1000.f});
  GameObject* t = Resources::LoadTemplate(std::string("prefabs/enemies/") + k.name);
  ASSERT_NE(t, nullptr);
  GameObject* copy = Instantiate(t, k.at, Quaternion::identity());
  ASSERT_NE(copy, nullptr);
  auto* enemy = copy->GetComponent<StickmanEnemy>();
  ASSERT_NE(enemy, nullptr);
  EXPECT_NE(std::string(enemy->componentType()->name), "StickmanEnemy") << "a kind of its own";
  w.TapToStart();
  ASSERT_TRUE(w.RunUntil([&] { return w.controller->wavesFinished; }, 3.f));
  EXPECT_EQ(w.Total(), 1);

  // Its own move: something kind-specific happens before the monster is hurt.
  bool moved = false;
  engine::Subscription watch;
  if (auto* p = dynamic_cast<StickmanEnemyPusher*>(enemy)) watch = p->OnEnemyPushing.Subscribe([&] { moved = true; });
  if (auto* m = dynamic_cast<StickmanEnemyMole*>(enemy)) watch = m->OnMoleDig.Subscribe([&] { moved = true; });
  Ref<StickmanEnemy> alive(enemy);  // the bomb is gone with its blast
  ASSERT_TRUE(w.RunUntil(
      [&] {
        if (auto* b = dynamic_cast<StickmanEnemyBoxer*>(alive.get()); b && b->boxing) moved = true;
        if (auto* pl = dynamic_cast<StickmanEnemyPlant*>(alive.get()); pl && pl->bitting) moved = true;
        return w.monster->health < 1000.f;
      },
      k.secondsToHurt))
      << k.name << " never hurt the monster";
  const std::string kind = k.name;
  if (kind == "Pusher" || kind == "Mole" || kind == "Boxer" || kind == "Plant") EXPECT_TRUE(moved) << kind;
  // A bomb's blast is its death: then the level is already won.
  if (w.Total() > 0) EXPECT_TRUE(w.endings.empty());

  // Kill everything there is (the bomb may have died by its own blast already), generation after generation.
  for (int round = 0; round < 10 && w.Total() > 0; ++round) {
    for (StickmanEnemy* e : w.controller->LiveEnemies()) e->DecreaseHealth(1e4f);
    w.RunSeconds(0.2f);
  }
  EXPECT_EQ(w.Total(), 0);
  EXPECT_EQ(w.endings, std::vector<bool>{true}) << k.name;
}

INSTANTIATE_TEST_SUITE_P(Kinds, EnemyKindScenarioTest, ::testing::ValuesIn(kKinds),
                         [](const auto& info) { return std::string(info.param.name); });
