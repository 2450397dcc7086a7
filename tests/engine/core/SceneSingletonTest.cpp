// A manager's static get: cached, found on first use, forgotten on destroy, and a missing one looked for once per
// scene load at most.
#include <gtest/gtest.h>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneSingleton.h"

using namespace engine;

namespace {
// Follows one SceneSingleton cache through misses, searches, registration and destruction. Manager
// registers itself in Awake only while registerSelf is true, but clears itself in OnDestroy either
// way. The test is one long sequence whose order matters, since what Get returns depends on the
// misses and scene loads before it.
class Manager : public Behaviour {
 public:
  static bool registerSelf;
  void Awake() override {
    if (registerSelf) SceneSingleton<Manager>::Set(this);
  }
  void OnDestroy() override { SceneSingleton<Manager>::Clear(this); }
};
bool Manager::registerSelf = true;

struct SceneSingletonTest : ::testing::Test {
  Runtime rt{RuntimeOptions{}};
  void SetUp() override {
    rt.scenes().RegisterScene(0, "S", [](Scene&, std::string&) { return true; });
    rt.scenes().LoadSceneImmediate(0);
  }
};
}  // namespace

TEST_F(SceneSingletonTest, FoundCachedForgottenAndLookedForOncePerSceneLoad) {
  // This miss is remembered, and is why the plain Get below still returns null once a Manager
  // exists.
  EXPECT_EQ(SceneSingleton<Manager>::Get(), nullptr);
  Manager::registerSelf = false;  // made without telling the cache: the miss stands until a scene loads
  auto* quiet = GameObject::Create("quiet")->AddComponent<Manager>();
  rt.Step(1.f / 60);
  EXPECT_EQ(SceneSingleton<Manager>::Get(), nullptr) << "frames alone do not search again";
  EXPECT_EQ(SceneSingleton<Manager>::Get(true), quiet) << "the search with inactive objects has its own miss";
  Destroy(quiet->gameObject());
  rt.Step(1.f / 60);
  EXPECT_EQ(SceneSingleton<Manager>::Get(), nullptr);

  rt.scenes().RegisterScene(1, "T", [](Scene&, std::string&) {
    GameObject::Create("built")->AddComponent<Manager>();
    return true;
  });
  // Shows the miss still standing just before the load, so finding the Manager afterwards is due
  // to the load. It was built with registerSelf false, so only a search can find it.
  EXPECT_EQ(SceneSingleton<Manager>::Get(), nullptr);
  rt.scenes().LoadSceneImmediate(1);
  Manager* built = SceneSingleton<Manager>::Get();
  ASSERT_NE(built, nullptr) << "a new scene searches again";
  EXPECT_EQ(built->gameObject()->name(), "built");

  // Must be set before AddComponent, because Awake runs inside that call and reads it.
  Manager::registerSelf = true;
  Destroy(built->gameObject());
  rt.Step(1.f / 60);
  EXPECT_EQ(SceneSingleton<Manager>::Get(), nullptr);
  auto* loud = GameObject::Create("loud")->AddComponent<Manager>();
  EXPECT_EQ(SceneSingleton<Manager>::Get(), loud) << "Set from Awake counts at once";
}
