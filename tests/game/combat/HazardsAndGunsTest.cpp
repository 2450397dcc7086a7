// The smaller pieces of a fight: the boxer's glove stun, enemy guns, pick-ups, blasts, particle trails, extra
// defenders, the giant monster, and the HUD and countdown bars.
#include <algorithm>

#include "engine/camera/VirtualCamera.h"
#include "engine/core/Debug.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/combat/BarController.h"
#include "game/combat/BoxingGloveController.h"
#include "game/combat/BulletController.h"
#include "game/combat/CameraController.h"
#include "game/combat/DefenderController.h"
#include "game/combat/HealthBarControllerUI.h"
#include "game/combat/ParticleTrail.h"
#include "game/combat/RadialExplosion.h"
#include "game/combat/ShootingWeapon.h"
#include "game/combat/SimpleShootingWeapon.h"
#include "game/combat/WeaponCollect.h"
#include "tests/game/combat/CombatWorld.h"

namespace combat_test {
namespace {

// Builds small fights in w, steps them by physics steps or by seconds, then checks positions,
// health, flags and which objects are left. The guns are given the inactive bullet from
// BulletTemplate to copy, and Bullets finds the copies in flight. Props are wired up before the
// first step that should react to them. Ref handles watch the objects a test expects to disappear,
// since a plain pointer could not be asked whether its object still exists.
class Pieces : public ::testing::Test {
 protected:
  CombatWorld w;

