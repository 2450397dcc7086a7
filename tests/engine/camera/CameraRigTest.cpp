/*
 * Steps a headless Runtime by hand and checks what the CameraBrain writes to its own transform and
 * to the Camera beside it: which VirtualCamera is chosen, how a change of choice blends, and how
 * following, aiming and noise move the view. The fixture gives every rig test a fresh runtime with
 * one brain, and the tests add virtual cameras to it. A change to a camera or to the blend shows
 * up only after the next step, so the tests write, step, then read. The last test reads the same
 * components from JSON and checks their fields without stepping.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/camera/CameraBrain.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/content/ContentLoader.h"
#include "engine/content/ReadContext.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/render/Camera.h"

using namespace engine;

namespace {

constexpr float kDt = 1.f / 60.f;

struct RigTest : ::testing::Test {
  Runtime rt{RuntimeOptions{.headless = true, .seed = 1}};
  CameraBrain* brain = nullptr;
  Camera* cam = nullptr;

  void SetUp() override {
    GameObject* go = GameObject::Create("Main Camera");
    cam = go->AddComponent<Camera>();
    brain = go->AddComponent<CameraBrain>();
    // A cut of 0 s shows a change of priority in full after one step. Tests of blends replace this
    // value after their first step.
    brain->defaultBlend = {CameraBlendDefinition::Style::Cut, 0.f};
  }
  VirtualCamera* Vcam(const char* name, Vector3 pos, int priority, float fov = 60.f) {
    GameObject* go = GameObject::Create(name);
    go->transform()->setPosition(pos);
    auto* v = go->AddComponent<VirtualCamera>();
    v->priority = priority;
    v->fieldOfView = fov;
    return v;
  }
  // Taken from the brain's transform, not from a virtual camera, so blending and noise are
  // included.
  Vector3 shown() const { return brain->transform()->position(); }
};

TEST_F(RigTest, TheHighestPriorityIsShownAndTiesGoToTheLatestEnabled) {
  VirtualCamera* play = Vcam("Playground", {0, 5, -10}, 10, 50);
  VirtualCamera* snipe = Vcam("Sniping", {20, 8, 0}, 5, 35);
  rt.Step(kDt);
  EXPECT_EQ(brain->activeVirtualCamera(), play);
  EXPECT_EQ(shown(), Vector3(0, 5, -10));
  EXPECT_FLOAT_EQ(cam->fieldOfView, 50.f);

  // The sniping tower takes the view at 15 and gives it back at 5.
  play->priority = 11;
  snipe->priority = 15;
  rt.Step(kDt);
  EXPECT_EQ(brain->activeVirtualCamera(), snipe);
  EXPECT_EQ(shown(), Vector3(20, 8, 0));
  EXPECT_FLOAT_EQ(cam->fieldOfView, 35.f);
  snipe->priority = 5;
  rt.Step(kDt);
  EXPECT_EQ(brain->activeVirtualCamera(), play);

  // Equal priorities: the one enabled last wins; a disabled camera is never shown.
  snipe->priority = 11;
  // Play is at 11 too. Switching snipe off and on makes it the latest enabled whatever the order
  // of creation.
  snipe->setEnabled(false);
  snipe->setEnabled(true);
  rt.Step(kDt);
  EXPECT_EQ(brain->activeVirtualCamera(), snipe);
  // Deactivating the whole object must remove its camera from the choice as well, so play is shown
  // although it had lost the tie.
  snipe->gameObject()->SetActive(false);
  rt.Step(kDt);
  EXPECT_EQ(brain->activeVirtualCamera(), play);
}

TEST_F(RigTest, BlendsFollowTheirCurveOverTheBlendTime) {
  using S = CameraBlendDefinition::Style;
  struct Case {
    S style;
    // B stands at x = 100 and A at 0, so x reads as the weight in percent. EaseInOut gives 0.5 -
    // 0.5 * cos(45 degrees) = 0.146, so x is about 14.6; HardIn gives 0.0156, so about 1.56.
    float quarterWeight;  // weight of the incoming camera a quarter of the way through
  } cases[] = {{S::Linear, 0.25f}, {S::EaseInOut, 0.5f - 0.5f * std::cos(Mathf::PI * 0.25f)},
               {S::EaseIn, 1.f - std::cos(Mathf::PI * 0.125f)}, {S::EaseOut, std::sin(Mathf::PI * 0.125f)},
               {S::HardIn, 0.25f * 0.25f * 0.25f}};
  VirtualCamera* a = Vcam("A", {0, 0, 0}, 10);
  VirtualCamera* b = Vcam("B", {100, 0, 0}, 5);
  for (auto& c : cases) {
    // The case before left B in view at priority 20. The cut brings A back in one step, so no old
    // blend mixes with the next style.
    brain->defaultBlend = {S::Cut, 0.f};
    a->priority = 10;
    b->priority = 5;
    rt.Step(kDt);
    ASSERT_EQ(shown().x, 0.f);
    brain->defaultBlend = {c.style, 1.f};
    b->priority = 20;
    // Zero time lets the brain pick B at progress 0, so the 0.25 s step after it lands exactly on
    // a quarter of the 1 s blend.
    rt.Step(0.f);  // the blend starts
    EXPECT_TRUE(brain->isBlending());
    rt.Step(0.25f);
    EXPECT_NEAR(brain->blendProgress(), 0.25f, 1e-5f);
    EXPECT_NEAR(shown().x, 100.f * c.quarterWeight, 1e-3f) << static_cast<int>(c.style);
    rt.Run(3, 0.25f);
    EXPECT_FALSE(brain->isBlending());
    EXPECT_NEAR(shown().x, 100.f, 1e-4f);
  }
}

TEST_F(RigTest, SwitchingBackMidBlendStartsFromWhatIsOnScreen) {
  VirtualCamera* a = Vcam("A", {0, 0, 0}, 10);
  VirtualCamera* b = Vcam("B", {100, 0, 0}, 5);
  rt.Step(kDt);
  brain->defaultBlend = {CameraBlendDefinition::Style::Linear, 1.f};
  b->priority = 20;
  rt.Step(0.f);
  rt.Run(2, 0.25f);  // frames longer than 1/3 s are clamped
  ASSERT_NEAR(shown().x, 50.f, 1e-3f);
  b->priority = 1;  // back to A halfway
  rt.Step(0.f);
  EXPECT_NEAR(shown().x, 50.f, 1e-3f) << "no jump";
  rt.Run(2, 0.25f);  // frames longer than 1/3 s are clamped
  // The new blend runs from x = 50 to A's 0, so half of it leaves 25. Had it started from B's own
  // 100, x would be 50 here.
  EXPECT_NEAR(shown().x, 25.f, 1e-3f);
  EXPECT_EQ(brain->activeVirtualCamera(), a);
}

TEST_F(RigTest, FollowTracksTheTargetWithDampingAndLooksAtIt) {
  Transform* target = GameObject::Create("Monster")->transform();
  VirtualCamera* v = Vcam("Play", {}, 10);
  v->follow = target;
  v->lookAt = target;
  v->followOffset = {0, 6, -10};
  v->damping = {1, 0, 0};  // x lags, y and z are rigid
  rt.Step(kDt);
  // The target is at the origin and the x offset is 0, so the damped axis has nothing to catch up
  // on and the first step lands exactly on the offset.
  EXPECT_EQ(shown(), Vector3(0, 6, -10));
  Vector3 fwd = brain->transform()->forward();
  EXPECT_NEAR(Vector3::Dot(fwd, Vector3(0, -6, 10).normalized()), 1.f, 1e-4f);

  target->setPosition({10, 0, 2});
  rt.Run(30, kDt);  // half the damping time: 90 % of the way (1 - 0.01^0.5)
  EXPECT_NEAR(shown().x, 9.f, 0.05f);
  // z has no damping: the target's 2 plus the offset of -10 gives -8 at once.
  EXPECT_NEAR(shown().z, -8.f, 1e-4f);
  rt.Run(30, kDt);
  // After the full second 1 % of the 10 units remains, so x is 9.9.
  EXPECT_NEAR(shown().x, 9.9f, 0.05f);
  // The aim is measured from the lagging position actually shown, not from where the camera would
  // be without damping.
  EXPECT_GT(Vector3::Dot(brain->transform()->forward(), (target->position() - shown()).normalized()), 0.9999f);

  // The game's follow-off at the level end: the camera stays where it was.
  v->follow.Reset();
  v->lookAt.Reset();
  Vector3 before = shown();
  target->setPosition({50, 0, 50});
  rt.Run(10, kDt);
  EXPECT_EQ(shown(), before);
}

TEST_F(RigTest, NoiseShakesWithinItsAmplitudeAndScalesWithTheGains) {
  VirtualCamera* v = Vcam("Play", {0, 0, -10}, 10);
  v->noise.positionAmplitude = {0.5f, 0.5f, 0.f};
  v->noise.rotationAmplitude = {0, 0, 0};
  rt.Step(kDt);
  EXPECT_EQ(shown(), Vector3(0, 0, -10)) << "gain 0 is still";

  // The game's shake: amplitude gain 1.15, frequency gain 0.075.
  v->noise.amplitudeGain = 1.15f;
  v->noise.frequencyGain = 0.075f;
  float maxDev = 0.f;
  // Ten seconds of frames, as the low frequency gain moves the view slowly. Every frame must keep
  // x and y within amplitude times gain, 0.5 * 1.15 = 0.575, and z has no amplitude, so it must
  // not move.
  for (int i = 0; i < 600; ++i) {
    rt.Step(kDt);
    Vector3 d = shown() - Vector3(0, 0, -10);
    EXPECT_LE(std::fabs(d.x), 0.5f * 1.15f + 1e-4f);
    EXPECT_LE(std::fabs(d.y), 0.5f * 1.15f + 1e-4f);
    EXPECT_NEAR(d.z, 0.f, 1e-5f);
    maxDev = std::max(maxDev, d.magnitude());
  }
  EXPECT_GT(maxDev, 0.05f) << "it does shake";

  // Frozen noise time: the offset is linear in the amplitude gain.
  v->noise.frequencyGain = 0.f;
  v->noise.amplitudeGain = 1.f;
  rt.Step(kDt);
  Vector3 one = shown() - Vector3(0, 0, -10);
  v->noise.amplitudeGain = 2.f;
  rt.Step(kDt);
  Vector3 two = shown() - Vector3(0, 0, -10);
  EXPECT_NEAR(two.x, 2.f * one.x, 1e-4f);
  EXPECT_NEAR(two.y, 2.f * one.y, 1e-4f);
  EXPECT_EQ(v->rawState().position, Vector3(0, 0, -10)) << "the shake never moves the camera object itself";

  // A higher frequency gain changes the view faster.
  auto travel = [&](float freqGain) {
    // Sums the distance the view covers in 60 frames. The amplitude gain stays at 2 for both
    // calls, so only the frequency gain differs between them.
    v->noise.frequencyGain = freqGain;
    float sum = 0.f;
    Vector3 last = shown();
    for (int i = 0; i < 60; ++i) {
      rt.Step(kDt);
      sum += (shown() - last).magnitude();
      last = shown();
    }
    return sum;
  };
  EXPECT_GT(travel(1.f), 3.f * travel(0.075f));

  v->noise.amplitudeGain = 0.f;  // StopPlaygroundShake
  rt.Step(kDt);
  EXPECT_EQ(shown(), Vector3(0, 0, -10));
}

}  // namespace

namespace {

TEST(CameraContent, VirtualCamerasAndBrainsReadTheirFields) {
  Runtime rt{RuntimeOptions{.headless = true, .seed = 1}};
  auto json = nlohmann::json::parse(R"({
    "name": "Rig",
    "children": [
      {"name": "Target"},
      {"name": "Play", "components": [{"type": "VirtualCamera", "priority": 11, "follow": "@Target",
        "lookAt": "@Target", "followOffset": [0, 8, -12], "damping": [0.5, 0.5, 0.5],
        "bindingMode": "LockToTargetWithWorldUp",
        "noise": {"amplitudeGain": 1.15, "frequencyGain": 0.075, "positionAmplitude": [1, 1, 0]}}]},
      {"name": "Cam", "components": [{"type": "CameraBrain",
        "defaultBlend": {"style": "Linear", "time": 0.75}}]}
    ]})");
  ReadContext ctx("rig.json");
  auto root = ContentLoader::ReadPrefab(json, ctx);
  auto* v = root->transform()->Find("Play")->gameObject()->GetComponent<VirtualCamera>();
  ASSERT_NE(v, nullptr);
  EXPECT_EQ(v->priority, 11);
  // Target is a sibling of Play, not its child, so "@Target" has to be looked up from the root of
  // the prefab.
  EXPECT_EQ(v->follow.get(), root->transform()->Find("Target"));
  EXPECT_EQ(v->bindingMode, VirtualCamera::BindingMode::LockToTargetWithWorldUp);
  EXPECT_EQ(v->followOffset, Vector3(0, 8, -12));
  EXPECT_FLOAT_EQ(v->noise.amplitudeGain, 1.15f);
  EXPECT_FLOAT_EQ(v->noise.frequencyGain, 0.075f);
  auto* b = root->transform()->Find("Cam")->gameObject()->GetComponent<CameraBrain>();
  EXPECT_EQ(b->defaultBlend.style, CameraBlendDefinition::Style::Linear);
  EXPECT_FLOAT_EQ(b->defaultBlend.time, 0.75f);
}

}  // namespace
