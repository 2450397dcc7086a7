// The tutorial mask: shown over its target and beating, hidden with its beat reset; and in the tower level,
// brought up beside CLIMB when the monster reaches the tower and taken away when it walks off.
#include <gtest/gtest.h>

#include "engine/content/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "game/base/PlayerTrigger.h"
#include "game/base/SnippingTowerController.h"
#include "game/ui/TutorialController.h"
#include "tests/support/HeadlessWorld.h"

namespace {

using engine::GameObject;
using engine::Vector3;

// Exercises the mask first alone in an empty scene, then wired into the tower level template. The
// first test calls the controller directly and reads its active state, position and scale. The
// second fires the tower's own callbacks and looks only at whether the mask follows, so it covers
// the wiring between trigger, tower and mask.
TEST(TutorialController, ShowsOverItsTargetBeatingAndHidesReset) {
  HeadlessWorld w;
  w.LoadEmptyScene("Mask");
  auto* mask = GameObject::Create("Mask")->AddComponent<TutorialController>();
  // Hidden beforehand, so the call with a null target can be seen to leave it hidden.
  mask->gameObject()->SetActive(false);
  GameObject* target = GameObject::Create("Target");
  target->transform()->setPosition({3, 4, 0});

  mask->SetTutorialMaskOn(nullptr);
  EXPECT_FALSE(mask->gameObject()->activeSelf()) << "no target, nothing shown";
  mask->SetTutorialMaskOn(target);
  EXPECT_TRUE(mask->gameObject()->activeSelf());
  EXPECT_EQ(mask->transform()->position(), Vector3(3, 4, 0));
  w.RunSeconds(TutorialController::kBeatSeconds * 0.5f, 1.f / 60.f);
  EXPECT_GT(mask->transform()->localScale().x, 1.01f) << "it beats while shown";
  mask->SetTutorialMask({5, 6, 0});  // asked again while shown: moves, the beat goes on
  EXPECT_EQ(mask->transform()->position(), Vector3(5, 6, 0));

  mask->HideTutorial();
  // The extra half second gives a beat that outlived the hiding time to move the scale away from
  // one.
  w.RunSeconds(0.5f, 1.f / 60.f);
  EXPECT_FALSE(mask->gameObject()->activeSelf());
  EXPECT_EQ(mask->transform()->localScale(), Vector3::one()) << "no beat left running";
}

TEST(TutorialController, TowerLevelPointsAtClimbWhileTheMonsterIsAtTheTower) {
  HeadlessWorld w;
  w.LoadEmptyScene("Tower");
  GameObject* level = engine::Instantiate(engine::Resources::LoadTemplate("levels/BaseTower"));
  ASSERT_NE(level, nullptr);
  level->SetActive(true);
  w.rt->Run(2);
  GameObject* mask = level->transform()->Find("TowerHud/ClimbMask")->gameObject();
  GameObject* climb = level->transform()->Find("TowerHud/Enter")->gameObject();
  auto* tower = level->GetComponentInChildren<SnippingTowerController>(true);
  ASSERT_NE(tower, nullptr);
  ASSERT_FALSE(mask->activeSelf());

  // The arrival callback is called directly, so no monster has to walk to the tower.
  tower->OnCharacterNearTower();
  w.rt->Run(2);
  EXPECT_TRUE(mask->activeInHierarchy());
  EXPECT_TRUE(climb->activeInHierarchy());
  EXPECT_EQ(mask->transform()->position(), climb->transform()->position());

  // Leaving goes through the exit event of the trigger on the tower's zone detector, which tests
  // that the tower listens to it.
  tower->zoneDetector->GetComponent<PlayerTrigger>()->OnSomeoneExit.Invoke();
  w.rt->Run(2);
  EXPECT_FALSE(mask->activeInHierarchy());
}

}  // namespace
