// Runs started routines: resumes each when its wait is over, in start order; stops them with their owner.
#pragma once
#include <cstdint>
#include <exception>
#include <functional>
#include <vector>

#include "engine/routine/Routine.h"

namespace engine {

class Behaviour;

class RoutineScheduler {
 public:
  ~RoutineScheduler();

  // Runs `r` at once until its first wait. `owner` may be null (runs until it ends or is stopped).
  RoutineHandle Start(Routine r, Behaviour* owner);
  void Stop(RoutineHandle h);
  void StopOwner(const Behaviour* owner);
  void StopAll();
  bool IsRunning(RoutineHandle h) const;

  // Called by the runtime: after a physics step (FixedStep waits) and once a frame (every other wait).
  void BeginFrame(uint64_t frame, double gameTime, double realTime);
  void TickFixed();
  void TickFrame();
  size_t runningCount() const;

  // Told when an exception escapes a routine, just before the program stops (abort). The runtime
  // logs the owner's name here; the scheduler itself knows owners only by address.
  using FailureHandler = std::function<void(const Behaviour* owner, std::exception_ptr error)>;
  void SetFailureHandler(FailureHandler handler) { onFailure_ = std::move(handler); }

 private:
  struct Entry {
    uint64_t id = 0;
    Routine::Handle handle;
    const Behaviour* owner = nullptr;
    uint64_t parent = 0;     // entry waiting for this one
    uint64_t child = 0;      // entry this one waits for
    uint64_t suspendFrame = 0;
    double due = 0;          // for timed waits
    bool dead = false;
    bool resuming = false;   // its frame is on the stack: a stop only marks it, the frame goes when it suspends
  };
  std::vector<Entry> entries_;
  uint64_t nextId_ = 1;
  uint64_t frame_ = 0;
  double gameTime_ = 0, realTime_ = 0;
  int depth_ = 0;
  FailureHandler onFailure_;

  void Resume(size_t index);
  void Arm(size_t index);
  Entry* FindEntry(uint64_t id);
  void Kill(uint64_t id);
  void Compact();
  [[noreturn]] void Fail(const Behaviour* owner, std::exception_ptr error);
};

}  // namespace engine
