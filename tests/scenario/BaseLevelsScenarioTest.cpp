// Base levels in play. Level 22 as the autopilot plays it: the bag fills at the piles with the HUD counter
// following it, empties into the wall plot, which completes, and the raid sinks the wall while it stands at it.
// The sniping tower and the smart cannon: Level 24 as the autopilot plays it through touches: near the
// tower it taps the climb button, the view goes to the tower's camera with the crosshair shown and the
// joystick gone, its finger drags the crosshair onto enemies and the tower's bullets hit them, and the leave
// button gives the play camera, the joystick and the bag back. On a navigation floor, a shipped smart cannon
// shoots a walker dead and the next walkers' touches destroy it.
#include <gtest/gtest.h>

#include <map>

#include "engine/camera/CameraBrain.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/content/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/nav/NavMeshAgent.h"
#include "game/base/BuildArea.h"
#include "game/base/DestructibleWallController.h"
#include "game/base/SmartCannonController.h"
#include "game/base/StacksBag.h"
#include "game/ui/ResourcesDisplay.h"
#include "game/base/SnippingBulletController.h"
#include "game/base/SnippingTowerController.h"
#include "game/combat/CharacterManager.h"
#include "game/combat/StickmanDefender.h"
#include "game/combat/ZelvoJoystick.h"
#include "game/enemies/EnemyController.h"
#include "game/enemies/StickmanEnemy.h"
#include "game/flow/GameManager.h"
#include "game/ui/ShooterCrosshair.h"
#include "tests/game/enemies/EnemyWorld.h"
#include "tests/scenario/AutoplayRun.h"

