// The monster's life around a level: kept across the reload and reused, dropped, the victory celebration;
// and the weapons it holds: a gun fires its bullets, a thrown weapon hides and grows back, a tap splits it.
#include "engine/content/Resources.h"
#include "engine/core/SceneManager.h"
#include "engine/tween/Tweens.h"
#include "game/combat/FiringWeapon.h"
#include "game/combat/Projectile.h"
#include "game/combat/ThrowableWeapon.h"
#include "game/combat/WeaponBullet.h"
#include "tests/game/combat/CombatWorld.h"

namespace combat_test {
namespace {

// Follows a monster through saving, a scene reload and reuse, and in a second fixture the weapons
// it holds. The scene builder fills cm and sceneFighter on each load, so after a reload they name
// the new scene's objects. A test that wants to follow the earlier monster must take its own Ref
// before that. The kept monster crosses the reload through the static previousDefender of
// CharacterManager, not through anything in the scene.
class Lifecycle : public ::testing::Test {
 protected:
  CombatWorld w;
  Ref<CharacterManager> cm;
  Ref<StickmanDefender> sceneFighter;

  // A game scene with its own ground fighter and a spawn zone.
  void RegisterGameScene() {
    w.rt->scenes().RegisterScene(0, "Game", [this](Scene&, std::string&) {
      StickmanDefender* m = w.Monster({0, 0, 0});
      GameObject* spawn = GameObject::Create("SpawnZone");
      spawn->transform()->setPosition({0, 0, -3});
      GameObject* go = GameObject::Create("CharacterManager");
      // Switched off while its fields are filled in, so that the control already has its fighter
      // and spawn zone when it wakes up.
      go->SetActive(false);
      auto* c = go->AddComponent<CharacterManager>();
      c->currentGroundDefender = m;
      c->spawnZone = spawn->transform();
      go->SetActive(true);
      cm = c;
      sceneFighter = m;
      return true;
    });
    ASSERT_TRUE(w.rt->scenes().LoadSceneImmediate(0));
  }
};

TEST_F(Lifecycle, KeptMonsterSurvivesTheReloadAndIsReusedAtTheSpawnZone) {
  RegisterGameScene();
  cm->SendCharacter(false);
  w.Steps(2);
  // Taken before the reload, because the builder will point sceneFighter at the new scene's
  // fighter.
  Ref<StickmanDefender> kept = sceneFighter;
  kept->DecreaseHealth(4.f);
  // An odd angle that neither saving nor loading would produce by chance, so the identity rotation
  // checked later proves the straightening.
  kept->transform()->setEulerAngles({0, 70, 0});
  cm->SaveCurrentDefender();
  EXPECT_EQ(cm->currentGroundDefender.get(), nullptr);
  EXPECT_EQ(CharacterManager::previousDefender(), kept.get());
  EXPECT_EQ(kept->transform()->position(), Vector3(500, 500, 500));
  // Saving also heals: the 4 points lost above are back, and the monster is parked far from the
  // arena.
  EXPECT_FLOAT_EQ(kept->health, 10.f);

  ASSERT_TRUE(w.rt->scenes().LoadSceneImmediate(0));
  w.Steps(1);
  ASSERT_TRUE(kept) << "kept across the reload";
  EXPECT_EQ(CharacterManager::previousDefender(), kept.get());
  EXPECT_NE(sceneFighter.get(), kept.get());
  EXPECT_EQ(kept->transform()->rotation(), Quaternion::identity()) << "straightened when the control is created";

  Ref<StickmanDefender> placeholder = sceneFighter;
  // True asks for the kept monster, which moves to the spawn zone and takes the place of the
  // scene's own fighter. False sends the scene's fighter instead.
  cm->SendCharacter(true);
  w.Steps(1);
  EXPECT_EQ(cm->currentGroundDefender.get(), kept.get());
  EXPECT_FALSE(placeholder) << "the scene's own fighter stands down";
  EXPECT_NEAR((kept->transform()->position() - Vector3(0, 0, -3)).magnitude(), 0.f, 1e-3f);

  cm->DestroyPreviousCharacter();
  w.Steps(1);
  EXPECT_FALSE(kept);
  EXPECT_EQ(CharacterManager::previousDefender(), nullptr);
}

TEST_F(Lifecycle, SendingANewMonsterDropsTheKeptOne) {
  RegisterGameScene();
  cm->SendCharacter(false);
  cm->SaveCurrentDefender();
  Ref<StickmanDefender> kept(CharacterManager::previousDefender());
  ASSERT_TRUE(w.rt->scenes().LoadSceneImmediate(0));
  // Sending the scene's own fighter must also destroy the kept one. The step after it is needed
  // because destruction completes at the end of a frame.
  cm->SendCharacter(false);
  w.Steps(1);
  EXPECT_FALSE(kept);
  EXPECT_EQ(cm->currentGroundDefender.get(), sceneFighter.get());
  EXPECT_NEAR(sceneFighter->transform()->eulerAngles().y, 180.f, 0.01f);
}

// The weapon-drawing path: the kept monster is taken over as the drawn fighter and a new monster is sent.
TEST_F(Lifecycle, AKeptMonsterTakenOverForANewWeaponLeavesNoSecondBodyInPlay) {
  RegisterGameScene();
  cm->SendCharacter(false);
  cm->SaveCurrentDefender();
  Ref<StickmanDefender> kept(CharacterManager::previousDefender());
  ASSERT_TRUE(w.rt->scenes().LoadSceneImmediate(0));
  kept->transform()->setPosition({0, 0.7f, -0.2f});  // placed on the drawing screen
  // Makes the kept monster the current one, and the next call clears the static link to it.
  // SendCharacter then has to remove it as the current fighter, since it can no longer be found as
  // the previous one.
  cm->SetCurrentDefender(kept->gameObject());
  cm->ForgetPreviousDefender();
  cm->SendCharacter(false);
  w.Steps(1);
  EXPECT_EQ(cm->currentGroundDefender.get(), sceneFighter.get());
  EXPECT_FALSE(kept) << "the emptied kept monster must not stay in play beside the one sent";
  int inPlay = 0;
  // Inactive and kinematic monsters do not count; a body in play is an active one moved by
  // physics.
  for (auto* d : GameObject::FindObjectsOfType<StickmanDefender>(false))
    if (d->rb && !d->rb->isKinematic) ++inPlay;
  EXPECT_EQ(inPlay, 1);
}

TEST_F(Lifecycle, WinCelebrationTurnsToWorldForwardThenDances) {
  StickmanDefender* m = w.Monster();
  CharacterManager* c = w.Control(m);
  m->transform()->setEulerAngles({0, 180, 0});
  w.Steps(1);
  // The loss is tried first, while nothing has been changed yet, so the flag set further down can
  // only come from the win.
  c->ShowCelebration(false);
  EXPECT_FALSE(c->characterMovementDisable) << "nothing on a loss";
  c->ShowCelebration(true);
  EXPECT_TRUE(c->characterMovementDisable);
  EXPECT_TRUE(m->animator()->GetBool("IsWalking"));
  const Vector3 at = m->transform()->position();
  w.Seconds(0.2f);
  // 0.2 s is ten physics steps of 0.02 s. At 5 degrees each the turn has covered 50 of 180, so 130
  // are left.
  EXPECT_NEAR(Quaternion::Angle(m->transform()->rotation(), Quaternion::identity()), 180.f - 5.f * 10, 0.5f)
      << "turning to world forward by a step each physics step";
  EXPECT_NEAR((m->transform()->position() - at).magnitude(), 0.f, 1e-3f) << "without moving";
  w.Seconds(0.2f);
  EXPECT_TRUE(m->animator()->GetBool("IsVictory"));
  EXPECT_FALSE(m->animator()->GetBool("IsWalking"));
  EXPECT_FLOAT_EQ(c->state()._verticalMovement, 0.f);
}

// Sets the target and the aim point by hand, so an attack can be made at once without stepping the
// world until the monster finds the enemy by itself.
class Weapons : public ::testing::Test {
 protected:
  CombatWorld w;
  StickmanDefender* m = nullptr;
  TestEnemy* e = nullptr;

