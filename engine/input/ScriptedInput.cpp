/*
 * Builds a queue of input steps through chained calls and plays it back through Poll. The builder
 * methods only append to steps_; Tap, Drag and Stroke are made from the simpler ones. Each Poll
 * hands out steps until it takes a Wait or the queue runs out, so steps with no Wait between them
 * land in the same frame.
 */
#include "engine/input/ScriptedInput.h"

namespace engine {

namespace {
PointerEvent P(PointerEvent::Type t, Vector2 p, int id) { return {t, id, p}; }
}  // namespace

ScriptedInput& ScriptedInput::Down(Vector2 p, int id) {
  steps_.push_back({Step::Kind::Pointer, P(PointerEvent::Type::Down, p, id), {}, 0});
  return *this;
}
ScriptedInput& ScriptedInput::Move(Vector2 p, int id) {
  steps_.push_back({Step::Kind::Pointer, P(PointerEvent::Type::Move, p, id), {}, 0});
  return *this;
}
ScriptedInput& ScriptedInput::Up(Vector2 p, int id) {
  steps_.push_back({Step::Kind::Pointer, P(PointerEvent::Type::Up, p, id), {}, 0});
  return *this;
}
ScriptedInput& ScriptedInput::Cancel(Vector2 p, int id) {
  steps_.push_back({Step::Kind::Pointer, P(PointerEvent::Type::Cancel, p, id), {}, 0});
  return *this;
}
ScriptedInput& ScriptedInput::Wait(int frames) {
  // A stored wait of 0 would still end the frame in Poll, so it is left out and the steps around
  // it stay together.
  if (frames > 0) steps_.push_back({Step::Kind::Wait, {}, {}, frames});
  return *this;
}
ScriptedInput& ScriptedInput::Hover(Vector2 p) {
  // The pointer event merely carries the position here; Poll ignores its type and id. Stick does
  // the same with its direction.
  steps_.push_back({Step::Kind::Hover, P(PointerEvent::Type::Move, p, 0), {}, 0});
  return *this;
}
ScriptedInput& ScriptedInput::Stick(Vector2 v) {
  steps_.push_back({Step::Kind::Stick, P(PointerEvent::Type::Move, v, 0), {}, 0});
  return *this;
}
ScriptedInput& ScriptedInput::Tap(Vector2 p, int id, int holdFrames) {
  // The closing Wait puts whatever follows in a later frame than the Up.
  return Down(p, id).Wait(holdFrames).Up(p, id).Wait(1);
}
ScriptedInput& ScriptedInput::Drag(Vector2 from, Vector2 to, int frames, bool release, int id) {
  Down(from, id).Wait(1);
  // Counting from 1 makes the last move land on `to`: x from 0 to 100 in 4 frames gives 25, 50,
  // 75, 100, with the Up one frame later.
  for (int i = 1; i <= frames; ++i) Move(Vector2::Lerp(from, to, static_cast<float>(i) / frames), id).Wait(1);
  if (release) Up(to, id).Wait(1);
  return *this;
}
ScriptedInput& ScriptedInput::Stroke(const std::vector<Vector2>& points, int id) {
  if (points.empty()) return *this;
  Down(points.front(), id).Wait(1);
  for (size_t i = 1; i < points.size(); ++i) Move(points[i], id).Wait(1);
  return Up(points.back(), id).Wait(1);
}
ScriptedInput& ScriptedInput::KeyDown(KeyCode k) {
  steps_.push_back({Step::Kind::Key, {}, {k, true}, 0});
  return *this;
}
ScriptedInput& ScriptedInput::KeyUp(KeyCode k) {
  steps_.push_back({Step::Kind::Key, {}, {k, false}, 0});
  return *this;
}

// Wait(3) taken in frame 0 counts down to 2 and 1 in the next two polls, and at 0 in frame 3 the
// following steps run.
void ScriptedInput::Poll(InputEvents& out, unsigned long long, double) {
  if (wait_ > 0) {
    --wait_;
    if (wait_ > 0) return;
  }
  while (!steps_.empty()) {
    Step s = steps_.front();
    steps_.pop_front();
    switch (s.kind) {
      case Step::Kind::Pointer: out.pointers.push_back(s.pointer); break;
      case Step::Kind::Key: out.keys.push_back(s.key); break;
      case Step::Kind::Hover:
        out.hasMousePosition = true;
        out.mousePosition = s.pointer.position;
        break;
      case Step::Kind::Stick:
        out.hasStick = true;
        out.stick = s.pointer.position;
        break;
      case Step::Kind::Wait: wait_ = s.frames; return;
    }
  }
}

}  // namespace engine
