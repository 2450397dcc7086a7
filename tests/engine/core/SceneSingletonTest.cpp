// A manager's static get: cached, found on first use, forgotten on destroy, and a missing one looked for once a
// frame at most.
#include <gtest/gtest.h>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneSingleton.h"

using namespace engine;

namespace {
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

TEST_F(SceneSingletonTest, FoundCachedForgottenAndLookedForOnceAFrame) {
  EXPECT_EQ(SceneSingleton<Manager>::Get(), nullptr);
  Manager::registerSelf = false;  // made without telling the cache: the miss of this frame stands
  auto* quiet = GameObject::Create("quiet")->AddComponent<Manager>();
  EXPECT_EQ(SceneSingleton<Manager>::Get(), nullptr);
  rt.Step(1.f / 60);
  EXPECT_EQ(SceneSingleton<Manager>::Get(), quiet) << "a new frame searches again";
  Destroy(quiet->gameObject());
  rt.Step(1.f / 60);
  EXPECT_EQ(SceneSingleton<Manager>::Get(), nullptr);
  Manager::registerSelf = true;
  auto* loud = GameObject::Create("loud")->AddComponent<Manager>();
  EXPECT_EQ(SceneSingleton<Manager>::Get(), loud) << "Set from Awake counts at once";
}
