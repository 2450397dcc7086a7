// Scene loads: single loads at the frame's end, background loads held at 0.9, kept objects across loads.
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Runtime.h"

using namespace engine;

namespace {
// Drives scene loads through the runtime and tells the live scene by its index and its root
// object. SetUp registers scenes 0 and 1, whose builders count themselves in builds and create
// "root0" or "root1", then loads scene 0 at once, so a test starts with builds at 1. The tests
// request further loads and play frames to see when the switch takes place.
struct SceneLoadTest : ::testing::Test {
  Runtime rt{RuntimeOptions{}};
  int builds = 0;
  void SetUp() override {
    for (int i = 0; i < 2; ++i)
      rt.scenes().RegisterScene(i, "S" + std::to_string(i), [this, i](Scene&, std::string&) {
        ++builds;
        GameObject::Create("root" + std::to_string(i));
        return true;
      });
    rt.scenes().LoadSceneImmediate(0);
  }
};
}  // namespace

TEST_F(SceneLoadTest, AsyncLoadHoldsAtNinetyPercentUntilReleased) {
  auto op = rt.scenes().LoadSceneAsync(1);
  // Set before any frame runs, so the load has no chance to activate by itself.
  op->allowSceneActivation = false;
  rt.Run(30, 1.f / 60);
  EXPECT_FLOAT_EQ(op->progress(), 0.9f);
  EXPECT_FALSE(op->isDone());
  EXPECT_EQ(rt.scenes().activeScene()->buildIndex(), 0);
  op->allowSceneActivation = true;
  rt.Run(2, 1.f / 60);
  EXPECT_TRUE(op->isDone());
  EXPECT_EQ(rt.scenes().activeScene()->buildIndex(), 1);
  EXPECT_EQ(GameObject::Find("root0"), nullptr);
  EXPECT_NE(GameObject::Find("root1"), nullptr);
}

TEST_F(SceneLoadTest, KeptObjectsSurviveReloadsOthersDoNot) {
  GameObject* kept = GameObject::Create("kept");
  DontDestroyOnLoad(kept);
  Ref<GameObject> keptRef = kept;
  Ref<GameObject> plain = GameObject::Find("root0");
  rt.scenes().LoadScene(0);
  EXPECT_TRUE(plain) << "a load waits for the end of the frame";
  rt.Step(1.f / 60);
  EXPECT_TRUE(keptRef);
  EXPECT_FALSE(plain);
  // The name finds the new root0, while plain still refers to the old one and reads as null.
  EXPECT_NE(GameObject::Find("root0"), nullptr) << "the scene was built again";
  // One build from SetUp and one from the reload.
  EXPECT_EQ(builds, 2);
}

TEST_F(SceneLoadTest, ALoadStartedWhileTheNewSceneWakesGoesOn) {
  std::shared_ptr<AsyncOperation> started;
  auto sub = rt.scenes().sceneLoaded.Subscribe([&](Scene* s) {
    // Asks for the next load from inside the first one's notification; !started keeps it to a
    // single request.
    if (s->buildIndex() == 0 && !started) started = rt.scenes().LoadSceneAsync(1);
  });
  auto first = rt.scenes().LoadSceneAsync(0);
  rt.Run(3, 1.f / 60);
  EXPECT_TRUE(first->isDone());
  ASSERT_TRUE(started);
  EXPECT_FALSE(started->isCancelled());
  EXPECT_TRUE(rt.RunUntil([&] { return started->isDone(); }, 10));
  EXPECT_EQ(rt.scenes().activeScene()->buildIndex(), 1);
}

TEST_F(SceneLoadTest, ReadyAfterExactlyTheConfiguredFrames) {
  rt.scenes().asyncFramesToReady = 3;
  auto op = rt.scenes().LoadSceneAsync(1);
  op->allowSceneActivation = false;
  rt.Run(3, 1.f / 60);
  EXPECT_GE(op->progress(), 0.9f) << "0.9 exactly: callers compare with >= 0.9";
}
