// Crates, random boxes and targets: where a crate's coins land (a fan behind it, never beyond the play area's
// lateral limit), which touches count as hits (thrown projectiles, one per 0.1 s; a giant bursts it at once),
// a random box with nothing to drop, and a target that counts any projectile but the weapon in the monster's hand.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "engine/content/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/core/LayerMask.h"
#include "engine/core/Runtime.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/SphereCollider.h"
#include "game/combat/Projectile.h"
#include "game/combat/StickmanDefender.h"
#include "game/flow/GameManager.h"
#include "game/flow/LevelView.h"
#include "game/rewards/CrateController.h"
#include "game/rewards/RandomBoxController.h"
#include "game/rewards/TargetController.h"
#include "game/rewards/ZelvoCoin.h"
#include "tests/support/TempDir.h"

namespace {

using engine::GameObject;
using engine::Ref;
using engine::Vector3;

// The turn about the vertical axis that takes "straight behind" (-z) to the direction from `from` to `p`.
float Degrees(const Vector3& from, const Vector3& p) {
  return std::atan2(-(p.x - from.x), -(p.z - from.z)) * 180.f / 3.14159265f;
}

TEST(CrateLanding, CoinsFanOutBehindTheCrate) {
  struct Case {
    int count;
    std::vector<float> angles;
  };
  const Case cases[] = {{1, {0}}, {3, {0, -30, 30}}, {4, {-15, 15, -45, 45}}, {5, {0, -30, 30, -60, 60}}, {0, {}}};
  const Vector3 at(2, 0, 5);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.count);
    auto points = CrateController::FanPoints(at, c.count, 30.f, 1.f);
    ASSERT_EQ(points.size(), c.angles.size());
    for (size_t i = 0; i < points.size(); ++i) {
      EXPECT_NEAR(Degrees(at, points[i]), c.angles[i], 1e-3f) << i;
      EXPECT_NEAR((points[i] - at).magnitude(), 1.f, 1e-4f);
    }
  }
}

// A level loop with one empty level (reward multiplier 3: lateral limit 2.68) and a crate template.
struct World {
  TempDir data;
  std::unique_ptr<engine::Runtime> rt;
  GameObject* coinTemplate = nullptr;
  World() {
    engine::RuntimeOptions o;
    o.headless = true;
    o.seed = 3;
    o.dataDir = data.path;
    o.contentDir = INKBRAWL_SOURCE_DIR "/content";
    rt = std::make_unique<engine::Runtime>(o);
    GameObject* level = GameObject::Create("Level");
    level->SetActive(false);
    auto* view = level->AddComponent<LevelView>();
    GameObject* gm = GameObject::Create("GameManager");
    gm->SetActive(false);
    gm->AddComponent<GameManager>()->levels = {view};
    gm->SetActive(true);
    GameManager::Level()->gameObject()->SetActive(true);
    coinTemplate = engine::Resources::LoadTemplate("prefabs/fx/ZelvoCoin");
  }
  void Seconds(float s) { rt->Run(static_cast<int>(s / 0.02f + 0.5f), 0.02f); }
  template <typename T = CrateController>
  T* Crate(Vector3 at, int hits) {
    GameObject* go = GameObject::Create("Crate", GameManager::Level()->transform());
    go->transform()->setPosition(at);
    go->AddComponent<engine::BoxCollider>();
    T* c = go->AddComponent<T>();
    c->hitsToDestroy = hits;
    c->specialReward = coinTemplate;
    GameManager::Level()->playerTargets.emplace_back(c);
    return c;
  }
  // A piece in flight: on the projectile layer, with a Projectile whose isThrown is `thrown`.
  engine::Collider* Piece(bool thrown) {
    GameObject* go = GameObject::Create("Piece");
    go->setLayer(engine::LayerMask::NameToLayer("Projectile"));
    auto* col = go->AddComponent<engine::SphereCollider>();
    go->AddComponent<Projectile>()->isThrown = thrown;
    return col;
  }
  static std::vector<ZelvoCoin*> Coins() { return GameObject::FindObjectsOfType<ZelvoCoin>(); }
};

