// A script of touches, keys and the gamepad's stick played one frame at a time (tests, the autopilot).
// Steps run in order; Wait(n) lets n frames pass before the next step.
#pragma once
#include <deque>

#include "engine/input/InputEvents.h"

namespace engine {

class ScriptedInput : public InputSource {
 public:
  ScriptedInput& Down(Vector2 p, int id = 0);
  ScriptedInput& Move(Vector2 p, int id = 0);
  ScriptedInput& Up(Vector2 p, int id = 0);
  ScriptedInput& Cancel(Vector2 p, int id = 0);
  ScriptedInput& Wait(int frames = 1);
  // Down, one frame held, Up.
  ScriptedInput& Tap(Vector2 p, int id = 0, int holdFrames = 1);
  // Down at `from`, `frames` moves along the line to `to`, Up (when `release`).
  ScriptedInput& Drag(Vector2 from, Vector2 to, int frames, bool release = true, int id = 0);
  // Down, then through each point one frame apart, then Up.
  ScriptedInput& Stroke(const std::vector<Vector2>& points, int id = 0);
  ScriptedInput& KeyDown(KeyCode k);
  ScriptedInput& KeyUp(KeyCode k);
  ScriptedInput& Key(KeyCode k) { return KeyDown(k).Wait(1).KeyUp(k); }
  ScriptedInput& Hover(Vector2 p);
  // The gamepad's left stick moves to `v` (each axis -1..1, y up) and stays there.
  ScriptedInput& Stick(Vector2 v);

  bool idle() const { return steps_.empty(); }
  void Clear() { steps_.clear(); wait_ = 0; }

  void Poll(InputEvents& out, unsigned long long frame, double time) override;

 private:
  struct Step {
    enum class Kind { Pointer, Key, Wait, Hover, Stick } kind;
    PointerEvent pointer;
    KeyEvent key;
    int frames = 0;
  };
  std::deque<Step> steps_;
  int wait_ = 0;
};

}  // namespace engine
