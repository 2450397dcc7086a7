// Resumable routines (C++20 coroutines) and their waits:
//   co_await Wait::Seconds(s)      game time, scaled and stopped by the time scale
//   co_await Wait::RealSeconds(s)  real time
//   co_await Wait::NextFrame()     one frame
//   co_await Wait::FixedStep()     after the next physics step
//   co_await Wait::Until(pred)     checked once a frame
//   co_await OtherRoutine()        runs a child routine to its end
// An exception that escapes a routine is logged with the routine's owner, then the program stops: routines
// do not throw for flow control, so one that does is a fault to see at once.
// g++ 12 destroys a lambda temporary written inside a co_await expression twice when its captures need
// destruction: name the predicate first (auto ready = [..]{..}; co_await Wait::Until(ready);).
#pragma once
#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <utility>

namespace engine {

struct WaitRequest {
  enum class Kind { None, NextFrame, FixedStep, Seconds, RealSeconds, Until, Child };
  Kind kind = Kind::None;
  float seconds = 0.f;
  std::function<bool()> until;
  void* child = nullptr;  // coroutine address of a child routine
};

class [[nodiscard("start it with StartRoutine or co_await it")]] Routine {
 public:
  struct promise_type {
    WaitRequest wait;
    std::exception_ptr error;  // what escaped the body; the scheduler reports it
    Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { error = std::current_exception(); }
  };
  using Handle = std::coroutine_handle<promise_type>;

  Routine() = default;
  explicit Routine(Handle h) : h_(h) {}
  Routine(Routine&& o) noexcept : h_(std::exchange(o.h_, {})) {}
  Routine& operator=(Routine&& o) noexcept {
    if (this != &o) {
      if (h_) h_.destroy();
      h_ = std::exchange(o.h_, {});
    }
    return *this;
  }
  Routine(const Routine&) = delete;
  ~Routine() {
    if (h_) h_.destroy();
  }
  Handle Release() { return std::exchange(h_, {}); }
  bool valid() const { return static_cast<bool>(h_); }

  // Awaiting a routine runs it as a child of the awaiting one.
  bool await_ready() const noexcept { return !h_; }
  void await_suspend(std::coroutine_handle<promise_type> parent) {
    parent.promise().wait.kind = WaitRequest::Kind::Child;
    parent.promise().wait.child = Release().address();
  }
  void await_resume() const noexcept {}

 private:
  Handle h_;
};

// A started routine; stopping an ended one does nothing.
struct RoutineHandle {
  uint64_t id = 0;
  bool valid() const { return id != 0; }
  explicit operator bool() const { return id != 0; }
};

namespace detail {
struct WaitAwaiter {
  WaitRequest request;
  bool await_ready() const noexcept { return false; }
  void await_suspend(std::coroutine_handle<Routine::promise_type> h) { h.promise().wait = std::move(request); }
  void await_resume() const noexcept {}
};
}  // namespace detail

struct Wait {
  static detail::WaitAwaiter Seconds(float s) { return {{WaitRequest::Kind::Seconds, s, {}, nullptr}}; }
  static detail::WaitAwaiter RealSeconds(float s) { return {{WaitRequest::Kind::RealSeconds, s, {}, nullptr}}; }
  static detail::WaitAwaiter NextFrame() { return {{WaitRequest::Kind::NextFrame, 0.f, {}, nullptr}}; }
  static detail::WaitAwaiter FixedStep() { return {{WaitRequest::Kind::FixedStep, 0.f, {}, nullptr}}; }
  static detail::WaitAwaiter Until(std::function<bool()> pred) {
    return {{WaitRequest::Kind::Until, 0.f, std::move(pred), nullptr}};
  }
  static detail::WaitAwaiter While(std::function<bool()> pred) {
    return Until([p = std::move(pred)] { return !p(); });
  }
};

}  // namespace engine
