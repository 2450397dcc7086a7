// The level's player targets: every one under the level (inactive and derived kinds too) is collected when
// the level starts, and one that removes itself leaves the list alone for the others.
#include <gtest/gtest.h>

#include "game/common/PlayerTarget.h"
#include "game/flow/GameManager.h"
#include "game/flow/LevelView.h"
#include "tests/game/flow/FlowTestWorld.h"

namespace {

class Crate : public PlayerTarget {};

TEST(LevelViewTargets, CollectsEveryTargetUnderTheLevelAndATargetRemovesOnlyItself) {
  FlowTestWorld w;
  w.LoadGameScene();
  LevelView* level = GameManager::get()->currentLevel();
  ASSERT_TRUE(level);
  engine::GameObject* a = engine::GameObject::Create("TargetA", level->transform());
  auto* first = a->AddComponent<PlayerTarget>();
  engine::GameObject* b = engine::GameObject::Create("CrateB", a->transform());
  auto* crate = b->AddComponent<Crate>();
  engine::GameObject* c = engine::GameObject::Create("Hidden", level->transform());
  c->SetActive(false);
  auto* hidden = c->AddComponent<PlayerTarget>();
  engine::GameObject::Create("Elsewhere")->AddComponent<PlayerTarget>();  // not under the level
  w.rt->Step(0.02f);

  ASSERT_EQ(level->playerTargets.size(), 3u);
  EXPECT_EQ(level->playerTargets[0].get(), first);
  EXPECT_EQ(level->playerTargets[1].get(), crate);
  EXPECT_EQ(level->playerTargets[2].get(), hidden);

  crate->RemoveFromTargets();
  crate->RemoveFromTargets();  // a second time changes nothing
  ASSERT_EQ(level->playerTargets.size(), 2u);
  EXPECT_EQ(level->playerTargets[0].get(), first);
  EXPECT_EQ(level->playerTargets[1].get(), hidden);

  engine::Ref<engine::GameObject> ref(b);
  crate->DestroySelf();
  w.rt->Step(0.02f);
  EXPECT_FALSE(ref);
  EXPECT_TRUE(a->GetComponent<PlayerTarget>());
}

}  // namespace
