// Clocks around the phases of a frame, for --profile: services placed before and after the physics world and
// the navigation service in the frame's hooks record when each phase begins and ends.
#pragma once
#include <chrono>

namespace engine {
class Runtime;
}

struct PhaseTimes {
  double behaviours = 0;  // frame start to the physics step: FixedUpdate of every behaviour
  double physics = 0;     // the physics step
  double contacts = 0;    // contact callbacks
  double navigation = 0;  // services' OnUpdate (the crowd step)
  double total = 0;       // the whole frame
  PhaseTimes& operator+=(const PhaseTimes& o);
};

class StepProbes {
 public:
  using Clock = std::chrono::steady_clock;
  struct Marks {
    Clock::time_point start, fixedBegin, physicsEnd, contactsBegin, contactsEnd, updateBegin, updateEnd, end;
  };

  // Adds the probe services to `rt`.
  explicit StepProbes(engine::Runtime& rt);
  void BeginFrame() { marks_.start = Clock::now(); }
  // Milliseconds of each phase of the frame just stepped.
  PhaseTimes EndFrame();

 private:
  Marks marks_;
};
