// Input of the current frame: touches with phases, the mouse, keys. The primary pointer is both touch 0
// and mouse button 0, so game code may read either.
#pragma once
#include <array>
#include <deque>
#include <vector>

#include "engine/input/InputEvents.h"

namespace engine {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

// Where the player's last deliberate input came from: a finger or the mouse, the keyboard, a gamepad.
enum class InputDevice { Touch, Keyboard, Gamepad };

struct Touch {
  int fingerId = 0;
  Vector2 position;
  Vector2 deltaPosition;
  float deltaTime = 0.f;
  TouchPhase phase = TouchPhase::Began;
  int tapCount = 1;
};

// Sees the merged input of every frame, as the sources produced it (a replay recorder).
class InputTap {
 public:
  virtual ~InputTap() = default;
  virtual void OnFrameInput(unsigned long long frame, float dt, const InputEvents& events) = 0;
};

class InputState {
 public:
  void AddSource(InputSource* source);  // not owned
  void RemoveSource(InputSource* source);
  // The tap sees each frame's events before they are applied (not owned; null to stop).
  void SetTap(InputTap* tap) { tap_ = tap; }
  // A source that replaces all others: they are still polled (a window still closes) but what they produce
  // is dropped, so a replay cannot be disturbed by a live mouse (not owned; null to stop).
  void SetReplacement(InputSource* source) { replacement_ = source; }
  // Events queued directly (tests); consumed like a source's.
  void Queue(const PointerEvent& e) { queued_.pointers.push_back(e); }
  void Queue(const KeyEvent& e) { queued_.keys.push_back(e); }

  // Runtime: polls the sources and builds this frame's state.
  void Sample(unsigned long long frame, double time, float dt);

  int touchCount() const { return static_cast<int>(touches_.size()); }
  const Touch& GetTouch(int i) const { return touches_.at(static_cast<size_t>(i)); }
  const std::vector<Touch>& touches() const { return touches_; }

  bool GetMouseButton(int b) const { return b >= 0 && b < 3 && mouseHeld_[b]; }
  bool GetMouseButtonDown(int b) const { return b >= 0 && b < 3 && mouseDown_[b]; }
  bool GetMouseButtonUp(int b) const { return b >= 0 && b < 3 && mouseUp_[b]; }
  Vector2 mousePosition() const { return mousePosition_; }
  Vector2 mouseScrollDelta() const { return scroll_; }

  bool GetKey(KeyCode k) const { return keyHeld_[Index(k)]; }
  bool GetKeyDown(KeyCode k) const { return keyDown_[Index(k)]; }
  bool GetKeyUp(KeyCode k) const { return keyUp_[Index(k)]; }
  bool anyKeyDown() const;

  // The steering direction of the keys (arrows, WASD) or the gamepad's left stick, whichever is in use:
  // length 0..1, y up. Zero inside the stick's dead zone.
  Vector2 steer() const;
  static constexpr float kStickDeadZone = 0.2f;

  // The device of the last press (pointer down, key down, stick pushed past the dead zone); Touch at start.
  InputDevice lastDevice() const { return lastDevice_; }

 private:
  static size_t Index(KeyCode k) { return static_cast<size_t>(k); }
  struct Pointer {
    int id;
    Vector2 position;
    Vector2 lastPosition;
    TouchPhase phase;
    bool ending;  // Ended/Canceled this frame: removed next frame
  };
  std::vector<InputSource*> sources_;
  InputTap* tap_ = nullptr;
  InputSource* replacement_ = nullptr;
  InputEvents queued_;
  std::deque<PointerEvent> pending_;  // events held back so that each pointer changes phase once a frame
  std::vector<Pointer> pointers_;
  std::vector<Touch> touches_;
  std::array<bool, 3> mouseHeld_{}, mouseDown_{}, mouseUp_{};
  Vector2 mousePosition_, scroll_;
  std::array<bool, static_cast<size_t>(KeyCode::Count)> keyHeld_{}, keyDown_{}, keyUp_{};
  std::deque<KeyEvent> pendingKeys_;
  Vector2 stick_;
  InputDevice lastDevice_ = InputDevice::Touch;
};

// Facade on the current runtime's input.
struct Input {
  static int touchCount();
  static Touch GetTouch(int i);
  static bool GetMouseButton(int b);
  static bool GetMouseButtonDown(int b);
  static bool GetMouseButtonUp(int b);
  static Vector2 mousePosition();
  static bool GetKey(KeyCode k);
  static bool GetKeyDown(KeyCode k);
  static bool GetKeyUp(KeyCode k);
  static bool anyKeyDown();
  static Vector2 steer();
  static InputDevice lastDevice();
  static InputState& state();  // the current runtime's input; an empty state when there is none
  // The runtime hands in its state whenever it becomes current (input sits below the runtime).
  static void SetCurrent(InputState* state);
};

}  // namespace engine
