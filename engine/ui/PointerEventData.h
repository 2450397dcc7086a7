// What the event system knows about one pointer (a finger or the mouse) and hands to the handlers.
#pragma once
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"

namespace engine {

struct PointerEventData {
  static constexpr int kHoverPointer = -1;  // the mouse while no button is held

  int pointerId = 0;
  Vector2 position;       // screen pixels
  Vector2 delta;          // since the last frame
  Vector2 pressPosition;  // where the press began
  Ref<GameObject> pointerCurrentRaycast;  // top object under the pointer this frame
  Ref<GameObject> pointerEnter;           // deepest object the pointer is inside (it got OnPointerEnter)
  Ref<GameObject> pointerPress;           // object that took the press (down or click handler)
  Ref<GameObject> rawPointerPress;        // object hit by the press, handler or not
  Ref<GameObject> pointerDrag;            // object that takes drag events
  std::vector<Ref<GameObject>> hovered;   // every object that got OnPointerEnter and not yet OnPointerExit
  bool eligibleForClick = false;
  bool dragging = false;
  bool useDragThreshold = true;  // a BeginDrag handler may clear it to drag at once
  int clickCount = 0;
  float clickTime = 0.f;  // real time of the last click

  bool IsPointerMoving() const { return delta.sqrMagnitude() > 0.f; }
};

}  // namespace engine
