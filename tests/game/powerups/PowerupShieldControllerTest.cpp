// The shield's wave: a body running into the worn shield sets off one wave (charge, then the sphere pushes out
// and back and the bubble grows and hides) that shoves the body away; no second wave until the cooldown ends.
#include <gtest/gtest.h>

#include "engine/core/Debug.h"
#include "engine/physics/Rigidbody.h"
#include "game/powerups/PowerupShieldController.h"
#include "tests/game/powerups/PowerupsWorld.h"

namespace powerups_test {
namespace {

struct ShieldWorld : PowerupsWorld {
  PowerupShieldController* shield = nullptr;
  combat_test::TestEnemy* enemy = nullptr;
  Rigidbody* enemyBody = nullptr;

  ShieldWorld() {
    monster->GetComponent<Rigidbody>()->isKinematic = true;  // as in play: pushes, is not pushed
    Powerup* p = Place("PowerupShield", {3, 0, 0});
    Touch(p);
    shield = p->instatiatedParticles ? p->instatiatedParticles->GetComponent<PowerupShieldController>() : nullptr;
    enemy = Enemy({0, 0, 3});
    enemyBody = enemy->gameObject()->AddComponent<Rigidbody>();
    enemyBody->useGravity = false;
    enemyBody->constraints = RigidbodyConstraints::FreezeRotation;
    Steps(1);
  }
  float EnemyDistance() const { return (enemy->transform()->position() - monster->transform()->position()).magnitude(); }
  // The enemy walks at the monster for `s` seconds.
  void Charge(float s) {
    for (int i = 0; i < static_cast<int>(s / kDt + 0.5f); ++i) {
      const Vector3 to = (monster->transform()->position() - enemy->transform()->position()).normalized();
      enemyBody->setVelocity(Vector3(to.x, 0.f, to.z) * 3.f);
      Steps(1);
    }
  }
};

TEST(PowerupShieldController, ABodyRunningIntoTheShieldSetsOffOneWaveThatShovesItAway) {
  ShieldWorld w;
  ASSERT_NE(w.shield, nullptr) << "the worn shield carries the wave";
  EXPECT_EQ(w.shield->transform()->localScale(), Vector3::one());
  ASSERT_TRUE(w.shield->expansionShield);
  EXPECT_FALSE(w.shield->expansionShield->activeSelf()) << "the bubble shows only during a wave";

  LogCapture log;
  for (int i = 0; i < 100 && !w.shield->currentlyExpanding; ++i) w.Charge(w.kDt);
  EXPECT_TRUE(log.Contains("Powerup colliding"));
  EXPECT_TRUE(log.Contains("Collided with Enemy0"));
  ASSERT_TRUE(w.shield->currentlyExpanding);

  // The enemy keeps pressing in while the wave charges, then the push sends it out past where it stood.
  w.Charge(w.shield->loadingTime - 0.1f);
  EXPECT_EQ(log.Count("Collided with Enemy0"), 1) << "one wave at a time";
  EXPECT_FALSE(w.shield->expansionShield->activeSelf()) << "still charging";
  const float pressed = w.EnemyDistance();
  w.Steps(16);
  EXPECT_GT(w.EnemyDistance(), pressed + 0.3f) << "the wave shoves the body away";
  EXPECT_TRUE(w.shield->expansionShield->activeSelf()) << "the bubble grows";

  w.Seconds(w.shield->expansionShieldTime + 0.1f);
  EXPECT_FALSE(w.shield->expansionShield->activeSelf()) << "and hides";
  EXPECT_NEAR(w.shield->transform()->localScale().x, 1.f, 1e-4f) << "the sphere is back to its size";

  w.Seconds(w.shield->expansionCooldown + 0.1f);
  EXPECT_FALSE(w.shield->currentlyExpanding) << "ready again after the cooldown";
  log.Clear();
  w.Charge(2.f);
  EXPECT_TRUE(log.Contains("Collided with Enemy0")) << "a second contact sets off a second wave";
}

}  // namespace
}  // namespace powerups_test
