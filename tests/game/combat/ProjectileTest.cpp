// Pieces in flight: removal after a hit, a rest or a piercing pass; enemy bullets; the timed volcano launcher.
#include "engine/physics/Rigidbody.h"
#include "game/combat/BulletController.h"
#include "game/combat/Projectile.h"
#include "game/combat/ShootingVulcano.h"
#include "game/flow/GameManager.h"
#include "tests/game/combat/CombatWorld.h"

namespace combat_test {
namespace {

class Projectiles : public ::testing::Test {
 protected:
  CombatWorld w;

  // A flying ball with a Projectile, launched along +z at `speed`.
  Projectile* Ball(Vector3 at, float speed, bool piercing = false) {
    GameObject* b = GameObject::Create("Ball");
    b->setLayer(LayerMask::NameToLayer("Projectile"));
    b->transform()->setPosition(at);
    b->AddComponent<SphereCollider>()->radius = 0.1f;
    auto* rb = b->AddComponent<Rigidbody>();
    rb->useGravity = false;
    auto* p = b->AddComponent<Projectile>();
    if (piercing) {
      p->isPiercingProjectile = true;
      p->Awake();  // the flag is set after creation here; in play it comes with the template
    }
    rb->setVelocity({0, 0, speed});
    return p;
  }

  // Frames until the object is gone (at most `limit` seconds).
  float SecondsUntilGone(GameObject* go, float limit) {
    Ref<GameObject> ref(go);
    for (int i = 0; i < static_cast<int>(limit / CombatWorld::kDt); ++i) {
      w.Steps(1);
      if (!ref) return (i + 1) * CombatWorld::kDt;
    }
    return -1.f;
  }
};

TEST_F(Projectiles, HitOnAnEnemyVanishesInATenthRestingOnAWallInFourTenths) {
  TestEnemy* e = w.Enemy({0, 0, 1});
  Projectile* p = Ball({0, 0.5f, 0}, 10.f);
  w.Steps(1);
  float t = SecondsUntilGone(p->gameObject(), 2.f);
  EXPECT_EQ(e->projectileHits, 1);
  EXPECT_FLOAT_EQ(e->health, 9.f);
  EXPECT_GT(t, 0.f);
  EXPECT_LT(t, 0.2f);

  GameObject* wall = GameObject::Create("Wall");
  wall->transform()->setPosition({5, 0.5f, 1});
  wall->AddComponent<BoxCollider>();
  Projectile* q = Ball({5, 0.5f, 0}, 10.f);
  w.Steps(1);
  float rest = SecondsUntilGone(q->gameObject(), 2.f);
  EXPECT_GT(rest, 0.38f) << "0.25 s resting + 0.15 s shrinking";
  EXPECT_LT(rest, 0.5f);
}

// A throw that met nothing on its way down (a drawn weapon that had lost its collider went on like this for
// minutes, hundreds of copies at once) is removed once it is below every floor; a piece not thrown stays.
TEST_F(Projectiles, AThrownPieceFallingBelowTheArenaIsRemoved) {
  Projectile* thrown = Ball({0, 0.5f, 0}, 0.f);
  thrown->isThrown = true;
  Projectile* held = Ball({3, 0.5f, 0}, 0.f);
  for (Projectile* p : {thrown, held}) {
    Destroy(p->GetComponent<SphereCollider>());
    p->GetComponent<Rigidbody>()->setVelocity({0, -10.f, 0});
  }
  EXPECT_GT(SecondsUntilGone(thrown->gameObject(), 2.f), 0.5f) << "not before it is below the floor";
  EXPECT_LT(held->transform()->position().y, Projectile::kLostBelow);
  Ref<GameObject> heldRef(held->gameObject());
  w.Steps(5);
  EXPECT_TRUE(heldRef);
}

TEST_F(Projectiles, PiercingPieceHitsThreeEnemiesOnceEachAndGoes1point65AfterTheFirst) {
  TestEnemy* a = w.Enemy({0, 0, 1});
  TestEnemy* b = w.Enemy({0, 0, 2});
  TestEnemy* c = w.Enemy({0, 0, 3});
  for (TestEnemy* e : {a, b, c}) e->gameObject()->AddComponent<Rigidbody>()->isKinematic = true;
  Projectile* p = Ball({0, 0.5f, 0.2f}, 10.f, true);
  Ref<GameObject> ref(p->gameObject());
  int firstHit = -1, gone = -1;
  for (int i = 0; i < 150 && gone < 0; ++i) {
    w.Steps(1);
    if (firstHit < 0 && a->projectileHits > 0) firstHit = i;
    if (!ref) gone = i;
  }
  EXPECT_EQ(a->projectileHits, 1);
  EXPECT_EQ(b->projectileHits, 1);
  EXPECT_EQ(c->projectileHits, 1);
  ASSERT_GE(firstHit, 0);
  ASSERT_GE(gone, 0);
  EXPECT_NEAR((gone - firstHit) * CombatWorld::kDt, 1.65f, 0.05f) << "1.5 s flying on + 0.15 s shrinking";
}

TEST_F(Projectiles, PiecesMeetingAnEnemyBulletVanishAndTheBulletEndsOnAnyTouch) {
  GameObject* bullet = GameObject::Create("EnemyBullet");
  bullet->transform()->setPosition({0, 0.5f, 2});
  bullet->AddComponent<SphereCollider>()->radius = 0.1f;
  auto* rb = bullet->AddComponent<Rigidbody>();
  rb->useGravity = false;
  bullet->AddComponent<BulletController>();
  rb->setVelocity({0, 0, -5});
  Projectile* p = Ball({0, 0.5f, 0}, 5.f);
  Ref<GameObject> pieceRef(p->gameObject()), bulletRef(bullet);
  w.Seconds(0.5f);
  EXPECT_FALSE(bulletRef);
  EXPECT_FALSE(pieceRef) << "gone within 0.1 s of the meeting, without the 0.25 s rest";

  // A bullet touching nothing ends after delayedAutodestroy, with no hit particles set.
  GameObject* stray = GameObject::Create("Stray");
  stray->AddComponent<BulletController>()->delayedAutodestroy = 0.5f;
  Ref<GameObject> strayRef(stray);
  w.Seconds(0.45f);
  EXPECT_TRUE(strayRef);
  w.Seconds(0.1f);
  EXPECT_FALSE(strayRef);
}

TEST_F(Projectiles, EnemyBulletHurtsTheMonster) {
  StickmanDefender* m = w.Monster({0, 0, 0});
  GameObject* bullet = GameObject::Create("EnemyBullet");
  bullet->transform()->setPosition({0, 0.6f, 2});
  bullet->AddComponent<SphereCollider>()->radius = 0.1f;
  auto* rb = bullet->AddComponent<Rigidbody>();
  rb->useGravity = false;
  bullet->AddComponent<BulletController>()->bulletAttack = 2.f;
  rb->setVelocity({0, 0, -8});
  w.Seconds(0.5f);
  EXPECT_FLOAT_EQ(m->health, 8.f);
}

TEST_F(Projectiles, VolcanoFiresFirstAfterItsDelayPlusFrequencyAndPausesOutsidePlay) {
  GameObject* gmObject = GameObject::Create("GameManager");
  auto* gm = gmObject->AddComponent<GameManager>();
  gm->currentState = GameState::Playing;
  GameObject* rock = GameObject::Create("Rock");
  rock->SetActive(false);
  auto* body = rock->AddComponent<Rigidbody>();
  body->useGravity = false;
  GameObject* v = GameObject::Create("Volcano");
  auto* volcano = v->AddComponent<ShootingVulcano>();
  volcano->initialDelay = 2.f;
  volcano->shootFrequency = 3.f;
  volcano->projectilePrefab = body;
  volcano->shootForce = {0, 5, 0};
  auto rocks = [] {
    int n = 0;
    for (Rigidbody* r : GameObject::FindObjectsOfType<Rigidbody>()) n += r->gameObject()->name() == "Rock";
    return n;
  };
  w.Seconds(4.9f);
  EXPECT_NEAR(volcano->shootCount, 2.9f, 0.03f);
  w.Seconds(0.2f);  // 5.1 s: fired at 5 s, the rock leaves after the 0.3 s pulse
  EXPECT_EQ(rocks(), 0);
  w.Seconds(0.3f);
  EXPECT_EQ(rocks(), 1);
  gm->currentState = GameState::Results;
  const float paused = volcano->shootCount;
  w.Seconds(3.f);
  EXPECT_FLOAT_EQ(volcano->shootCount, paused);
  EXPECT_EQ(rocks(), 0) << "each rock is removed 2 s after its launch";
}

}  // namespace
}  // namespace combat_test
