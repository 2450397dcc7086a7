// Refs in debug builds: `->` and `*` on a destroyed or null target stop the program naming the type.
#include <gtest/gtest.h>

#include <functional>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Runtime.h"

using namespace engine;

namespace {
// Checks that a Ref whose target is destroyed, or was never set, ends the program with a message
// naming the type. InEmptyScene builds a runtime with an empty scene and passes it to the body,
// which does the faulty dereference inside EXPECT_DEATH, so a child process dies and the test goes
// on.
class Marker : public Behaviour {
 public:
  int value = 7;
};

// With NDEBUG defined the callers below are compiled out, and the attribute keeps the compiler
// from warning about an unused function.
[[maybe_unused]] void InEmptyScene(const std::function<void(Runtime&)>& body) {
  Runtime rt{RuntimeOptions{}};
  rt.log().echoToStderr = false;
  rt.scenes().RegisterScene(0, "Empty", [](Scene&, std::string&) { return true; });
  rt.scenes().LoadSceneImmediate(0);
  body(rt);
}
}  // namespace

TEST(RefDeathTest, DereferencingADeadOrNullRefNamesTheTypeInDebugBuilds) {
#ifdef NDEBUG
  GTEST_SKIP() << "the check is compiled into debug builds only";
#else
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_DEATH(InEmptyScene([](Runtime& rt) {
                 Ref<Marker> m = GameObject::Create("m")->AddComponent<Marker>();
                 EXPECT_EQ(m->value, 7);  // alive: reads through
                 Object::Destroy(m->gameObject());
                 // Destroy waits for the frame's end, so without this step the target would still
                 // be alive.
                 rt.Step(1.f / 60);
                 [[maybe_unused]] int v = m->value;
               }),
               "Ref<.*Marker> dereferenced after its target was destroyed");
  EXPECT_DEATH(InEmptyScene([](Runtime&) {
                 Ref<GameObject> none;
                 [[maybe_unused]] GameObject& g = *none;
               }),
               "Ref<engine::GameObject> dereferenced while null");
#endif
}
