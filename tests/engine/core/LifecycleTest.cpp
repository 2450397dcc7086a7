// The runtime's calls to behaviours, recorded in order: lifecycle, activation cascades, destroys mid-walk, Refs.
#include <gtest/gtest.h>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Runtime.h"

using namespace engine;

namespace {
// Checks the order in which the runtime calls behaviours by having them write to one shared list.
// Each Recorder callback adds an "id:Call" entry through gLog, which SetUp points at the fixture's
// log. Make puts a Recorder on a new object in the loaded empty scene, rt.Step or rt.Run plays
// frames, and the tests compare the list with what they expect. Clearing the log partway through a
// test limits the next check to what happens afterwards.
std::vector<std::string>* gLog = nullptr;

class Recorder : public Behaviour {
 public:
  std::string id;
  std::function<void(Recorder&)> onUpdate;
  void Note(const char* what) {
    // With no log attached the call is dropped, so a Recorder may still be called after the
    // fixture has let go of gLog.
    if (gLog) gLog->push_back(id + ":" + what);
  }
  void Awake() override { Note("Awake"); }
  void OnEnable() override { Note("OnEnable"); }
  void Start() override { Note("Start"); }
  void FixedUpdate() override { Note("FixedUpdate"); }
  void Update() override {
    Note("Update");
    if (onUpdate) onUpdate(*this);
  }
  void LateUpdate() override { Note("LateUpdate"); }
  void OnDisable() override { Note("OnDisable"); }
  void OnDestroy() override { Note("OnDestroy"); }
};

class LifecycleTest : public ::testing::Test {
 protected:
  std::vector<std::string> log;
  Runtime rt{RuntimeOptions{}};
  // A destructor's body runs before its members go, so gLog is already null while rt is torn down
  // and late callbacks record nothing.
  ~LifecycleTest() override { gLog = nullptr; }
  void SetUp() override {
    gLog = &log;
    rt.scenes().RegisterScene(0, "Empty", [](Scene&, std::string&) { return true; });
    rt.scenes().LoadSceneImmediate(0);
  }
  Recorder* Make(const std::string& id, Transform* parent = nullptr) {
    auto* r = GameObject::Create(id, parent)->AddComponent<Recorder>();
    r->id = id;
    return r;
  }
  // Entries of the log that start with a prefix, in order.
  std::vector<std::string> Only(const std::string& suffix) {
    std::vector<std::string> out;
    // Compares the end of each entry: ":Start" picks "a:Start" and passes over "a:Update". The
    // size is tested first because the unsigned subtraction would wrap for an entry shorter than
    // the suffix.
    for (auto& e : log)
      if (e.size() >= suffix.size() && e.compare(e.size() - suffix.size(), suffix.size(), suffix) == 0)
        out.push_back(e);
    return out;
  }
};
}  // namespace

TEST_F(LifecycleTest, FirstFrameRunsStartThenFixedUpdateUpdateLateUpdate) {
  Recorder* a = Make("a");
  log.clear();  // Awake/OnEnable come from AddComponent itself; the id is set after it
  rt.Step(0.02f);
  std::vector<std::string> expected{"a:Start", "a:FixedUpdate", "a:Update", "a:LateUpdate"};
  EXPECT_EQ(log, expected);
  log.clear();
  a->setEnabled(false);
  a->setEnabled(true);
  Destroy(a->gameObject());
  EXPECT_EQ(log, (std::vector<std::string>{"a:OnDisable", "a:OnEnable"})) << "destroy waits for the frame's end";
  // A step of zero length still reaches the frame's end, which is where the pending destroy is
  // carried out.
  rt.Step(0.f);
  EXPECT_EQ(log.back(), "a:OnDestroy");
  // The log was last cleared before the disable and enable, so this covers both the re-enabling
  // and the final frame.
  EXPECT_EQ(Only(":Start").size(), 0u) << "Start runs once";
}

TEST_F(LifecycleTest, ActivationCascadesThroughChildrenAndWakesLateObjectsOnce) {
  Recorder* parent = Make("p");
  parent->gameObject()->SetActive(false);
  GameObject* child = GameObject::Create("c", parent->transform());
  log.clear();
  auto* c = child->AddComponent<Recorder>();
  // Set before the parent is activated, so the delayed Awake is logged as "c:Awake" and not with
  // an empty id.
  c->id = "c";
  EXPECT_TRUE(log.empty()) << "a component on an inactive object does not wake";
  parent->gameObject()->SetActive(true);
  EXPECT_EQ(log, (std::vector<std::string>{"p:OnEnable", "c:Awake", "c:OnEnable"}));
  log.clear();
  parent->gameObject()->SetActive(false);
  EXPECT_EQ(log, (std::vector<std::string>{"p:OnDisable", "c:OnDisable"}));
  EXPECT_FALSE(child->activeInHierarchy());
  EXPECT_TRUE(child->activeSelf());
  log.clear();
  rt.Step(1.f / 60);
  EXPECT_TRUE(log.empty()) << "inactive behaviours get no calls";
}

TEST_F(LifecycleTest, DestroyDuringUpdateSkipsTheVictimAndRefsGoNullTogether) {
  Recorder* killer = Make("killer");
  Recorder* victim = Make("victim");
  Recorder* child = Make("child", victim->transform());
  Ref<Recorder> victimRef = victim;
  Ref<GameObject> childObj = child->gameObject();
  killer->onUpdate = [&](Recorder&) {
    // The killer updates again in the second frame, when the victim is gone; the test of the Ref
    // keeps it from being dereferenced then.
    if (victimRef) Destroy(victimRef->gameObject());
  };
  rt.Step(1.f / 60);  // starts everything; the victim dies at this frame's end
  EXPECT_FALSE(victimRef);
  EXPECT_FALSE(childObj) << "children go with their parent";
  log.clear();
  rt.Step(1.f / 60);
  EXPECT_TRUE(Only("victim:Update").empty());
}

TEST_F(LifecycleTest, BehavioursAddedDuringUpdateJoinTheNextFrame) {
  Recorder* spawner = Make("s");
  Recorder* spawned = nullptr;
  spawner->onUpdate = [&](Recorder&) {
    // Spawns once only; without the condition the second frame would add another "n" and blur the
    // counts below.
    if (!spawned) spawned = Make("n");
  };
  rt.Step(1.f / 60);
  EXPECT_TRUE(Only("n:Update").empty());
  rt.Step(1.f / 60);
  EXPECT_EQ(Only("n:Start").size(), 1u);
  EXPECT_EQ(Only("n:Update").size(), 1u);
}

TEST_F(LifecycleTest, DelayedDestroyWaitsForGameTime) {
  Recorder* r = Make("r");
  Ref<Recorder> ref = r;
  Destroy(r->gameObject(), 0.5f);
  rt.Run(20, 0.02f);  // 0.4 s
  EXPECT_TRUE(ref);
  // Ten more steps bring the total to 0.6 s, past the 0.5 s delay.
  rt.Run(10, 0.02f);
  EXPECT_FALSE(ref);
}
