// The shield's wave: a body running into the worn shield sets off one wave (charge, then the sphere pushes out
// and back, fighters within its reach are knocked away from the monster, the bubble grows and hides); no second
// wave until the cooldown ends.
#include <gtest/gtest.h>

#include "engine/core/Debug.h"
#include "engine/physics/Rigidbody.h"
#include "game/powerups/PowerupShieldController.h"
#include "tests/game/powerups/PowerupsWorld.h"

namespace powerups_test {
namespace {

// A fighter that counts the knock-backs it is given and where they came from.
class Knocked : public Stickman {
 public:
  int knocks = 0;
  Transform* from = nullptr;
  void DisplayDamageEffects(Transform* attacker) override {
    ++knocks;
    from = attacker;
  }
};

struct ShieldWorld : PowerupsWorld {
  PowerupShieldController* shield = nullptr;
  Knocked* enemy = nullptr;
  Knocked* bystander = nullptr;  // out of the sphere, within the wave's reach
  Knocked* far = nullptr;
  Rigidbody* enemyBody = nullptr;

  Knocked* Fighter(const std::string& name, Vector3 at) {
    GameObject* e = GameObject::Create(name);
    e->setLayer(LayerMask::NameToLayer("Enemy"));
    e->transform()->setPosition(at);
    auto* box = e->AddComponent<BoxCollider>();
    box->center = {0, 0.5f, 0};
    box->size = {0.4f, 1.f, 0.4f};
    return e->AddComponent<Knocked>();
  }

  ShieldWorld() {
    monster->GetComponent<Rigidbody>()->isKinematic = true;
    Powerup* p = Place("PowerupShield", {3, 0, 0});
    Touch(p);
    shield = p->instatiatedParticles ? p->instatiatedParticles->GetComponent<PowerupShieldController>() : nullptr;
    enemy = Fighter("Runner", {0, 0, 3});
    enemyBody = enemy->gameObject()->AddComponent<Rigidbody>();
    enemyBody->useGravity = false;
    enemyBody->constraints = RigidbodyConstraints::FreezeRotation;
    bystander = Fighter("Bystander", {-1.f, 0, 0});
    far = Fighter("Far", {-4.f, 0, 0});
    Steps(1);
  }
  // The runner walks at the monster for `s` seconds.
  void Charge(float s) {
    for (int i = 0; i < static_cast<int>(s / kDt + 0.5f); ++i) {
      const Vector3 to = (monster->transform()->position() - enemy->transform()->position()).normalized();
      enemyBody->setVelocity(Vector3(to.x, 0.f, to.z) * 3.f);
      Steps(1);
    }
  }
};

TEST(PowerupShieldController, ABodyRunningIntoTheShieldSetsOffOneWaveThatKnocksFightersAway) {
  ShieldWorld w;
  ASSERT_NE(w.shield, nullptr) << "the worn shield carries the wave";
  EXPECT_EQ(w.shield->transform()->localScale(), Vector3::one());
  ASSERT_TRUE(w.shield->expansionShield);
  EXPECT_FALSE(w.shield->expansionShield->activeSelf()) << "the bubble shows only during a wave";
  EXPECT_EQ(w.bystander->knocks, 0) << "standing near is no touch";

  LogCapture log;
  for (int i = 0; i < 100 && !w.shield->currentlyExpanding; ++i) w.Charge(w.kDt);
  EXPECT_TRUE(log.Contains("Powerup colliding"));
  EXPECT_TRUE(log.Contains("Collided with Runner"));
  ASSERT_TRUE(w.shield->currentlyExpanding);

  // It charges first; the runner keeps pressing in and is heard once.
  w.Charge(w.shield->loadingTime - 0.1f);
  EXPECT_EQ(log.Count("Collided with Runner"), 1) << "one wave at a time";
  EXPECT_FALSE(w.shield->expansionShield->activeSelf()) << "still charging";
  EXPECT_EQ(w.enemy->knocks, 0);
  w.Steps(10);
  EXPECT_EQ(w.enemy->knocks, 1) << "the wave knocks the runner away";
  EXPECT_EQ(w.bystander->knocks, 1) << "and whoever stands within its reach";
  EXPECT_EQ(w.far->knocks, 0) << "but no one further off";
  EXPECT_EQ(w.enemy->from, w.monster->transform()) << "away from the monster";
  EXPECT_EQ(w.monster->GetComponent<StickmanDefender>()->health, 20.f);
  EXPECT_TRUE(w.shield->expansionShield->activeSelf()) << "the bubble grows";
  EXPECT_GT(w.shield->transform()->localScale().x, 1.f) << "the sphere pushes out";

  w.Seconds(w.shield->expansionShieldTime + 0.1f);
  EXPECT_FALSE(w.shield->expansionShield->activeSelf()) << "and hides";
  EXPECT_NEAR(w.shield->transform()->localScale().x, 1.f, 1e-4f) << "the sphere is back to its size";

  w.Seconds(w.shield->expansionCooldown + 0.1f);
  EXPECT_FALSE(w.shield->currentlyExpanding) << "ready again after the cooldown";
  log.Clear();
  w.enemy->transform()->setPosition({0, 0, 3});
  w.Charge(2.f);
  EXPECT_TRUE(log.Contains("Collided with Runner")) << "a second touch sets off a second wave";
}

}  // namespace
}  // namespace powerups_test
