/*
 * Remembers which pointers are held and turns each raw happening into at most one pointer event,
 * except for a cancel, which ends all of them. Moves and ups of something not held produce no
 * pointer event, so an up that SDL delivers after a cancel is harmless. Losing focus and
 * minimising cancel first and then change the application's state; the way back only changes that
 * state.
 */
#include "engine/platform/SdlPointerTracker.h"

#include "engine/core/Application.h"

namespace engine {

int SdlPointerTracker::FreePointerId() const {
  // Pointer 0 is kept for the mouse while it is down. With the mouse down and fingers on 1 and 3,
  // the next finger gets 2. The loop ends because the fingers can hold only ten ids.
  for (int id = mouseDown_ ? 1 : 0;; ++id) {
    bool used = false;
    for (const auto& f : fingers_) used = used || f.pointer == id;
    if (!used) return id;
  }
}

int SdlPointerTracker::heldCount() const {
  int n = mouseDown_ ? 1 : 0;
  for (const auto& f : fingers_) n += f.pointer >= 0;
  return n;
}

void SdlPointerTracker::MouseDown(Vector2 p, InputEvents& out) {
  // Kept even when no event follows, since CancelAll is given no position and uses this one.
  mousePos_ = p;
  // A finger already holds pointer 0: the mouse waits its turn rather than steal the primary touch.
  for (const auto& f : fingers_)
    if (f.pointer == 0) return;
  if (!mouseDown_) out.pointers.push_back({PointerEvent::Type::Down, 0, p});
  mouseDown_ = true;
}

void SdlPointerTracker::MouseUp(Vector2 p, InputEvents& out) {
  mousePos_ = p;
  if (mouseDown_) out.pointers.push_back({PointerEvent::Type::Up, 0, p});
  mouseDown_ = false;
}

void SdlPointerTracker::MouseMove(Vector2 p, InputEvents& out) {
  mousePos_ = p;
  if (mouseDown_) out.pointers.push_back({PointerEvent::Type::Move, 0, p});
  out.hasMousePosition = true;
  out.mousePosition = p;
}

void SdlPointerTracker::FingerDown(long long finger, Vector2 p, InputEvents& out) {
  for (auto& f : fingers_)
    if (f.pointer >= 0 && f.id == finger) return;  // a repeated down for a held finger
  for (auto& f : fingers_)
    if (f.pointer < 0) {
      f.pointer = FreePointerId();
      f.id = finger;
      f.position = p;
      out.pointers.push_back({PointerEvent::Type::Down, f.pointer, p});
      return;
    }
  // More fingers than we track: ignored.
}

void SdlPointerTracker::FingerMove(long long finger, Vector2 p, InputEvents& out) {
  for (auto& f : fingers_)
    if (f.pointer >= 0 && f.id == finger) {
      f.position = p;
      out.pointers.push_back({PointerEvent::Type::Move, f.pointer, p});
      return;
    }
}

void SdlPointerTracker::FingerUp(long long finger, Vector2 p, InputEvents& out) {
  for (auto& f : fingers_)
    if (f.pointer >= 0 && f.id == finger) {
      out.pointers.push_back({PointerEvent::Type::Up, f.pointer, p});
      // Frees the slot and the pointer id together. The old finger id stays behind, which is why
      // the lookups test pointer before id.
      f.pointer = -1;
      return;
    }
}

void SdlPointerTracker::CancelAll(InputEvents& out) {
  if (mouseDown_) out.pointers.push_back({PointerEvent::Type::Cancel, 0, mousePos_});
  mouseDown_ = false;
  for (auto& f : fingers_)
    if (f.pointer >= 0) {
      out.pointers.push_back({PointerEvent::Type::Cancel, f.pointer, f.position});
      f.pointer = -1;
    }
}

void SdlPointerTracker::FocusLost(InputEvents& out) {
  CancelAll(out);
  Application::SetFocused(false);
  Application::SetPaused(true);
}

void SdlPointerTracker::Minimised(InputEvents& out) {
  CancelAll(out);
  Application::SetPaused(true);
}

void SdlPointerTracker::FocusGained() {
  Application::SetFocused(true);
  Application::SetPaused(false);
}

void SdlPointerTracker::Restored() {
  // Minimising leaves the focus flag alone, so a window restored with focus resumes here; one
  // without it stays paused until FocusGained.
  if (Application::state().isFocused) Application::SetPaused(false);
}

}  // namespace engine