  GameObject* Hold(const std::string& path) {
    // Created as a child of the monster, so the weapon moves with it, and only then handed over
    // with SetWeapon.
    GameObject* weapon = Instantiate(Resources::LoadTemplate(path), m->transform());
    m->SetWeapon(weapon);
    return weapon;
  }
  void SetUp() override {
    m = w.Monster();
    e = w.Enemy({0, 0, 3});
    m->state.currentTargetTransform = e->transform();
    m->state.shootingPoint = e->transform()->position() + Vector3(0, 0.5f, 0);
  }
};

TEST_F(Weapons, AGunFiresCopiesOfItsBulletAndStaysInTheHand) {
  GameObject* gun = Hold("prefabs/combat/weapons/Blaster");
  m->DoRangedAttack();
  EXPECT_TRUE(m->state.isUsingFiringWeapon);
  auto bullets = GameObject::FindObjectsOfType<WeaponBullet>();
  ASSERT_EQ(bullets.size(), 1u);
  // The bullet must not hang on the gun or the monster, or it would move along with them in
  // flight.
  EXPECT_EQ(bullets[0]->transform()->parent(), nullptr);
  // A thrown gun would leave a second FiringWeapon in the scene, as the axe does in the next test.
  EXPECT_EQ(GameObject::FindObjectsOfType<FiringWeapon>().size(), 1u) << "the gun is not thrown";
  for (auto* mr : gun->GetComponentsInChildren<MeshRenderer>()) EXPECT_TRUE(mr->enabled());
  // Read before any step, while the growth has not begun. The check 0.2 s later needs the same
  // bullet to be still in flight.
  EXPECT_NEAR(bullets[0]->transform()->localScale().x, 0.f, 1e-6f) << "a growing bullet starts at zero";
  w.Seconds(0.2f);
  EXPECT_GT(bullets[0]->transform()->localScale().x, 0.05f);
}

TEST_F(Weapons, AThrownWeaponHidesInTheHandAndGrowsBackAndATapSplitsItInThree) {
  GameObject* axe = Hold("prefabs/combat/weapons/ThrowingAxe");
  m->DoRangedAttack();
  EXPECT_EQ(GameObject::FindObjectsOfType<ThrowableWeapon>().size(), 2u) << "the held axe and the thrown one";
  for (auto* mr : axe->GetComponentsInChildren<MeshRenderer>(true)) EXPECT_FALSE(mr->enabled());
  // A short wait in which the held axe must stay hidden; it is back only at the check 0.2 s later.
  w.Seconds(0.06f);
  for (auto* mr : axe->GetComponentsInChildren<MeshRenderer>(true)) EXPECT_FALSE(mr->enabled());
  w.Seconds(0.2f);
  for (auto* mr : axe->GetComponentsInChildren<MeshRenderer>(true)) {
    EXPECT_TRUE(mr->enabled());
    EXPECT_GT(mr->transform()->localScale().y, 0.05f) << "grown back to its own scale";
  }
  // Removes the thrown axe and keeps the held one, so the count after the tap starts from one.
  for (ThrowableWeapon* t : GameObject::FindObjectsOfType<ThrowableWeapon>())
    if (t->gameObject() != axe) Destroy(t->gameObject());
  w.Steps(1);

  // A tap on the enemy in range: the extra attack splits into three, with the held axe still visible.
  w.MainCamera();
  // Needs the camera made just before, since the tap is given as a screen position and has to lead
  // back to the enemy.
  w.Control(m);
  w.Steps(1);
  w.input.Tap(w.ScreenOf(e->transform()->position() + Vector3(0, 0.5f, 0)));
  w.Steps(1);
  // The held axe and the three pieces of the split make four.
  EXPECT_EQ(GameObject::FindObjectsOfType<ThrowableWeapon>().size(), 4u);
  for (auto* mr : axe->GetComponentsInChildren<MeshRenderer>(true)) EXPECT_TRUE(mr->enabled());
}

}  // namespace
}  // namespace combat_test
