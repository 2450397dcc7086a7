// Build plots taking pieces from the monster's bag, the manager that notices every plot complete, and walls
// that sink while enemies stand at them.
#include <gtest/gtest.h>

#include "game/base/BuildingsManager.h"
#include "game/base/DestructibleWallController.h"
#include "game/common/IWallAttacker.h"
#include "game/enemies/StickmanEnemy.h"
#include "tests/game/base/BaseWorld.h"

namespace base_test {
namespace {

struct Fill {
  StickmanDefender* monster;
  StacksBag* bag;
};

Fill Carrying(BaseWorld& w, Vector3 at, std::initializer_list<ResourceType> pieces) {
  StickmanDefender* monster = w.Monster(at);
  StacksBag* bag = w.Bag(monster);
  w.Steps(1);
  for (ResourceType t : pieces) bag->AddStack(w.Piece(t));
  return {monster, bag};
}

TEST(Building, APlotTakesWhatItNeedsOnePieceEveryHalfSecondAndCompletesOnce) {
  BaseWorld w;
  using RT = ResourceType;
  // Bottom to top: the bag gives its pieces of the plot's kind last-in-first-out; the dark one stays.
  Fill f = Carrying(w, {30, 0, 30}, {RT::NORMAL, RT::NORMAL, RT::DARK, RT::NORMAL, RT::NORMAL, RT::NORMAL});
  std::vector<Ref<StackController>> normals;
  for (const StackUnit& u : f.bag->stacksList)
    if (u.stackController->resourceType == RT::NORMAL) normals.emplace_back(u.stackController);
  BuildArea* plot = w.Plot({0, 0.5f, 0}, 3);
  w.Steps(1);
  EXPECT_EQ(w.Shown(plot), "3");
  EXPECT_EQ(w.Counted(), "5");
  int met = 0;
  auto sub = plot->OnRequirementsMet.Subscribe([&] { ++met; });
  std::vector<std::string> shown;
  auto note = [&] {
    if (shown.empty() || shown.back() != w.Shown(plot)) shown.push_back(w.Shown(plot));
  };

  f.monster->transform()->setPosition({0, 0, 0});
  w.Steps(5);
  EXPECT_EQ(plot->requirementsFilled, 1) << "the first piece leaves as the monster steps in";
  for (int i = 0; i < 150; ++i) {
    w.Steps(1);
    note();
  }
  EXPECT_EQ(shown, (std::vector<std::string>{"3", "2", "1", "0"}));
  EXPECT_EQ(met, 1);
  EXPECT_EQ(plot->requirementsFilled, 3) << "never past the need";
  EXPECT_EQ(f.bag->GetCurrentStacks(RT::NORMAL), 2);
  EXPECT_EQ(f.bag->GetCurrentStacks(RT::DARK), 1) << "the other kind stays in the bag";
  EXPECT_EQ(w.Counted(), "2");
  EXPECT_TRUE(normals[0] && normals[1]) << "the bottom pieces stay";
  EXPECT_FALSE(normals[2] || normals[3] || normals[4]) << "the top three went into the building";
  EXPECT_EQ(plot->buildOrigin->childCount(), 1 + 3) << "the marker and a block per piece";
}

TEST(Building, ThePlotCounterBouncesFromAboveItsOwnScaleAndSettlesOnIt) {
  // A unit counter starts at about 1.43; a world-space one scaled 0.01 in proportion, never mirrored.
  const float scales[] = {1.f, 0.01f};
  for (float scale : scales) {
    SCOPED_TRACE(scale);
    BaseWorld w;
    BuildArea* plot = w.Plot({0, 0.5f, 0}, 3);
    Transform* display = plot->buildDisplay->transform();
    display->setLocalScale(Vector3::one() * scale);
    w.Steps(1);
    plot->UpdateBuildDisplay(2);
    const Vector3 start = display->localScale();
    EXPECT_NEAR(start.x, scale * (std::sqrt(3.f) - plot->bouncingStartScaleDisminuition), scale * 1e-3f);
    float smallest = start.x;
    for (int i = 0; i < 30; ++i) {
      w.Steps(1);
      smallest = std::min({smallest, display->localScale().x, display->localScale().y, display->localScale().z});
    }
    EXPECT_GT(smallest, 0.f) << "never mirrored on the way";
    EXPECT_EQ(display->localScale(), Vector3::one() * scale);
    EXPECT_EQ(w.Shown(plot), "2");
  }
}

TEST(Building, TheManagerRaisesOnceWhenEveryPlotIsComplete) {
  BaseWorld w;
  BuildArea* a = w.Plot({0, 0.5f, 0}, 1);
  BuildArea* b = w.Plot({10, 0.5f, 0}, 1);
  GameObject* m = GameObject::Create("Buildings");
  auto* manager = m->AddComponent<BuildingsManager>();
  int all = 0;
  auto sub = manager->OnAllBuildingsFinished.Subscribe([&] { ++all; });
  w.Steps(2);
  ASSERT_EQ(manager->buildings.size(), 2u);
  a->OnRequirementsMet.Invoke();
  EXPECT_EQ(all, 0);
  b->OnRequirementsMet.Invoke();
  EXPECT_EQ(all, 1);
  manager->OnSomeBuildingFinished();
  EXPECT_EQ(all, 1);
}

// An attacker that stays listed until it says it is gone.
class Attacker : public Behaviour, public IWallAttacker {
 public:
  bool gone = false;
  bool IsWallAttackerDeath() override { return gone; }
  void AttackWall() override {}
  void ContinueMovement() override {}
};

TEST(Walls, OneAttackerForThreeAndAHalfSecondsSinksTheWallThreeSteps) {
  BaseWorld w;
  GameObject* wall = BaseWorld::Zone("Wall", {0, 1, 0}, {4, 2, 2});
  auto* controller = wall->AddComponent<DestructibleWallController>();
  int steps = 0;
  auto sub = controller->OnWallDestrution.Subscribe([&] { ++steps; });
  GameObject* enemy = BaseWorld::Zone("Enemy", {20, 1, 0}, {0.5f, 0.5f, 0.5f});
  auto* attacker = enemy->AddComponent<Attacker>();
  attacker->gone = true;
  w.Steps(1);
  controller->OnTriggerEnter(enemy->GetComponent<Collider>());
  controller->OnTriggerEnter(enemy->GetComponent<Collider>());
  EXPECT_EQ(controller->attackerCount(), 1);
  w.Seconds(3.5f);
  w.Seconds(0.4f);  // the last step's tween
  EXPECT_EQ(steps, 3);
  EXPECT_NEAR(wall->transform()->position().y, 1.f - 3 * 0.1f, 1e-3f);

  // A leave drops every attacker that is gone; the counter keeps what it had.
  controller->OnTriggerExit(wall->GetComponent<Collider>());
  EXPECT_FALSE(controller->AreEnemiesOnRange());
  const float kept = controller->destructionCounter;
  w.Seconds(2.f);
  EXPECT_EQ(steps, 3);
  EXPECT_FLOAT_EQ(controller->destructionCounter, kept);
}

// Two raiders at the wall, one of them leaving (or dying in the zone, which ends its touch too): the one still
// standing there keeps the wall sinking. A dead one is dropped at the next leave.
TEST(Walls, AnEnemyStillInTheZoneKeepsSinkingItWhenAnotherLeaves) {
  BaseWorld w;
  GameObject* wall = BaseWorld::Zone("Wall", {0, 1, 0}, {4, 2, 2});
  auto* controller = wall->AddComponent<DestructibleWallController>();
  int steps = 0;
  auto sub = controller->OnWallDestrution.Subscribe([&] { ++steps; });
  GameObject* staying = BaseWorld::Zone("Staying", {20, 1, 0}, {0.5f, 0.5f, 0.5f});
  auto* stayer = staying->AddComponent<StickmanEnemy>();
  GameObject* leaving = BaseWorld::Zone("Leaving", {22, 1, 0}, {0.5f, 0.5f, 0.5f});
  leaving->AddComponent<StickmanEnemy>();
  w.Steps(1);
  controller->OnTriggerEnter(staying->GetComponent<Collider>());
  controller->OnTriggerEnter(leaving->GetComponent<Collider>());
  controller->OnTriggerExit(leaving->GetComponent<Collider>());
  EXPECT_EQ(controller->attackerCount(), 1);
  w.Seconds(2.5f);
  EXPECT_EQ(steps, 2);

  stayer->isDead = true;
  controller->OnTriggerExit(leaving->GetComponent<Collider>());
  EXPECT_FALSE(controller->AreEnemiesOnRange());
}

}  // namespace
}  // namespace base_test
