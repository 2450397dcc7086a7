// Pointer events bound in content: each event calls the listeners bound to it (for example the drawing area
// calling "SetIsInsideMargins" with true on enter and false on exit).
#pragma once
#include "engine/content/ComponentMacros.h"
#include "engine/content/SceneEvent.h"
#include "engine/core/Behaviour.h"
#include "engine/ui/PointerHandlers.h"

namespace engine {

// Turns pointer callbacks into scene events that content can listen to. Because the class
// implements all nine interfaces, it counts as a handler for each of them even when no listener is
// bound. An object given an EventTrigger just for enter and exit therefore also takes presses,
// clicks, drags and drops that would otherwise go on to a handler on one of its parents.
class EventTrigger : public Behaviour,
                     public IPointerEnterHandler,
                     public IPointerExitHandler,
                     public IPointerDownHandler,
                     public IPointerUpHandler,
                     public IPointerClickHandler,
                     public IBeginDragHandler,
                     public IDragHandler,
                     public IEndDragHandler,
                     public IDropHandler {
  ENGINE_COMPONENT(EventTrigger, engine::Behaviour)
 public:
  SceneEvent<> onPointerEnter;
  SceneEvent<> onPointerExit;
  SceneEvent<> onPointerDown;
  SceneEvent<> onPointerUp;
  SceneEvent<> onPointerClick;
  SceneEvent<> onBeginDrag;
  SceneEvent<> onDrag;
  SceneEvent<> onEndDrag;
  SceneEvent<> onDrop;

  // The event data is dropped here and in the handlers below: SceneEvent<> carries no arguments,
  // so a listener learns that the event happened but not where or by which pointer.
  void OnPointerEnter(PointerEventData&) override { onPointerEnter.Invoke(); }
  void OnPointerExit(PointerEventData&) override { onPointerExit.Invoke(); }
  void OnPointerDown(PointerEventData&) override { onPointerDown.Invoke(); }
  void OnPointerUp(PointerEventData&) override { onPointerUp.Invoke(); }
  void OnPointerClick(PointerEventData&) override { onPointerClick.Invoke(); }
  void OnBeginDrag(PointerEventData&) override { onBeginDrag.Invoke(); }
  void OnDrag(PointerEventData&) override { onDrag.Invoke(); }
  void OnEndDrag(PointerEventData&) override { onEndDrag.Invoke(); }
  void OnDrop(PointerEventData&) override { onDrop.Invoke(); }
};

}  // namespace engine
