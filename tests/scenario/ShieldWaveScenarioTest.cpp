// The shield in play: a shipped stick-figure enemy walking the navigation mesh at a shielded monster runs into
// the shield, which sends out its wave and shoves it back; the monster takes no damage meanwhile.
#include <gtest/gtest.h>

#include "engine/content/Resources.h"
#include "engine/core/Debug.h"
#include "game/powerups/Powerup.h"
#include "game/powerups/PowerupShieldController.h"
#include "tests/game/enemies/EnemyWorld.h"

using namespace enemytest;

TEST(ShieldWaveScenario, AnEnemyRunningIntoTheShieldIsShovedBackByItsWave) {
  EnemyWorld w({.monster = true, .monsterAt = {0, 0, 0}});
  w.monster->GetComponent<Rigidbody>()->isKinematic = true;
  GameObject* pick = Instantiate(Resources::LoadTemplate("prefabs/powerups/PowerupShield"), {3, 0, 3},
                                 Quaternion::identity());
  auto* shield = pick->GetComponent<Powerup>();
  shield->PickPowerup(w.monster);
  ASSERT_TRUE(shield->instatiatedParticles);
  auto* wave = shield->instatiatedParticles->GetComponent<PowerupShieldController>();
  ASSERT_NE(wave, nullptr);

  LogCapture log;
  GameObject* enemy = Instantiate(Resources::LoadTemplate("prefabs/enemies/Stickman"), {0, 0, 5}, Quaternion::identity());
  const float health = w.monster->health;
  ASSERT_TRUE(w.RunUntil([&] { return wave->currentlyExpanding; }, 6.f)) << "the enemy reaches the shield";
  EXPECT_TRUE(log.Contains("Collided with " + enemy->name()));
  float closest = 1e9f;
  w.RunUntil([&] {
    closest = std::min(closest, Flat(enemy->transform()->position(), {0, 0, 0}));
    return wave->expansionShield->activeSelf();
  }, 2.f);
  float furthest = 0.f;
  w.RunUntil([&] {
    furthest = std::max(furthest, Flat(enemy->transform()->position(), {0, 0, 0}));
    return false;
  }, 0.6f);
  EXPECT_GT(furthest, closest + 0.25f) << "knocked back by the wave, as by a hit";
  EXPECT_FLOAT_EQ(w.monster->health, health) << "the shield takes the blows";
}
