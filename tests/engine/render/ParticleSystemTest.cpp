/*
 * Steps particle systems by hand and checks how many particles are alive at given moments, and how
 * a single particle falls, fades and shrinks. Each test declares a Runtime before it creates any
 * object. Most systems come from one helper that turns off automatic play and the steady rate, so
 * nothing is emitted until a test calls Play or Emit. Time advances in Step, Run or Simulate, so
 * the expected counts can be worked out from rate, bursts and lifetime.
 */
#include "engine/render/ParticleSystem.h"

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"

using namespace engine;

namespace {
ParticleSystem* MakeSystem(Transform* parent = nullptr) {
  GameObject* go = GameObject::Create("Fx", parent);
  auto* ps = go->AddComponent<ParticleSystem>();
  // The last test leaves this at its default and finds the system playing after one step, so it
  // must be off for a test to choose its own start.
  ps->playOnAwake = false;
  ps->rateOverTime = 0;
  ps->looping = false;
  ps->duration = 1.f;
  ps->startLifetime = 0.5f;
  return ps;
}
}  // namespace

TEST(ParticleSystem, BurstsAndRateEmitTheRightCounts) {
  Runtime rt;
  ParticleSystem* ps = MakeSystem();
  ps->bursts = {ParticleBurst{}, ParticleBurst{}};
  ps->bursts[0].time = 0.f;
  ps->bursts[0].count = 30;
  ps->bursts[1].time = 0.2f;
  ps->bursts[1].count = 5;
  // The cycles fall at 0.2 s and 0.25 s with 5 particles each, both inside the step that ends at
  // 0.3 s.
  ps->bursts[1].cycles = 2;
  ps->bursts[1].interval = 0.05f;
  ps->rateOverTime = 100.f;
  ps->Play();
  EXPECT_TRUE(ps->isPlaying());
  rt.Step(0.1f);
  EXPECT_EQ(ps->particleCount(), 30 + 10);
  rt.Step(0.2f);  // t = 0.3: both cycles of the second burst, 30 more from the rate
  EXPECT_EQ(ps->particleCount(), 30 + 10 + 10 + 20);
  rt.Step(0.3f);  // t = 0.6: the first 40 (born by 0.1) have died after 0.5 s
  // Left are 30 from the second step (10 from the burst, 20 from the rate) and 30 from the rate
  // over the last 0.3 s.
  EXPECT_EQ(ps->particleCount(), 30 + 30);
  // Past its duration a one-shot stops emitting, stays playing while particles live, then stops.
  rt.Run(10, 0.1f);
  EXPECT_EQ(ps->particleCount(), 0);
  EXPECT_FALSE(ps->isPlaying());
  EXPECT_TRUE(ps->isStopped());
}

TEST(ParticleSystem, MaxParticlesCapsAndLoopingRestartsBursts) {
  Runtime rt;
  ParticleSystem* ps = MakeSystem();
  ps->looping = true;
  ps->duration = 0.5f;
  ps->startLifetime = 10.f;
  ps->maxParticles = 25;
  ps->bursts = {ParticleBurst{}};
  ps->bursts[0].count = 10;
  ps->Play();
  rt.Step(0.1f);
  EXPECT_EQ(ps->particleCount(), 10);
  rt.Run(5, 0.1f);  // t = 0.6: the next cycle's burst
  EXPECT_EQ(ps->particleCount(), 20);
  // The burst at 1.0 s would make 30, so only 5 of it fit. With a 10 s lifetime nothing dies to
  // make room later.
  rt.Run(15, 0.1f);
  EXPECT_EQ(ps->particleCount(), 25);
  ps->Stop(true, true);
  EXPECT_EQ(ps->particleCount(), 0);
  EXPECT_FALSE(ps->isPlaying());
}

TEST(ParticleSystem, GravitySpeedAndOverLifetime) {
  Runtime rt;
  ParticleSystem* ps = MakeSystem();
  ps->simulationSpace = ParticleSpace::World;
  ps->startSpeed = 0.f;
  ps->gravityModifier = 1.f;
  ps->startLifetime = 2.f;
  ps->startColor = Color::red();
  ps->colorOverLifetime = {Color::white(), Color(1, 1, 1, 0)};
  ps->sizeOverLifetime = AnimationCurve::Linear(0, 1, 1, 0);
  ps->shapeType = ParticleShapeType::Point;
  ps->transform()->setPosition({0, 10, 0});
  ps->Emit(1);
  // Ten steps make one second, half the 2 s lifetime, so alpha and size, both running from 1 to 0,
  // should read 0.5.
  for (int i = 0; i < 10; ++i) ps->Simulate(0.1f);
  ASSERT_EQ(ps->particleCount(), 1);
  const auto& p = ps->particles()[0];
  EXPECT_NEAR(ps->WorldPosition(p).y, 10.f - 0.5f * 9.81f * 1.f, 0.3f);  // one second of fall
  EXPECT_NEAR(ps->CurrentColor(p).a, 0.5f, 1e-3f);
  EXPECT_NEAR(ps->CurrentColor(p).r, 1.f, 1e-3f);
  EXPECT_NEAR(ps->CurrentSize(p), 0.5f, 1e-3f);
}

TEST(ParticleSystem, ChildrenPlayAndStopWithTheirRoot) {
  Runtime rt;
  ParticleSystem* root = MakeSystem();
  ParticleSystem* child = MakeSystem(root->transform());
  child->bursts = {ParticleBurst{}};
  child->bursts[0].count = 7;
  root->Play();
  // The child has awake play turned off and gets no Play of its own, so only the root can have
  // started it.
  EXPECT_TRUE(child->isPlaying());
  rt.Step(0.05f);
  EXPECT_EQ(child->particleCount(), 7);
  root->Stop();
  EXPECT_FALSE(child->isPlaying());
  EXPECT_EQ(child->particleCount(), 7);  // stopping lets particles finish
  root->Clear();
  EXPECT_EQ(child->particleCount(), 0);
}

TEST(ParticleSystem, PlayOnAwakeStartsAndPausedTimeHoldsIt) {
  Runtime rt;
  GameObject* go = GameObject::Create("Confetti");
  auto* ps = go->AddComponent<ParticleSystem>();
  ps->rateOverTime = 50.f;
  ps->startColors = {Color::red(), Color::green()};
  rt.Step(0.1f);
  EXPECT_TRUE(ps->isPlaying());
  int n = ps->particleCount();
  EXPECT_GT(n, 0);
  for (const auto& p : ps->particles()) EXPECT_TRUE(p.color == Color::red() || p.color == Color::green());
  // At scale zero a step adds no game time, so particles are neither born nor aged.
  rt.time().timeScale = 0.f;
  rt.Step(0.1f);
  EXPECT_EQ(ps->particleCount(), n);
}
