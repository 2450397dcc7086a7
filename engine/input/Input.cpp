/*
 * Turns the raw events of each frame into state that game code can query: touches with phases,
 * mouse buttons, key transitions, scroll and stick. Sample does the work once a frame: it gathers
 * events, shows them to the tap, then moves each pointer and key on by at most one press or
 * release. Events that must wait stay in pending_ or pendingKeys_ for the next call. The queries
 * read what the last Sample left, and the static Input functions forward to the state given to
 * SetCurrent.
 */
#include "engine/input/Input.h"

#include <algorithm>
#include <cmath>

namespace engine {

// A source listed twice would be polled twice and deliver its events doubled. Sample walks this
// list while polling, so a Poll must not add or remove sources.
void InputState::AddSource(InputSource* s) {
  if (std::find(sources_.begin(), sources_.end(), s) == sources_.end()) sources_.push_back(s);
}
void InputState::RemoveSource(InputSource* s) { sources_.erase(std::remove(sources_.begin(), sources_.end(), s), sources_.end()); }

bool InputState::anyKeyDown() const {
  return std::any_of(keyDown_.begin(), keyDown_.end(), [](bool b) { return b; }) || mouseDown_[0] || mouseDown_[1];
}

// Opposite keys cancel out, so holding just left and right falls through to the stick. Right and
// up give (1, 1), normalized to about (0.71, 0.71).
Vector2 InputState::steer() const {
  auto held = [this](KeyCode a, KeyCode b) { return GetKey(a) || GetKey(b); };
  Vector2 keys(static_cast<float>(held(KeyCode::RightArrow, KeyCode::D)) - static_cast<float>(held(KeyCode::LeftArrow, KeyCode::A)),
               static_cast<float>(held(KeyCode::UpArrow, KeyCode::W)) - static_cast<float>(held(KeyCode::DownArrow, KeyCode::S)));
  // Keys held win over a resting stick; a diagonal is as fast as a straight line.
  if (keys.x != 0.f || keys.y != 0.f) return keys.normalized();
  const float length = stick_.magnitude();
  // This return also keeps the division by length below from seeing zero. A length of 0.6 becomes
  // (0.6 - 0.2) / 0.8 = 0.5.
  if (length <= kStickDeadZone) return {};
  // Rescaled past the dead zone so that a slight push is slow and the rim is full speed.
  const float scaled = std::min(1.f, (length - kStickDeadZone) / (1.f - kStickDeadZone));
  return stick_ * (scaled / length);
}

void InputState::Sample(unsigned long long frame, double time, float dt) {
  InputEvents ev = std::move(queued_);
  queued_ = {};
  for (InputSource* s : sources_) s->Poll(ev, frame, time);
  if (replacement_) {
    // Drops the queued events along with the polled ones, so the tap and the state see just the
    // replacement's.
    ev = {};
    replacement_->Poll(ev, frame, time);
  }
  if (tap_) tap_->OnFrameInput(frame, dt, ev);
  for (auto& p : ev.pointers) pending_.push_back(p);
  for (auto& k : ev.keys) pendingKeys_.push_back(k);
  scroll_ = ev.scrollDelta;
  if (ev.hasStick) stick_ = ev.stick;
  // Pointers first, then keys, then the stick: a frame mixing devices is rare, and any order is fine then.
  for (auto& p : ev.pointers)
    if (p.type == PointerEvent::Type::Down) lastDevice_ = InputDevice::Touch;
  for (auto& k : ev.keys) {
    if (!k.down) continue;
    const bool pad = k.key == KeyCode::GamepadA || k.key == KeyCode::GamepadB || k.key == KeyCode::GamepadStart;
    lastDevice_ = pad ? InputDevice::Gamepad : InputDevice::Keyboard;
  }
  if (ev.hasStick && ev.stick.magnitude() > kStickDeadZone) lastDevice_ = InputDevice::Gamepad;

  // Pointers that ended last frame go away.
  pointers_.erase(std::remove_if(pointers_.begin(), pointers_.end(), [](const Pointer& p) { return p.ending; }),
                  pointers_.end());
  for (auto& p : pointers_) {
    p.lastPosition = p.position;
    p.phase = TouchPhase::Stationary;
  }

  // Apply pending events in order; a pointer takes at most one Began or one Ended per frame, later events wait.
  std::vector<int> changed;
  // A Down, Move and Up arriving together give Began in this frame; the Move and Up wait and make
  // the touch Ended in the next. Applied at once, they would hide the Began of a quick tap.
  std::deque<PointerEvent> keep;
  for (auto& e : pending_) {
    bool blocked = std::find(changed.begin(), changed.end(), e.id) != changed.end();
    auto it = std::find_if(pointers_.begin(), pointers_.end(), [&](const Pointer& p) { return p.id == e.id; });
    if (blocked) {
      keep.push_back(e);
      continue;
    }
    switch (e.type) {
      case PointerEvent::Type::Down:
        if (it == pointers_.end()) {
          pointers_.push_back({e.id, e.position, e.position, TouchPhase::Began, false});
          changed.push_back(e.id);
        } else {
          it->position = e.position;
        }
        break;
      case PointerEvent::Type::Move:
        if (it != pointers_.end()) {
          it->position = e.position;
          // Compared with last frame's position, so several moves add up: 10 to 14 to 17 is one
          // Moved touch with a delta of 7.
          if (it->phase == TouchPhase::Stationary && !(it->position == it->lastPosition)) it->phase = TouchPhase::Moved;
        }
        break;
      case PointerEvent::Type::Up:
      case PointerEvent::Type::Cancel:
        if (it != pointers_.end()) {
          it->position = e.position;
          it->phase = e.type == PointerEvent::Type::Up ? TouchPhase::Ended : TouchPhase::Canceled;
          // The pointer stays listed for this frame so that its end can be seen. The next Sample
          // removes it before applying events, which lets the same id go down again.
          it->ending = true;
          changed.push_back(e.id);
        }
        break;
    }
  }
  pending_ = std::move(keep);

  touches_.clear();
  for (auto& p : pointers_) {
    Touch t;
    t.fingerId = p.id;
    t.position = p.position;
    t.deltaPosition = p.phase == TouchPhase::Began ? Vector2() : p.position - p.lastPosition;
    t.deltaTime = dt;
    t.phase = p.phase;
    touches_.push_back(t);
  }

  // Mouse button 0 mirrors the primary pointer.
  auto primary = std::find_if(pointers_.begin(), pointers_.end(), [](const Pointer& p) { return p.id == 0; });
  mouseDown_ = {};
  mouseUp_ = {};
  if (primary != pointers_.end()) {
    mousePosition_ = primary->position;
    mouseDown_[0] = primary->phase == TouchPhase::Began;
    mouseUp_[0] = primary->ending;
    mouseHeld_[0] = !primary->ending;
  } else {
    mouseHeld_[0] = false;
    if (ev.hasMousePosition) mousePosition_ = ev.mousePosition;
  }

  // Keys: one transition per key per frame.
  keyDown_ = {};
  keyUp_ = {};
  std::vector<size_t> keyChanged;
  std::deque<KeyEvent> keepKeys;
  for (auto& k : pendingKeys_) {
    size_t i = Index(k.key);
    if (i >= keyHeld_.size()) continue;
    if (std::find(keyChanged.begin(), keyChanged.end(), i) != keyChanged.end()) {
      keepKeys.push_back(k);
      continue;
    }
    // A repeated down of a held key matches neither branch: it is dropped and does not use up the
    // key's one transition.
    if (k.down && !keyHeld_[i]) {
      keyHeld_[i] = keyDown_[i] = true;
      keyChanged.push_back(i);
    } else if (!k.down && keyHeld_[i]) {
      keyHeld_[i] = false;
      keyUp_[i] = true;
      keyChanged.push_back(i);
    }
  }
  pendingKeys_ = std::move(keepKeys);
}

namespace {
InputState* gCurrentInput = nullptr;
}

void Input::SetCurrent(InputState* state) { gCurrentInput = state; }
// With no current state, callers share one default-built state, so the forwarding functions need
// no null check.
InputState& Input::state() {
  static InputState none;
  return gCurrentInput ? *gCurrentInput : none;
}
int Input::touchCount() { return state().touchCount(); }
// Returns a copy, which stays valid when the next Sample rebuilds the touches; an index outside
// touchCount() throws from at().
Touch Input::GetTouch(int i) { return state().GetTouch(i); }
bool Input::GetMouseButton(int b) { return state().GetMouseButton(b); }
bool Input::GetMouseButtonDown(int b) { return state().GetMouseButtonDown(b); }
bool Input::GetMouseButtonUp(int b) { return state().GetMouseButtonUp(b); }
Vector2 Input::mousePosition() { return state().mousePosition(); }
bool Input::GetKey(KeyCode k) { return state().GetKey(k); }
bool Input::GetKeyDown(KeyCode k) { return state().GetKeyDown(k); }
bool Input::GetKeyUp(KeyCode k) { return state().GetKeyUp(k); }
bool Input::anyKeyDown() { return state().anyKeyDown(); }
Vector2 Input::steer() { return state().steer(); }
InputDevice Input::lastDevice() { return state().lastDevice(); }

}  // namespace engine