  // A bullet template: a small ball with an enemy bullet controller.
  GameObject* BulletTemplate() {
    GameObject* b = GameObject::Create("Bullet");
    b->AddComponent<SphereCollider>()->radius = 0.05f;
    b->AddComponent<Rigidbody>()->useGravity = false;
    b->AddComponent<BulletController>();
    // Kept inactive so the template takes no part in the fight and is not found by Bullets(): the
    // burst test expects exactly one result after the first shot, although the template carries a
    // BulletController too.
    b->SetActive(false);
    return b;
  }
  static std::vector<BulletController*> Bullets() { return GameObject::FindObjectsOfType<BulletController>(); }
};

// The monster starts within the glove's reach, so three steps are enough for the hit, the shove
// and the stun. The boxer is then removed to show that the stun still ends.
TEST_F(Pieces, GloveShovesTheMonsterAndStunsItForASecondEvenIfTheBoxerDies) {
  StickmanDefender* m = w.Monster({0, 0, 0});
  CharacterManager* cm = w.Control(m);
  TestEnemy* boxer = w.Enemy({0, 0, -1.5f});
  GameObject* glove = GameObject::Create("Glove", boxer->transform());
  // With the boxer unrotated the glove's centre is at z = -1.5 + 1.3 = -0.2, and its 0.2 radius
  // reaches the monster's origin. It sits 0.6 above that origin, so a shove along the line between
  // the two would also push down, which the height check rules out.
  glove->transform()->setLocalPosition({0, 0.6f, 1.3f});
  glove->AddComponent<SphereCollider>()->radius = 0.2f;
  glove->AddComponent<Rigidbody>()->isKinematic = true;
  glove->AddComponent<BoxingGloveController>();
  w.Steps(3);
  EXPECT_FALSE(cm->characterCanMove);
  EXPECT_NEAR(m->transform()->position().z, 3.f, 0.35f) << "pushed repelingForce away, horizontally";
  EXPECT_NEAR(m->transform()->position().y, 0.f, 0.05f);
  // The glove is a child of the boxer and goes with it, so the end of the stun must not depend on
  // either of them still running.
  Destroy(boxer->gameObject());
  w.Seconds(1.1f);
  EXPECT_TRUE(cm->characterCanMove);
}

// A boxer's shove is a move of repelingForce in one step: it must stop short of a wall in the way. It did not,
// and in level 11 a punch against the arena wall put the monster on its far side, out of the arena, where it
// fell for ever and the last boxers could never be reached (the autopilot stopped as stuck).
TEST_F(Pieces, GloveShoveStopsShortOfAWall) {
  // Expected distance is the gap to the wall less the 0.3 footprint and a 0.05 skin, held between
  // 0 and the 2.5 asked for. A wall at 1 gives 1 - 0.3 - 0.05 = 0.65. At 0.32 the gap of 0.02 is
  // thinner than the skin, so the result is 0 and not negative. With the direction reversed the
  // same wall is behind and does not count.
  struct Case {
    float wallZ;  // the wall's near face; the monster stands at the origin with a 0.3 m footprint
    float dirZ;   // the shove's direction along z
    float expect;
  };
  GameObject* wall = GameObject::Create("Wall");
  wall->setLayer(LayerMask::NameToLayer("Obstacle"));
  wall->AddComponent<BoxCollider>()->size = {12, 2, 1};
  StickmanDefender* m = w.Monster({0, 0, 0});
  for (const Case c : {Case{10.f, 1.f, 2.5f}, Case{1.f, 1.f, 0.65f}, Case{0.32f, 1.f, 0.f}, Case{0.32f, -1.f, 2.5f}}) {
    SCOPED_TRACE("wall at z = " + std::to_string(c.wallZ) + ", shoved along " + std::to_string(c.dirZ));
    // The box is 1 deep and placed by its centre, so half its depth is added to put the near face
    // at wallZ.
    wall->transform()->setPosition({0, 1, c.wallZ + 0.5f});
    // Step after moving the wall, so that the distance is measured against its new place and not
    // that of the previous case.
    w.Steps(1);
    EXPECT_NEAR(BoxingGloveController::ShoveDistance(*m, {0, 0, c.dirZ}, 2.5f), c.expect, 0.02f);
  }
}

// The monster in play stands a metre above its feet (its movement collider hangs below its origin). The casts
// went from the origin, over a block lower than that: in level 39 a punch put the monster inside the river
// block beside the bridge, it climbed on top and no walker could reach it there (stuck, 9 raiders left).
TEST_F(Pieces, GloveShoveStopsShortOfABlockBelowTheMonstersOrigin) {
  GameObject* block = GameObject::Create("RiverBlock");
  block->setLayer(LayerMask::NameToLayer("Obstacle"));
  block->AddComponent<BoxCollider>()->size = {12, 1.2f, 3};
  block->transform()->setPosition({0, 0.6f, 2.5f});  // near face at z = 1, top at 1.2 m
  StickmanDefender* m = w.Monster({0, 1, 0});
  GameObject* feet = GameObject::Create("MovementCollider", m->transform());
  feet->setLayer(LayerMask::NameToLayer("MainCharacter"));
  auto* box = feet->AddComponent<BoxCollider>();
  // With the monster at y = 1 this box spans 0 to 1 in the world, level with the block. Its half
  // width of 0.5 gives the expected 1 - 0.5 - 0.05 = 0.45.
  box->center = {0, -0.5f, 0};
  box->size = {1, 1, 1};
  // The shove is measured from this collider, so it has to be set before ShoveDistance is called.
  m->movementCollider = box;
  w.Steps(1);
  EXPECT_NEAR(BoxingGloveController::ShoveDistance(*m, {0, 0, 1}, 2.5f), 0.45f, 0.02f) << "1 m to the block, less the half width and the skin";
  EXPECT_NEAR(BoxingGloveController::ShoveDistance(*m, {0, 0, -1}, 2.5f), 2.5f, 0.02f) << "nothing behind";
}

// The target stands along x, so the shooter's forward must end on that axis. The test first waits
// for a shot, then lets it land and checks that no second one followed.
TEST_F(Pieces, EnemyGunAimsAtTheMonsterInRangeAndFiresOncePerCooldown) {
  StickmanDefender* m = w.Monster({3, 0, 0});
  CharacterManager* cm = w.Control(m);
  (void)cm;
  TestEnemy* shooter = w.Enemy({0, 0, 0});
  GameObject* gunObject = GameObject::Create("Gun", shooter->transform());
  gunObject->transform()->setLocalPosition({0, 0.6f, 0.6f});  // held out in front
  auto* gun = gunObject->AddComponent<ShootingWeapon>();
  gun->projectile = BulletTemplate();
  gun->shootingCooldown = 5.f;
  gun->impulseForce = 4.f;
  Ref<Stickman> firedBy;
  // Polls after each step and stops at the first bullet, because a bullet that has already hit may
  // no longer be there to name its shooter. The limit of 150 steps keeps a gun that never fires
  // from hanging the test.
  for (int i = 0; i < 150 && !firedBy; ++i) {
    w.Steps(1);
    for (BulletController* b : Bullets()) firedBy = b->stickmanEnemy;
  }
  EXPECT_EQ(firedBy.get(), shooter);
  EXPECT_NEAR(shooter->transform()->forward().x, 1.f, 1e-3f) << "turned about the vertical axis only";
  EXPECT_NEAR(shooter->transform()->forward().y, 0.f, 1e-4f);
  // Long enough for the bullet to cross the gap, yet well inside the 5 s cooldown. Health goes
  // from 10 to 9, so a second hit would show.
  w.Seconds(2.5f);
  EXPECT_FLOAT_EQ(m->health, 9.f) << "one hit: the gun cools down for 5 s";
}

TEST_F(Pieces, SimpleGunFiresItsBurstAwayFromTheShooter) {
  TestEnemy* shooter = w.Enemy({0, 0, 0});
  GameObject* gunObject = GameObject::Create("Gun", shooter->transform());
  gunObject->transform()->setLocalPosition({0, 0.5f, 1});
  auto* gun = gunObject->AddComponent<SimpleShootingWeapon>();
  gun->projectile = BulletTemplate();
  gun->bulletBurst = 3;
  // The point passed in is level with the gun and straight behind it, so the direction away from
  // it is purely +z and the whole 6 shows up in velocity z.
  gun->ShootWeapon(shooter->transform()->position() + Vector3(0, 0.5f, 0), 6.f);
  // The first bullet leaves during the call itself, before any step. The other two of the burst
  // follow within the next 0.3 s.
  EXPECT_EQ(Bullets().size(), 1u);
  w.Seconds(0.3f);
  auto shots = Bullets();
  ASSERT_EQ(shots.size(), 3u);
  for (BulletController* b : shots) {
    EXPECT_NEAR(b->GetComponent<Rigidbody>()->velocity().z, 6.f, 0.05f);
    EXPECT_EQ(b->stickmanEnemy.get(), shooter);
  }
}

TEST_F(Pieces, PickUpGivesItsWeaponAndBlastHurtsOnlyEnemies) {
  StickmanDefender* m = w.Monster({0, 0, 0});
  GameObject* weaponTemplate = GameObject::Create("Spear");
  weaponTemplate->SetActive(false);
  GameObject* pickup = GameObject::Create("Pickup");
  pickup->transform()->setPosition({0, 0.5f, 0});
  pickup->AddComponent<SphereCollider>()->isTrigger = true;
  pickup->AddComponent<WeaponCollect>()->weaponType = weaponTemplate;
  Ref<GameObject> pickupRef(pickup);
  w.Steps(2);
  // The monster is handed the very object set as weaponType, not a copy, so the pointers are
  // compared.
  EXPECT_EQ(m->currentProjectile.get(), weaponTemplate);
  EXPECT_FALSE(pickupRef);

  TestEnemy* e = w.Enemy({5, 0, 0});
  // The blast has a trigger collider but no body, so the enemy brings one. Kinematic keeps it
  // standing where it was placed.
  e->gameObject()->AddComponent<Rigidbody>()->isKinematic = true;
  GameObject* blast = GameObject::Create("Blast");
  blast->transform()->setPosition({2.5f, 0.5f, 0});
  auto* zone = blast->AddComponent<SphereCollider>();
  zone->isTrigger = true;
  // From x = 2.5 a radius of 3 covers -0.5 to 5.5, so both the monster at 0 and the enemy at 5 are
  // inside. Only the enemy drops, from 10 to 7.
  zone->radius = 3.f;
  auto* explosion = blast->AddComponent<RadialExplosion>();
  explosion->blastSeconds = 0.3f;
  Ref<GameObject> blastRef(blast);
  w.Steps(2);
  EXPECT_FLOAT_EQ(e->health, 7.f);
  EXPECT_FLOAT_EQ(m->health, 10.f);
  w.Seconds(0.4f);
  EXPECT_FALSE(blastRef) << "a timed blast goes";
  // Placed half a metre from the blast's centre, well inside its former radius, so a zone left
  // behind would hurt it.
  TestEnemy* late = w.Enemy({2.5f, 0, 0.5f});
  late->gameObject()->AddComponent<Rigidbody>()->isKinematic = true;
  const float lateHealth = late->health;
  w.Steps(2);
  EXPECT_FLOAT_EQ(late->health, lateHealth) << "nothing hurts a walker that comes after the blast";
}

TEST_F(Pieces, ParticleTrailDropsTenCopiesOverASecondAndDefendersCycleTheirSpawners) {
  GameObject* spark = GameObject::Create("Spark");
  spark->SetActive(false);
  GameObject* trailObject = GameObject::Create("Trail");
  auto* trail = trailObject->AddComponent<ParticleTrail>();
  trail->particlePrefab = spark;
  trail->SetParticleTrail();
  // The ten copies take one second; the extra 0.2 s would also reveal an eleventh.
  w.Seconds(1.2f);
  int sparks = 0;
  // Copies keep the template's name, and the inactive template is not found, so each match is one
  // dropped copy.
  for (Transform* t : GameObject::FindObjectsOfType<Transform>()) sparks += t->gameObject()->name() == "Spark";
  EXPECT_EQ(sparks, 10);

  LogCapture log;
  GameObject* a = GameObject::Create("SpawnerA");
  GameObject* b = GameObject::Create("SpawnerB");
  b->transform()->setPosition({4, 0, 0});
  GameObject* ally = GameObject::Create("Ally");
  ally->SetActive(false);
  auto* dc = GameObject::Create("Defenders")->AddComponent<DefenderController>();
  // Two spawners and three calls: the index goes 0, 1, 0 and ends at 1, the next one to use.
  dc->defenderSpawners = {a, b};
  dc->defenderPrefabs = {ally};
  dc->SpawnDefender(nullptr);
  dc->SpawnDefender(nullptr);
  dc->SpawnDefender(nullptr);
  EXPECT_EQ(log.Count("Spawned defender"), 3);
  EXPECT_EQ(dc->currentSpawnerIndex, 1) << "wrapped after the last spawner";
}

TEST_F(Pieces, ATrailStartedWithItsObjectMarksThePathAndItsOneShotPuffsGo) {
  GameObject* puff = GameObject::Create("Puff");
  auto* ps = puff->AddComponent<ParticleSystem>();
  ps->looping = false;
  // A puff emits for 0.2 s and its last particles live 0.3 s, so it is finished after about half a
  // second, well within the 2 s waited at the end.
  ps->duration = 0.2f;
  ps->startLifetime = 0.3f;
  puff->SetActive(false);
  GameObject* rock = GameObject::Create("Rock");
  // Inactive until the trail's fields are set, because trailOnStart is acted on when the object
  // starts.
  rock->SetActive(false);
  auto* trail = rock->AddComponent<ParticleTrail>();
  trail->particlePrefab = puff;
  trail->trailOnStart = true;
  rock->SetActive(true);
  std::vector<float> dropsAt;
  for (int i = 0; i < 30; ++i) {  // the rock flies along x while it trails
    rock->transform()->setPosition({0.1f * static_cast<float>(i), 1, 0});
    w.Steps(1);
  }
  for (ParticleSystem* p : GameObject::FindObjectsOfType<ParticleSystem>())
    if (p != ps) dropsAt.push_back(p->transform()->position().x);
  // Stops the test here when there are too few drops, since the minimum and maximum below must not
  // be read from an empty list.
  ASSERT_GE(dropsAt.size(), 2u);
  // Puffs that followed the rock would all share one x. Different values show that each stayed at
  // the place where it was dropped.
  EXPECT_GT(*std::max_element(dropsAt.begin(), dropsAt.end()), *std::min_element(dropsAt.begin(), dropsAt.end()))
      << "the puffs stay where the rock was";
  w.Seconds(2.f);
  for (ParticleSystem* p : GameObject::FindObjectsOfType<ParticleSystem>())
    EXPECT_EQ(p, ps) << "every puff is gone, the template aside";
}

TEST_F(Pieces, GiantShakesTheCameraWhileMovingNeverTargetsAndBreaksStones) {
  GameObject* camObject = GameObject::Create("Main Camera");
  auto* controller = camObject->AddComponent<CameraController>();
  auto* play = GameObject::Create("PlayCam")->AddComponent<VirtualCamera>();
  controller->playgroundCamera = play;
  StickmanDefender* m = w.Monster({0, 0, 0});
  CharacterManager* cm = w.Control(m);
  // An enemy 2 m ahead gives the monster something to aim at, so the missing target below comes
  // from its size and not from an empty field.
  w.Enemy({0, 0, 2});
  // One size increment is enough to make destroyEnemyOnTouch true, which is the giant state the
  // rest of the test relies on.
  m->currentSizeIncrement = 1.f;
  EXPECT_TRUE(m->destroyEnemyOnTouch());
  int breaks = 0;
  auto sub = CombatLinks::get().makeStoneBreaking.Subscribe([&](Vector3) { ++breaks; });
  GameObject* stone = GameObject::Create("Stone");
  stone->setTag("Stone");
  // Half the stone's depth is 0.3, so its near face is at z = 0.9, in the path of the walk along
  // +z.
  stone->transform()->setPosition({0, 0.5f, 1.2f});
  stone->AddComponent<BoxCollider>()->size = {1, 1, 0.6f};
  GameObject* shard = GameObject::Create("Shard", stone->transform());
  w.Steps(3);
  EXPECT_FALSE(m->animator()->GetBool("IsShooting")) << "a giant does not shoot";
  EXPECT_EQ(m->state.currentTargetTransform.get(), nullptr);
  cm->Move({0, 1});
  w.Steps(10);
  EXPECT_FLOAT_EQ(play->noise.amplitudeGain, 1.15f);
  EXPECT_EQ(breaks, 1);
  // The stone is switched off and not destroyed, so pieces still parented to it would vanish with
  // it. That is why the shard must have no parent.
  EXPECT_FALSE(stone->activeSelf());
  EXPECT_EQ(shard->transform()->parent(), nullptr) << "the stone's pieces are let go";
  cm->Move({0, 0});
  w.Steps(1);
  EXPECT_FLOAT_EQ(play->noise.amplitudeGain, 0.f);
}

TEST_F(Pieces, HudBarPopsInFillsAndShrinksAwayAtZero) {
  GameObject* canvas = GameObject::CreateWith<RectTransform>("Canvas");
  canvas->AddComponent<Canvas>();
  GameObject* barObject = GameObject::CreateWith<RectTransform>("HudBar", canvas->transform());
  GameObject* fill = GameObject::CreateWith<RectTransform>("Fill", barObject->transform());
  auto* image = fill->AddComponent<Image>();
  auto* bar = barObject->AddComponent<HealthBarControllerUI>();
  bar->healthImage = image;
  w.Steps(1);
  // Sets the full value as well as the current one: taking 4 from 10 later leaves a fill of 6 / 10
  // = 0.6.
  bar->SetHealth(10.f);
  w.Seconds(0.4f);
  EXPECT_NEAR(barObject->transform()->localScale().x, 1.f, 1e-4f);
  bar->DecreaseHealth(4.f);
  w.Seconds(0.4f);
  EXPECT_NEAR(image->fillAmount, 0.6f, 1e-4f);
  // More than the 6 left, so the bar counts as empty, shrinks and then switches itself off.
  bar->DecreaseHealth(20.f);
  w.Seconds(0.4f);
  EXPECT_FALSE(barObject->activeSelf());
  // Must switch the bar on again and grow it to the scale it had at first, not to the zero it
  // shrank to.
  bar->SetHealth(5.f);
  w.Seconds(0.4f);
  EXPECT_TRUE(barObject->activeSelf());
  EXPECT_NEAR(barObject->transform()->localScale().x, 1.f, 1e-4f) << "grows back to its own scale";

  // The countdown bar: elapsed 3 of 12 s shows three quarters.
  GameObject* countdown = GameObject::Create("PowerUpBar");
  GameObject* pivot = GameObject::Create("Pivot", countdown->transform());
  auto* cb = countdown->AddComponent<BarController>();
  cb->barPivot = pivot->transform();
  // The bar shows the time left, 1 - 3 / 12 = 0.75, as the pivot's x scale.
  cb->SetBarValueNormalized(3.f, 12.f);
  w.Seconds(0.4f);
  EXPECT_NEAR(pivot->transform()->localScale().x, 0.75f, 1e-4f);
}

}  // namespace
}  // namespace combat_test