TEST(Crate, AtTheRightEdgeNoCoinLandsBeyondTheLateralLimit) {
  World w;
  CrateController* c = w.Crate({2.5f, 0, 3}, 1);
  c->minRandomCoins = 5;
  c->maxRandomCoins = 6;
  c->maxArcSpawningRadius = 1.5f;
  w.Seconds(0.1f);
  c->EndSequence(0.f);
  w.Seconds(1.f);
  auto coins = World::Coins();
  ASSERT_EQ(coins.size(), 5u);
  const float limit = GameManager::get()->CurrentXLimit();
  EXPECT_FLOAT_EQ(limit, 2.68f);
  int atTheLimit = 0;
  for (ZelvoCoin* coin : coins) {
    EXPECT_LE(coin->transform()->position().x, limit + 1e-4f);
    EXPECT_NEAR(coin->transform()->position().y, 0.f, 1e-3f) << "landed";
    atTheLimit += std::abs(coin->transform()->position().x - limit) < 1e-3f;
  }
  EXPECT_GE(atTheLimit, 2) << "those further right were held at the limit";
  EXPECT_TRUE(GameManager::Level()->playerTargets.empty());
}

TEST(Crate, OnlyThrownProjectilesCountOncePerCooldownAndTheLastBurstsIt) {
  World w;
  CrateController* c = w.Crate({0, 0, 3}, 2);
  Ref<GameObject> crate(c->gameObject());
  int hits = 0;
  auto token = c->OnPlayerTargetHit.Subscribe([&] { ++hits; });
  w.Seconds(0.1f);

  c->OnContact(w.Piece(false));
  EXPECT_EQ(hits, 0) << "a piece not thrown does not count";
  // Two thrown pieces in the same step: the first counts and is destroyed; the second is ignored.
  engine::Collider* first = w.Piece(true);
  engine::Collider* second = w.Piece(true);
  Ref<GameObject> firstGo(first->gameObject()), secondGo(second->gameObject());
  c->OnContact(first);
  c->OnContact(second);
  EXPECT_EQ(hits, 1);
  EXPECT_EQ(c->hitsToDestroy, 1);
  EXPECT_TRUE(c->blockedBlinking) << "it blinks";
  w.Seconds(0.04f);
  EXPECT_FALSE(firstGo);
  EXPECT_TRUE(secondGo) << "the ignored piece is left to its own contact handling";

  w.Seconds(0.1f);  // past the cooldown
  c->OnContact(w.Piece(true));
  EXPECT_EQ(hits, 2);
  EXPECT_TRUE(crate) << "bursts after blinkTime";
  w.Seconds(0.1f);
  EXPECT_FALSE(crate);
  w.Seconds(0.6f);
  const size_t n = World::Coins().size();
  EXPECT_GE(n, 3u);
  EXPECT_LE(n, 4u) << "from minRandomCoins up to but excluding maxRandomCoins";
}

TEST(Crate, TheGiantMonsterBurstsItByTouch) {
  World w;
  CrateController* c = w.Crate({0, 0, 3}, 5);
  Ref<GameObject> crate(c->gameObject());
  GameObject* monster = GameObject::Create("Monster");
  auto* fighter = monster->AddComponent<StickmanDefender>();
  auto* body = GameObject::Create("Arm", monster->transform())->AddComponent<engine::SphereCollider>();
  w.Seconds(0.1f);
  c->OnContact(body);
  w.Seconds(0.1f);
  EXPECT_TRUE(crate) << "an ordinary touch does nothing";
  fighter->currentSizeIncrement = 1.f;
  c->OnContact(body);
  w.Seconds(0.1f);
  EXPECT_FALSE(crate);
}