namespace {

using engine::GameObject;
using engine::Vector3;

std::string LiveCamera() {
  auto* brain = GameObject::FindObjectOfType<engine::CameraBrain>();
  engine::VirtualCamera* live = brain ? brain->activeVirtualCamera() : nullptr;
  return live ? live->gameObject()->name() : "";
}

bool JoystickShown() {
  auto* js = GameObject::FindObjectOfType<ZelvoJoystick>(true);
  return js && js->gameObject()->activeInHierarchy();
}

TEST(BaseScenario, GatheredPiecesFillTheBagAndTheCounterThenCompleteTheWallThatTheRaidSinks) {
  AutoplayRun run(1, 1, {}, 22);
  int mostCarried = 0, mismatches = 0, framesCounted = 0;
  bool completed = false, bagEmptiedIntoPlot = false;
  float wallTop = 1e9f, wallLowest = 1e9f;
  std::vector<int> needs;
  run.PlayUntil(
      [&] {
        CharacterManager* cm = CharacterManager::get();
        StickmanDefender* monster = cm ? cm->currentGroundDefender.get() : nullptr;
        auto* bag = monster && cm->state().sent ? monster->GetComponentInChildren<StacksBag>() : nullptr;
        auto* plot = GameObject::FindObjectOfType<BuildArea>();
        auto* counter = GameObject::FindObjectOfType<ResourcesDisplay>();
        auto* wall = GameObject::FindObjectOfType<DestructibleWallController>();
        if (!bag || !plot || !counter || !wall) return false;
        const int carried = static_cast<int>(bag->stacksList.size());
        mostCarried = std::max(mostCarried, carried);
        ++framesCounted;
        mismatches += counter->currentResource() != carried;
        if (needs.empty() || needs.back() != plot->requirementsFilled) needs.push_back(plot->requirementsFilled);
        if (plot->IsRequirementsFilled() && !completed) {
          completed = true;
          bagEmptiedIntoPlot = carried < mostCarried;
          wallTop = wall->transform()->localPosition().y;
        }
        if (completed) wallLowest = std::min(wallLowest, wall->transform()->localPosition().y);
        return false;
      },
      60 * 60 * 4);
  ASSERT_EQ(run.pilot->levels().size(), 1u);
  EXPECT_EQ(run.pilot->levels()[0].result, "win");
  EXPECT_GE(mostCarried, 3) << "pieces piled up in the bag";
  // The counter shows the bag a frame late at most (it hears of each piece as it lands).
  EXPECT_LE(mismatches, framesCounted / 50);
  ASSERT_TRUE(completed) << "the plot took " << (needs.empty() ? 0 : needs.back());
  EXPECT_TRUE(bagEmptiedIntoPlot);
  for (size_t i = 1; i < needs.size(); ++i) EXPECT_EQ(needs[i], needs[i - 1] + 1) << "one piece at a time";
  EXPECT_LT(wallLowest, wallTop - 0.05f) << "the raid sank the wall";
}

TEST(BaseTowerScenario, ClimbingSwitchesToTheTowerViewWhereTheDraggedCrosshairGuidesHitsAndLeavingRestoresPlay) {
  AutoplayRun run(1, 1, {}, 24);
  struct Seen {
    int framesUp = 0, towerView = 0, crosshairShown = 0, joystickHidden = 0, bagHidden = 0;
    int hitsUp = 0;  // an enemy lost health with a tower bullet beside it
    bool playViewBefore = false;
    int descents = 0, playViewAfter = 0, crosshairHiddenAfter = 0, joystickAfter = 0;
  } seen;
  std::map<const StickmanEnemy*, float> health;
  bool wasUp = false;
  int sinceDown = -1;
  run.PlayUntil(
      [&] {
        auto* tower = GameObject::FindObjectOfType<SnippingTowerController>();
        ShooterCrosshair* crosshair = ShooterCrosshair::get();
        if (!tower || !crosshair) return false;
        // Up there and settled: the descent keeps firing until it is done, but the view already left.
        const bool up = tower->onTower() && !tower->characterTransitioning;
        if (!up && !wasUp && seen.framesUp == 0 && LiveCamera() == "PlaygroundCamera") seen.playViewBefore = true;
        if (up) {
          ++seen.framesUp;
          seen.towerView += LiveCamera() == "SnipingCamera";
          seen.crosshairShown += crosshair->visible();
          seen.joystickHidden += !JoystickShown();
          seen.bagHidden += tower->stacksBag && !tower->stacksBag->activeSelf();
          for (StickmanEnemy* e : EnemyController::get()->LiveEnemies()) {
            auto it = health.find(e);
            if (it != health.end() && e->health < it->second)
              for (auto* b : GameObject::FindObjectsOfType<SnippingBulletController>())
                if ((b->transform()->position() - e->transform()->position()).magnitude() < 1.5f) {
                  ++seen.hitsUp;
                  break;
                }
            health[e] = e->health;
          }
        }
        if (wasUp && !up) sinceDown = 0;
        // Checked once the descent has finished (the tower's 0.3 s and a frame).
        if (sinceDown >= 0 && ++sinceDown == 40 && !tower->onTower()) {
          ++seen.descents;
          seen.playViewAfter += LiveCamera() == "PlaygroundCamera";
          seen.crosshairHiddenAfter += !crosshair->visible();
          seen.joystickAfter += JoystickShown();
          sinceDown = -1;
        }
        wasUp = up;
        return false;
      },
      60 * 60 * 4);
  ASSERT_EQ(run.pilot->levels().size(), 1u);
  EXPECT_EQ(run.pilot->levels()[0].result, "win");
  EXPECT_TRUE(seen.playViewBefore);
  ASSERT_GT(seen.framesUp, 60) << "the autopilot climbed the tower";
  // The blend and the first frame up aside, the view is the tower's every frame up there.
  EXPECT_GE(seen.towerView, seen.framesUp - 2);
  EXPECT_EQ(seen.crosshairShown, seen.framesUp);
  EXPECT_EQ(seen.joystickHidden, seen.framesUp);
  EXPECT_EQ(seen.bagHidden, seen.framesUp);
  EXPECT_GE(seen.hitsUp, 3) << "the tower's bullets hit what the crosshair was dragged onto";
  ASSERT_GE(seen.descents, 1) << "it came down between the waves";
  EXPECT_EQ(seen.playViewAfter, seen.descents);
  EXPECT_EQ(seen.crosshairHiddenAfter, seen.descents);
  EXPECT_EQ(seen.joystickAfter, seen.descents);
}

TEST(BaseTowerScenario, ASmartCannonShootsAWalkerDeadAndTheNextWalkersTouchesDestroyIt) {
  using namespace enemytest;
  // Waves that never start: no death ends this level (and kills every walker with it).
  EnemyWorld w({.waveTimes = {600}, .monster = true, .monsterAt = {0, 0, -22}, .monsterHealth = 1e6f});
  // The monster stands still and out of reach: the cannon alone fights.
  w.monster->attackRange = 0.f;
  GameObject* cannonGo = engine::Instantiate(engine::Resources::LoadTemplate("prefabs/base/SmartCannon"),
                                             Vector3(0, 0, 0), engine::Quaternion::identity());
  cannonGo->SetActive(true);
  auto* cannon = cannonGo->GetComponentInChildren<SmartCannonController>();
  ASSERT_NE(cannon, nullptr);
  int shots = 0, deaths = 0;
  auto s1 = cannon->OnCannonShoot.Subscribe([&] { ++shots; });
  auto s2 = cannon->OnCannonDie.Subscribe([&] { ++deaths; });
  w.RunSeconds(0.5f);

  // One slow walker ahead, in range, whose touch does no harm: the cannon turns to it and shoots it dead.
  StickmanEnemy* first = w.MakeEnemy({0, 0, 8.5f}, 3.f);
  first->attack = 0.f;
  first->GetComponent<engine::NavMeshAgent>()->speed = 1.5f;
  engine::Ref<StickmanEnemy> firstRef(first);
  ASSERT_TRUE(w.RunUntil([&] { return !firstRef || firstRef->isDead; }, 20.f)) << "the cannon killed it";
  EXPECT_GE(shots, 3);
  EXPECT_FLOAT_EQ(cannon->health, 9.f) << "untouched so far";
  const Vector3 facing = cannon->transform()->forward();
  EXPECT_GT(facing.z, 0.9f) << "turned towards where the walker came from";

  // Tough walkers march through it to the monster, one after the other: each touch takes its attack off,
  // until it dies, once.
  for (int i = 0; i < 5 && !cannon->dead(); ++i) {
    engine::Ref<StickmanEnemy> walker(w.MakeEnemy({0.1f * static_cast<float>(i % 2), 0, 3.f}, 1e5f));
    walker->attack = 3.f;
    w.RunUntil([&] { return !walker || walker->transform()->position().z < -2.f; }, 10.f);
  }
  ASSERT_TRUE(cannon->dead()) << "health left " << cannon->health;
  EXPECT_EQ(deaths, 1);
  w.RunSeconds(0.5f);
  EXPECT_FALSE(cannon->gameObject()->activeInHierarchy()) << "the turret is gone";
  EXPECT_TRUE(cannonGo->transform()->Find("Wreck")->gameObject()->activeSelf());
  const int shotsAtDeath = shots;
  w.RunSeconds(3.f);
  EXPECT_EQ(shots, shotsAtDeath) << "a dead cannon fires no more";
  EXPECT_EQ(deaths, 1);
}

}  // namespace
