// The fighters reach the pieces of other rooms through the shared seams: money blocks are paid or trampled,
// player targets hear a projectile's touch, the monster's bag takes the stack piece it touches.
#include "engine/physics/Collision.h"
#include "game/base/StackController.h"
#include "game/combat/KillerTrigger.h"
#include "game/combat/Projectile.h"
#include "game/common/IMoneyBlock.h"
#include "game/common/IStacksBag.h"
#include "game/common/PlayerTarget.h"
#include "game/enemies/StickmanEnemy.h"
#include "tests/game/combat/CombatWorld.h"

namespace combat_test {
namespace {

// Counts the two endings separately, so a test can tell a paid block from a trampled one. Neither
// method destroys the object, so one block can go through several touches in a row and its counts
// add up.
class RecordingMoneyBlock : public Behaviour, public IMoneyBlock {
 public:
  int paid = 0;
  int trampled = 0;
  void SpawnMoney() override { ++paid; }
  void DestroyWithoutSpawningMoney() override { ++trampled; }
};

class RecordingTarget : public PlayerTarget {
 public:
  std::vector<Collider*> contacts;
  void OnContact(Collider* other) override { contacts.push_back(other); }
};

class RecordingBag : public Behaviour, public IStacksBag {
 public:
  std::vector<StackController*> added;
  void AddStack(StackController* piece) override { added.push_back(piece); }
  // The resource type is ignored: the answer is the number of pieces handed over so far.
  int GetCurrentStacks(ResourceType) override { return static_cast<int>(added.size()); }
};

class Seams : public ::testing::Test {
 protected:
  CombatWorld w;

  // Gravity is off, so the ball keeps its starting height and flies straight along +z until it
  // meets something.
  Projectile* Ball(Vector3 at, float speed) {
    GameObject* b = GameObject::Create("Ball");
    b->setLayer(LayerMask::NameToLayer("Projectile"));
    b->transform()->setPosition(at);
    b->AddComponent<SphereCollider>()->radius = 0.1f;
    auto* rb = b->AddComponent<Rigidbody>();
    rb->useGravity = false;
    auto* p = b->AddComponent<Projectile>();
    rb->setVelocity({0, 0, speed});
    return p;
  }

  template <class T>
  T* Block(Vector3 at) {
    GameObject* g = GameObject::Create("Block");
    g->transform()->setPosition(at);
    g->AddComponent<BoxCollider>();
    return g->AddComponent<T>();
  }