TEST(RandomBox, DropsOneOfItsContentsOrNothingFromAnEmptyList) {
  for (bool empty : {true, false}) {
    SCOPED_TRACE(empty ? "empty list" : "one content");
    World w;
    auto* box = w.Crate<RandomBoxController>({0, 0, 3}, 1);
    GameObject* drop = GameObject::Create("Drop");
    drop->SetActive(false);
    if (!empty) box->posibleContent = {drop};
    Ref<GameObject> boxGo(box->gameObject());
    w.Seconds(0.1f);
    box->OnContact(w.Piece(true));
    w.Seconds(0.2f);
    EXPECT_FALSE(boxGo);
    EXPECT_TRUE(GameManager::Level()->playerTargets.empty());
    EXPECT_TRUE(World::Coins().empty()) << "a box drops no coins";
    int drops = 0;
    for (auto& root : GameObject::FindObjectsOfType<engine::Transform>())
      drops += root->gameObject()->name() == "Drop" && root->gameObject()->activeSelf();
    EXPECT_EQ(drops, empty ? 0 : 1);
  }
}

TEST(Target, AnyProjectileCountsAndTheLastEndsIt) {
  World w;
  GameObject* go = GameObject::Create("Target", GameManager::Level()->transform());
  go->AddComponent<engine::BoxCollider>();
  auto* t = go->AddComponent<TargetController>();
  t->hitsToDestroy = 2;
  t->waitTimeUntilDestroy = 0.3f;
  GameManager::Level()->playerTargets.emplace_back(t);
  Ref<GameObject> target(go);
  w.Seconds(0.1f);
  engine::Collision hit;
  hit.collider = w.Piece(false);  // not thrown: still counts on a target
  Ref<GameObject> piece(hit.collider->gameObject());
  t->OnCollisionEnter(hit);
  w.Seconds(0.04f);
  EXPECT_EQ(t->hitsToDestroy, 1);
  EXPECT_FALSE(piece) << "the projectile is destroyed";
  hit.collider = w.Piece(true);
  t->OnCollisionEnter(hit);
  EXPECT_TRUE(GameManager::Level()->playerTargets.empty()) << "out of the targets at once";
  w.Seconds(0.2f);
  EXPECT_TRUE(target) << "destroyed after waitTimeUntilDestroy";
  w.Seconds(0.2f);
  EXPECT_FALSE(target);
}

// The monster walking into a target with its drawn weapon: the weapon is not a shot, so it neither counts nor
// loses its collider (which left every later throw of the level flying through enemies and the floor). A thrown
// weapon whose collider sits on a child goes whole.
TEST(Target, TheHeldWeaponIsNoShotAndAThrownOneGoesWhole) {
  World w;
  GameObject* go = GameObject::Create("Target", GameManager::Level()->transform());
  go->AddComponent<engine::BoxCollider>();
  auto* t = go->AddComponent<TargetController>();
  t->hitsToDestroy = 3;
  w.Seconds(0.1f);

  GameObject* monster = GameObject::Create("Monster");
  monster->AddComponent<StickmanDefender>();
  engine::Collider* held = w.Piece(false);
  held->transform()->SetParent(monster->transform(), false);
  Ref<GameObject> heldRef(held->gameObject());
  engine::Collision touch;
  touch.collider = held;
  t->OnCollisionEnter(touch);
  w.Seconds(0.04f);
  EXPECT_EQ(t->hitsToDestroy, 3);
  EXPECT_TRUE(heldRef);

  GameObject* weapon = GameObject::Create("Weapon");
  weapon->AddComponent<Projectile>()->isThrown = true;
  GameObject* part = GameObject::Create("Part", weapon->transform());
  part->setLayer(engine::LayerMask::NameToLayer("Projectile"));
  touch.collider = part->AddComponent<engine::SphereCollider>();
  Ref<GameObject> weaponRef(weapon);
  t->OnCollisionEnter(touch);
  w.Seconds(0.04f);
  EXPECT_EQ(t->hitsToDestroy, 2);
  EXPECT_FALSE(weaponRef) << "not only the part that touched";
}

}  // namespace
