/*
 * Measures the phases of a frame with three services that do nothing but write the time into one
 * shared Marks. Their priorities place them around the physics and navigation services, where a
 * lower number runs earlier. BeginFrame sets the start, the hooks fill in the rest during the
 * step, and EndFrame turns the marks into durations.
 */
#include "StepProbes.h"

#include <memory>

#include "engine/core/Runtime.h"
#include "engine/core/Service.h"

namespace {

using Clock = StepProbes::Clock;

// Before everything in each hook (the physics world is at -100, navigation at 0).
class EarlyProbe : public engine::Service {
 public:
  explicit EarlyProbe(StepProbes::Marks* m) : m_(m) {}
  int priority() const override { return -100000; }
  void OnFixedStep(float) override { m_->fixedBegin = Clock::now(); }
  void OnAfterFixedStep() override { m_->contactsBegin = Clock::now(); }
  void OnUpdate() override { m_->updateBegin = Clock::now(); }

 private:
  StepProbes::Marks* m_;
};

// Right after the physics world's step.
class PhysicsEndProbe : public engine::Service {
 public:
  explicit PhysicsEndProbe(StepProbes::Marks* m) : m_(m) {}
  // One behind the physics world's -100, so the time is taken as soon as its step returns.
  int priority() const override { return -99; }
  void OnFixedStep(float) override { m_->physicsEnd = Clock::now(); }

 private:
  StepProbes::Marks* m_;
};

// After everything in each hook.
class LateProbe : public engine::Service {
 public:
  explicit LateProbe(StepProbes::Marks* m) : m_(m) {}
  int priority() const override { return 100000; }
  void OnAfterFixedStep() override { m_->contactsEnd = Clock::now(); }
  void OnUpdate() override { m_->updateEnd = Clock::now(); }

 private:
  StepProbes::Marks* m_;
};

double Ms(Clock::time_point a, Clock::time_point b) { return std::chrono::duration<double, std::milli>(b - a).count(); }

}  // namespace

PhaseTimes& PhaseTimes::operator+=(const PhaseTimes& o) {
  behaviours += o.behaviours;
  physics += o.physics;
  contacts += o.contacts;
  navigation += o.navigation;
  total += o.total;
  return *this;
}

// The services keep a pointer to marks_, so this object must stay in place and alive for as long
// as the runtime is stepped.
StepProbes::StepProbes(engine::Runtime& rt) {
  rt.SetService(std::make_unique<EarlyProbe>(&marks_));
  rt.SetService(std::make_unique<PhysicsEndProbe>(&marks_));
  rt.SetService(std::make_unique<LateProbe>(&marks_));
}

// Call it once the step has returned. Each mark holds only its latest time, so the figures are
// right for a frame with exactly one physics step. Time between the phases, such as from
// physicsEnd to contactsBegin, appears only in the total.
PhaseTimes StepProbes::EndFrame() {
  marks_.end = Clock::now();
  PhaseTimes t;
  t.behaviours = Ms(marks_.start, marks_.fixedBegin);
  t.physics = Ms(marks_.fixedBegin, marks_.physicsEnd);
  t.contacts = Ms(marks_.contactsBegin, marks_.contactsEnd);
  t.navigation = Ms(marks_.updateBegin, marks_.updateEnd);
  t.total = Ms(marks_.start, marks_.end);
  return t;
}