  // Builds a touch by hand so that a test can call OnCollisionEnter directly, with no physics
  // step. Only gameObject and collider are filled in; the other fields keep their defaults.
  static Collision TouchOf(GameObject* other) {
    Collision c;
    c.gameObject = other;
    c.collider = other->GetComponent<Collider>();
    return c;
  }
};

TEST_F(Seams, AProjectilePaysAMoneyBlockAndTellsAPlayerTargetWithItsOwnCollider) {
  auto* block = Block<RecordingMoneyBlock>({0, 0.5f, 1});
  Projectile* p = Ball({0, 0.5f, 0}, 10.f);
  // The Ref turns false once the ball is destroyed, so it can still be asked after the steps, when
  // p may dangle.
  Ref<GameObject> ball(p->gameObject());
  w.Steps(10);
  EXPECT_EQ(block->paid, 1);
  EXPECT_EQ(block->trampled, 0);
  EXPECT_FALSE(ball) << "a paid block counts as a hit: the projectile is gone within 0.2 s";

  // Five units to the side of the first block, which is still standing, so the second ball meets
  // the target alone.
  auto* target = Block<RecordingTarget>({5, 0.5f, 1});
  Projectile* q = Ball({5, 0.5f, 0}, 10.f);
  Collider* own = q->GetComponent<Collider>();
  Ref<GameObject> second(q->gameObject());
  w.Steps(10);
  // Stops here on a wrong count, because contacts[0] is read next.
  ASSERT_EQ(target->contacts.size(), 1u);
  EXPECT_EQ(target->contacts[0], own);
  EXPECT_TRUE(second) << "a player target's touch is no hit for the projectile: it rests first";
}

// The handlers are called directly, without stepping the world, so each change in the counts
// belongs to the call just before it.
TEST_F(Seams, TheMonsterPaysAMoneyBlockWhileEnemiesAndKillerZonesTrampleIt) {
  StickmanDefender* monster = w.Monster();
  auto* block = Block<RecordingMoneyBlock>({3, 0, 0});
  monster->OnCollisionEnter(TouchOf(block->gameObject()));
  EXPECT_EQ(block->paid, 1);

  GameObject* enemyObject = GameObject::Create("Enemy");
  auto* enemy = enemyObject->AddComponent<StickmanEnemy>();
  enemy->TouchBegins(block->gameObject());
  EXPECT_EQ(block->trampled, 1);

  GameObject* zone = GameObject::Create("Killer");
  auto* killer = zone->AddComponent<KillerTrigger>();
  killer->OnTriggerEnter(block->GetComponent<Collider>());
  // The same block goes from 1 to 2, so the zone tramples on its own account, and paid stays at
  // the 1 from the monster.
  EXPECT_EQ(block->trampled, 2);
  EXPECT_EQ(block->paid, 1);

  // An enemy that is itself a money block is not trampled by another enemy or by a killer zone.
  auto* enemyBlock = enemyObject->AddComponent<RecordingMoneyBlock>();
  enemyObject->AddComponent<BoxCollider>();
  GameObject* other = GameObject::Create("OtherEnemy");
  other->AddComponent<StickmanEnemy>()->TouchBegins(enemyObject);
  killer->OnTriggerEnter(enemyObject->GetComponent<Collider>());
  // One check covers both calls above: a trample by the other enemy or by the zone would have
  // raised the count.
  EXPECT_EQ(enemyBlock->trampled, 0);
}

TEST_F(Seams, TheMonsterHandsTheStackPieceBelowATouchedObjectToItsBag) {
  StickmanDefender* monster = w.Monster();
  EXPECT_EQ(monster->GetStacksBag(), nullptr);
  // The field accepts a component of another kind; GetStacksBag gives null for it, just as it does
  // for an unset field.
  monster->stacksBag = monster->gameObject()->AddComponent<Animator>();  // a component that is no bag
  EXPECT_EQ(monster->GetStacksBag(), nullptr);

  auto* bag = monster->gameObject()->AddComponent<RecordingBag>();
  monster->stacksBag = bag;
  ASSERT_EQ(monster->GetStacksBag(), bag);
  GameObject* pile = GameObject::Create("Pile");
  // The pile has no piece below it yet, so the bag must stay empty.
  monster->CollectStacks(pile);
  EXPECT_TRUE(bag->added.empty());

  GameObject* piece = GameObject::Create("Piece", pile->transform());
  // The piece is inactive, so the search below the touched object has to include inactive
  // children.
  piece->SetActive(false);
  auto* stack = piece->AddComponent<StackController>();
  monster->CollectStacks(pile);
  ASSERT_EQ(bag->added.size(), 1u);
  EXPECT_EQ(bag->added[0], stack);
}

TEST_F(Seams, AStackPieceSwitchesOffItsCollider) {
  GameObject* piece = GameObject::Create("Piece");
  auto* stack = piece->AddComponent<StackController>();
  stack->DeactivateColliders();  // none set: nothing happens
  // The collider must be assigned to the field: DeactivateColliders works on stackCollider, and
  // switches it off without removing it.
  stack->stackCollider = piece->AddComponent<BoxCollider>();
  stack->DeactivateColliders();
  EXPECT_FALSE(stack->stackCollider->enabled());
}

}  // namespace
}  // namespace combat_test
