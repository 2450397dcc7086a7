// Routine waits against game time, real time and the time scale; stopping with the owner; exceptions.
#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"

using namespace engine;

namespace {
class Waiter : public Behaviour {
 public:
  std::vector<std::string> marks;
  Routine GameWait(float s) {
    co_await Wait::Seconds(s);
    marks.push_back("game");
  }
  Routine RealWait(float s) {
    co_await Wait::RealSeconds(s);
    marks.push_back("real");
  }
  Routine Frames() {
    marks.push_back("f0");
    co_await Wait::NextFrame();
    marks.push_back("f1");
    co_await Child();
    marks.push_back("after-child");
  }
  Routine Child() {
    co_await Wait::Until([this] { return ready; });
    marks.push_back("child");
  }
  bool ready = false;
};

struct RoutineTest : ::testing::Test {
  Runtime rt{RuntimeOptions{}};
  Waiter* w = nullptr;
  void SetUp() override {
    rt.scenes().RegisterScene(0, "Empty", [](Scene&, std::string&) { return true; });
    rt.scenes().LoadSceneImmediate(0);
    w = GameObject::Create("w")->AddComponent<Waiter>();
  }
};
}  // namespace

TEST_F(RoutineTest, GameTimeStopsAtTimeScaleZeroRealTimeDoesNot) {
  w->StartRoutine(w->GameWait(0.5f));
  w->StartRoutine(w->RealWait(0.5f));
  Time::setTimeScale(0.f);
  rt.Run(60, 1.f / 60);
  EXPECT_EQ(w->marks, std::vector<std::string>{"real"});
  Time::setTimeScale(2.f);
  rt.Run(14, 1.f / 60);  // 0.467 s of game time
  EXPECT_EQ(w->marks.size(), 1u);
  rt.Run(2, 1.f / 60);
  EXPECT_EQ(w->marks, (std::vector<std::string>{"real", "game"}));
}

TEST_F(RoutineTest, RunsToTheFirstWaitAtOnceThenFrameByFrameAndThroughChildren) {
  w->StartRoutine(w->Frames());
  EXPECT_EQ(w->marks, std::vector<std::string>{"f0"});
  rt.Step(1.f / 60);
  EXPECT_EQ(w->marks.back(), "f1");
  rt.Run(3, 1.f / 60);
  EXPECT_EQ(w->marks.back(), "f1") << "the child waits for its condition";
  w->ready = true;
  rt.Run(2, 1.f / 60);
  EXPECT_EQ(w->marks, (std::vector<std::string>{"f0", "f1", "child", "after-child"}));
}

TEST_F(RoutineTest, StopsWhenTheOwnerIsDisabledOrDestroyed) {
  w->StartRoutine(w->GameWait(0.1f));
  w->setEnabled(false);
  w->setEnabled(true);
  rt.Run(20, 1.f / 60);
  EXPECT_TRUE(w->marks.empty()) << "disabling stops the owner's routines";
  w->StartRoutine(w->GameWait(0.1f));
  Destroy(w->gameObject());
  rt.Run(20, 1.f / 60);  // would crash or write to freed memory under the sanitizers if it resumed
  SUCCEED();
}

namespace {
class SelfStopper : public Behaviour {
 public:
  int after = 0;
  Routine HideMyself() {
    co_await Wait::NextFrame();
    gameObject()->SetActive(false);  // stops this very routine while it runs
    ++after;                         // still runs: the routine ends at its next wait
    co_await Wait::NextFrame();
    ++after;
  }
};
}  // namespace

TEST_F(RoutineTest, ARoutineThatDeactivatesItsOwnObjectEndsAtItsNextWait) {
  auto* s = GameObject::Create("s")->AddComponent<SelfStopper>();
  s->StartRoutine(s->HideMyself());
  rt.Run(5, 1.f / 60);
  EXPECT_EQ(s->after, 1);
  EXPECT_EQ(rt.routines().runningCount(), 0u);
}

namespace {
class Thrower : public Behaviour {
 public:
  Routine Throw(bool later) {
    if (later) co_await Wait::NextFrame();
    throw std::runtime_error("boom");
  }
  Routine ThroughChild() { co_await Throw(true); }
};
}  // namespace

// An exception that escapes a routine is a fault: the log names the routine's owner, then the program stops,
// whether it throws at its start, on a later frame or inside a child routine.
TEST(RoutineFailureDeathTest, AnEscapingExceptionNamesTheOwnerThenStops) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  const char* expected = "Exception in a routine of \"Rock\" \\(.*Thrower\\): boom; stopping";
  for (int how = 0; how < 3; ++how) {
    SCOPED_TRACE(how);
    EXPECT_DEATH(
        {
          Runtime rt{RuntimeOptions{}};
          rt.log().echoToStderr = false;  // the report reaches stderr anyway
          rt.scenes().RegisterScene(0, "Empty", [](Scene&, std::string&) { return true; });
          rt.scenes().LoadSceneImmediate(0);
          auto* t = GameObject::Create("Rock")->AddComponent<Thrower>();
          t->StartRoutine(how == 2 ? t->ThroughChild() : t->Throw(how == 1));
          rt.Run(3, 1.f / 60);
        },
        expected);
  }
}
