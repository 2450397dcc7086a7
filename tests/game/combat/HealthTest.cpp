// The fighter health model: damage, death, healing, regeneration, blinking; the bars; lava and killer zones.
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/render/BlobShadow.h"
#include "engine/render/ParticleSystem.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Canvas.h"
#include "game/combat/HealthBarController.h"
#include "game/combat/KillerTrigger.h"
#include "game/combat/LavaTrigger.h"
#include "game/combat/PowerUpBarController.h"
#include "tests/game/combat/CombatWorld.h"

namespace combat_test {
namespace {

// Changes a fighter's health through direct calls or through trigger zones, steps the world, and
// reads back health, flags, bars and material colours. A bar made by BarOn is linked to its
// fighter, so one change of health reaches both. Most tests take a step before the first damage,
// because the maximum is read from the health when the fighter starts. Effects such as blinking,
// regeneration and bar movement need simulated time before they can be checked.
class Health : public ::testing::Test {
 protected:
  CombatWorld w;

  // A world bar with a pivot, attached to the fighter.
  HealthBarController* BarOn(Stickman* s) {
    GameObject* bar = GameObject::Create("HealthBar", s->transform());
    GameObject* pivot = GameObject::Create("Pivot", bar->transform());
    auto* hb = bar->AddComponent<HealthBarController>();
    hb->healthBarPivot = pivot->transform();
    // The link the fighter uses to pass its health changes on; parenting the bar only makes it
    // ride along.
    s->healthBarController = hb;
    return hb;
  }
};

TEST_F(Health, DamageKillsAtZeroOrBelowOnlyAndNothingChangesOnceDead) {
  struct Case {
    float damage;
    bool dies;
  } cases[] = {{9.5f, false}, {10.f, true}, {12.f, true}};
  // Damage of 9.5 leaves 0.5 and the enemy lives; 10 lands exactly on zero and kills, as does 12,
  // which goes past it.
  for (const Case& c : cases) {
    TestEnemy* e = w.Enemy({0, 0, 5}, 10.f);
    // After a death e points at a destroyed object, so survival is asked of this handle. isDead is
    // still read through e because that happens before the next step.
    Ref<GameObject> go(e->gameObject());
    w.Steps(1);  // Start: the maximum is taken
    e->DecreaseHealth(c.damage);
    EXPECT_EQ(e->isDead, c.dies) << c.damage;
    w.Steps(1);
    EXPECT_EQ(go.get() == nullptr, c.dies) << "enemies are destroyed on death";
    if (!c.dies) {
      // Killing the survivor by hand leaves its health at 0.5. The 3 damage that follows must not
      // change it, and no step comes between, so e can still be read.
      e->Die();
      e->DecreaseHealth(3.f);
      EXPECT_FLOAT_EQ(e->health, 10.f - c.damage);
    }
  }
}

TEST_F(Health, MonsterDeathDeactivatesItSpawnsParticlesAndTellsThePlayerControl) {
  StickmanDefender* m = w.Monster();
  CharacterManager* cm = w.Control(m);
  Stickman* reported = nullptr;
  auto sub = cm->onStickmanDie.Subscribe([&](Stickman* s) { reported = s; });
  int deathEvents = 0;
  auto sub2 = m->OnStickmanDeath.Subscribe([&] { ++deathEvents; });
  w.Steps(1);
  // Counts inactive objects too. The monster is only switched off by its death and stays in both
  // counts, so the difference of one is the death effect.
  const size_t effectsBefore = GameObject::FindObjectsOfType<Transform>(true).size();
  m->GetDamage(20.f, nullptr);
  EXPECT_EQ(reported, m);
  EXPECT_EQ(deathEvents, 1);
  EXPECT_FALSE(m->gameObject()->activeSelf());
  w.Steps(1);
  EXPECT_TRUE(m->alive());
  EXPECT_EQ(GameObject::FindObjectsOfType<Transform>(true).size(), effectsBefore + 1) << "one death effect";
}

TEST_F(Health, InvincibleOrShieldedFightersIgnoreGetDamage) {
  StickmanDefender* m = w.Monster();
  TestEnemy* e = w.Enemy({0, 0, 5});
  w.Steps(1);
  // The monster and the enemy are shielded by different flags, and GetDamage has to respect both.
  // An attacker is passed in each call, so a knock-back would have a source.
  m->isInvulnerable = true;
  e->invincible = true;
  m->GetDamage(3.f, e->transform());
  e->GetDamage(3.f, m->transform());
  EXPECT_FLOAT_EQ(m->health, 10.f);
  EXPECT_FLOAT_EQ(e->health, 10.f);
  EXPECT_FALSE(m->blockedBlinking);
  EXPECT_FALSE(m->state.hurtSequence) << "no knock-back";
}

TEST_F(Health, IncreaseHealthGoesAboveTheMaximumWhileTheBarStopsAtFull) {
  TestEnemy* e = w.Enemy({0, 0, 5});
  HealthBarController* bar = BarOn(e);
  w.Steps(1);
  e->DecreaseHealth(2.f);
  // 10 - 2 + 5 = 13 for the fighter, while the bar stops at its own full value of 10.
  e->IncreaseHealth(5.f);
  EXPECT_FLOAT_EQ(e->health, 13.f);
  EXPECT_FLOAT_EQ(e->maxHealth, 10.f);
  EXPECT_FLOAT_EQ(bar->currentHealth, 10.f);
}

TEST_F(Health, BarClampsAtZeroRaisesItsEventPerCallLandingOnZeroAndTurnsRedBelowTheThreshold) {
  TestEnemy* e = w.Enemy({0, 0, 5});
  HealthBarController* bar = BarOn(e);
  GameObject* sprite = GameObject::Create("Sprite", bar->transform());
  sprite->AddComponent<MeshFilter>()->sharedMesh = Primitives::Get(PrimitiveType::Quad);
  auto* mr = sprite->AddComponent<MeshRenderer>();
  bar->healthSpriteBar = mr;
  bar->originalColor = Color(0, 1, 0, 1);
  int zeros = 0;
  auto sub = bar->OnReachedZeroHealth.Subscribe([&] { ++zeros; });
  bar->SetHealth(10.f);
  bar->DecreaseHealth(8.f);  // 20 %: not below the threshold
  EXPECT_EQ(mr->material()->color(), Color(0, 1, 0, 1));
  // Leaves 1 of 10, below the threshold. The call before left 2 of 10, which did not yet change
  // the colour.
  bar->DecreaseHealth(1.f);
  EXPECT_EQ(mr->material()->color(), bar->targetColor);
  // The first call takes 1 down to 0 and the second starts at 0 and stays there. Both land on
  // zero, so the event is raised twice.
  bar->DecreaseHealth(5.f);
  bar->DecreaseHealth(5.f);
  EXPECT_FLOAT_EQ(bar->currentHealth, 0.f);
  EXPECT_EQ(zeros, 2);
  // The bar's value changes at once but the pivot takes time to shrink, so the scale is checked
  // only after a wait.
  w.Seconds(0.4f);
  EXPECT_NEAR(bar->healthBarPivot->localScale().x, 0.f, 1e-4f);
}

// Follows the health as 6, 7, 8, then 7 after a new hit and finally 10, with waits chosen to fall
// clearly on either side of the quiet period of 1 s.
TEST_F(Health, RegenerationWaitsAQuietPeriodClimbsOneUnitPerDelayAndStopsOnDamage) {
  TestEnemy* e = w.Enemy({0, 0, 5});
  e->regeneratesHealth = true;
  e->regainHealthPeriod = 1.f;
  w.Steps(1);
  e->DecreaseHealth(4.f);  // 6 of 10
  w.Seconds(0.9f);
  EXPECT_FLOAT_EQ(e->health, 6.f) << "still quiet";
  w.Seconds(0.2f);
  EXPECT_FLOAT_EQ(e->health, 7.f) << "first unit when the period is over";
  w.Seconds(0.3f);
  EXPECT_FLOAT_EQ(e->health, 8.f);
  e->DecreaseHealth(1.f);  // 7: the running regeneration stops after its wait
  // Shorter than the quiet period that the new hit began, so a regeneration that kept running
  // would show as more than 7.
  w.Seconds(0.5f);
  EXPECT_FLOAT_EQ(e->health, 7.f);
  w.Seconds(3.f);
  EXPECT_FLOAT_EQ(e->health, 10.f) << "a new quiet period restarts it up to the maximum";
  EXPECT_FALSE(e->regainHealthSequenceActive);
}

TEST_F(Health, BlinkTweensBothColourPropertiesBackToTheirColoursAndIsNotRestartedMidway) {
  TestEnemy* e = w.Enemy({0, 0, 5});
  MeshRenderer* a = CombatWorld::Body(e->gameObject(), Color(0.2f, 0.4f, 0.6f, 1));
  MeshRenderer* b = CombatWorld::Body(e->gameObject(), Color(0, 0, 0, 0.05f));  // too transparent to blink
  // Given a colour of its own, different from _Color, so the test can tell that each property
  // returns to its own value and not to the other's.
  a->material()->SetColor("_MainColor", Color(0.1f, 0.1f, 0.1f, 1));
  w.Steps(1);
  e->DecreaseHealth(1.f);
  EXPECT_TRUE(e->blockedBlinking);
  EXPECT_EQ(Tweens::ActiveCount(), 2) << "_Color and _MainColor of the opaque part";
  w.Seconds(0.34f);
  EXPECT_NE(a->material()->GetColor("_Color"), Color(0.2f, 0.4f, 0.6f, 1)) << "at the blink colour";
  // Health goes 10, 9, 8 while the number of tweens stays at 2. A restarted blink could take the
  // half-blinked colour as the one to return to.
  e->DecreaseHealth(1.f);  // a second hurt mid-blink: health drops, the blink is not restarted
  EXPECT_FLOAT_EQ(e->health, 8.f);
  EXPECT_EQ(Tweens::ActiveCount(), 2);
  w.Seconds(0.4f);
  EXPECT_FALSE(e->blockedBlinking);
  Color c = a->material()->GetColor("_Color");
  EXPECT_NEAR(c.r, 0.2f, 1e-4f);
  EXPECT_NEAR(c.b, 0.6f, 1e-4f);
  EXPECT_NEAR(a->material()->GetColor("_MainColor").g, 0.1f, 1e-4f);
  EXPECT_NEAR(b->material()->GetColor("_Color").a, 0.05f, 1e-6f);

  // StopBlinking completes a blink at once with the colours restored.
  e->MakeBlinkEffects(Color(1, 1, 0, 1), 0.1f, 3, true);
  // Two steps let the colours start to move, so finding them at their old values afterwards shows
  // that StopBlinking put them back.
  w.Steps(2);
  e->StopBlinking();
  EXPECT_NEAR(a->material()->GetColor("_Color").g, 0.4f, 1e-4f);
  EXPECT_FALSE(e->blockedBlinking);
}

// The blink tints the body only: the bars, the ground shadow and world-space UI that ride on the fighter keep
// their colours (a white health bar for a moment read as a bar emptied and refilled).
TEST_F(Health, BlinkLeavesBarsShadowsAndUIAlone) {
  TestEnemy* e = w.Enemy({0, 0, 5});
  const Color grey(0.3f, 0.3f, 0.3f, 1);
  MeshRenderer* body = CombatWorld::Body(e->gameObject(), grey);
  HealthBarController* bar = BarOn(e);
  // Hangs below the health bar and not directly on the fighter, so parts deeper in the hierarchy
  // are covered too.
  GameObject* powerBar = GameObject::Create("PowerBar", bar->transform());
  powerBar->AddComponent<PowerUpBarController>();
  GameObject* shadow = GameObject::Create("Shadow", e->transform());
  shadow->AddComponent<BlobShadow>();
  GameObject* label = GameObject::Create("Label", e->transform());
  label->AddComponent<Canvas>();
  const std::pair<const char*, MeshRenderer*> riders[] = {
      {"health bar", CombatWorld::Body(bar->gameObject(), grey)},
      {"power-up bar", CombatWorld::Body(powerBar, grey)},
      {"shadow", CombatWorld::Body(shadow, grey)},
      {"world-space UI", CombatWorld::Body(label, grey)},
  };
  w.Steps(1);
  e->DecreaseHealth(1.f);
  // Waits one kBlinkSeconds, when the body shows the blink colour. Checked after the blink, the
  // riders would be grey even if they had been tinted.
  w.Seconds(Stickman::kBlinkSeconds);
  EXPECT_NE(body->material()->GetColor("_Color"), grey) << "the body is at the blink colour";
  for (const auto& [what, r] : riders) EXPECT_EQ(r->material()->GetColor("_Color"), grey) << what;
}

TEST_F(Health, LavaBurnsTheMonsterEveryPhysicsStepAndLeavesEnemiesAlone) {
  GameObject* lava = GameObject::Create("Lava");
  auto* zone = lava->AddComponent<BoxCollider>();
  zone->isTrigger = true;
  zone->size = {4, 2, 4};
  lava->AddComponent<LavaTrigger>();
  StickmanDefender* m = w.Monster({0, 0, 0});
  // High enough that the burn cannot kill the monster during the 51 steps.
  m->health = 100.f;
  TestEnemy* e = w.Enemy({1, 0, 0});
  e->gameObject()->AddComponent<Rigidbody>()->isKinematic = true;  // a trigger pair needs a body
  w.Steps(1);
  // Read after the first step, so the exact step of entry matters little: 49 burns of 0.04 make
  // 1.96, with a step and a half of tolerance.
  const float start = m->health;
  w.Steps(50);
  EXPECT_NEAR(start - m->health, 0.04f * 49, 0.04f * 1.5f) << "0.04 per step once inside";
  EXPECT_FLOAT_EQ(e->health, 10.f);
}

TEST_F(Health, KillerTriggerHurtsTheMonsterOncePerCooldownAndOnlyThroughItsOwnCollider) {
  GameObject* blade = GameObject::Create("Blade");
  auto* zone = blade->AddComponent<BoxCollider>();
  zone->isTrigger = true;
  zone->size = {3, 3, 3};
  auto* killer = blade->AddComponent<KillerTrigger>();
  killer->attack = 1.f;
  killer->cooldown = 0.5f;
  StickmanDefender* m = w.Monster({0, 0, 0});
  m->health = 100.f;
  w.Steps(1);
  w.Seconds(1.15f);
  // The raised health of 100 became the maximum on start, so the difference is the damage taken:
  // three hits of 1, with the next not due until 1.5 s.
  EXPECT_FLOAT_EQ(m->maxHealth - m->health, 3.f) << "at 0, 0.5 and 1.0 s";

  // A monster whose collider sits on a child object is not hurt.
  StickmanDefender* child = w.Monster({20, 0, 0});
  child->GetComponent<BoxCollider>()->setEnabled(false);
  GameObject* limb = GameObject::Create("Limb", child->transform());
  limb->AddComponent<BoxCollider>();
  child->transform()->setPosition({0, 0, 0});
  w.Seconds(1.f);
  EXPECT_FLOAT_EQ(child->health, child->maxHealth);
}

}  // namespace
}  // namespace combat_test
