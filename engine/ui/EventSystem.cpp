/*
 * Tracks one pointer per touch, plus one for a hovering mouse, and turns their changes into
 * handler calls. Process raycasts each pointer, then runs press or release, then enter and exit,
 * then drag, so a handler sees the current position and hit. Each pointer's PointerEventData
 * carries the pressed object, the drag target and the hovered chain from pass to pass. Handlers
 * may destroy objects midway, which is why targets are held as Ref and tested again before use.
 */
#include "engine/ui/EventSystem.h"

#include <algorithm>

#include "engine/core/Runtime.h"
#include "engine/platform/CurrentService.h"
#include "engine/ui/CanvasSystem.h"

namespace engine {

EventSystem* EventSystem::current() {
  Runtime* rt = Runtime::Current();
  return rt ? rt->FindService<EventSystem>() : nullptr;
}

EventSystem& EventSystem::Get() { return CurrentService<EventSystem>(); }

bool EventSystem::IsPointerOverGameObject(int pointerId) {
  EventSystem* es = current();
  return es && es->IsPointerOver(pointerId);
}

const PointerEventData* EventSystem::GetPointer(int id) const {
  if (id == -1) {
    // The primary pointer: touch 0 while it exists, else the hovering mouse.
    if (auto it = pointers_.find(0); it != pointers_.end()) return &it->second.data;
    id = PointerEventData::kHoverPointer;
  }
  auto it = pointers_.find(id);
  return it == pointers_.end() ? nullptr : &it->second.data;
}

bool EventSystem::IsPointerOver(int id) const {
  const PointerEventData* d = GetPointer(id);
  return d && d->pointerCurrentRaycast;
}

GameObject* EventSystem::RaycastTop(Vector2 p) const {
  CanvasSystem* cs = Runtime::Current()->FindService<CanvasSystem>();
  if (!cs) return nullptr;
  std::vector<CanvasSystem::Hit> hits;
  cs->RaycastAll(p, hits);
  return hits.empty() ? nullptr : hits.front().gameObject;
}

void EventSystem::Process() {
  // Ended pointers go at the start of the next pass, not when they lift, so queries made during
  // the rest of the frame still find them.
  for (auto it = pointers_.begin(); it != pointers_.end();) it = it->second.ended ? pointers_.erase(it) : std::next(it);

  const InputState& in = Runtime::Current()->input();
  bool anyTouch = !in.touches().empty();
  if (anyTouch) {
    // A finger (or a held mouse button) takes over from the hovering mouse. The mouse's own button keeps what
    // it hovers, so a click on a hovered button sends no exit and enter in between.
    if (auto it = pointers_.find(PointerEventData::kHoverPointer); it != pointers_.end()) {
      bool primaryBegan = std::any_of(in.touches().begin(), in.touches().end(), [](const Touch& t) {
        return t.fingerId == 0 && t.phase == TouchPhase::Began;
      });
      // Touch 0 inherits the hovered chain, so HandleEnterExit finds the same target and sends
      // nothing. Adding to a std::map leaves `it` valid, so the old entry can still be read and
      // then erased.
      if (primaryBegan && !pointers_.count(0)) {
        PointerEventData& d = pointers_[0].data;
        d.pointerEnter = it->second.data.pointerEnter;
        d.hovered = std::move(it->second.data.hovered);
        d.position = it->second.data.position;
      } else if (sendPointerEvents) {
        // With any other touch the hover simply ends, and its objects get their exit.
        HandleEnterExit(it->second.data, nullptr);
      }
      pointers_.erase(it);
    }
  }
  for (const Touch& t : in.touches()) {
    Pointer& p = pointers_[t.fingerId];
    PointerEventData& d = p.data;
    bool pressed = t.phase == TouchPhase::Began;
    bool released = t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled;
    d.pointerId = t.fingerId;
    // On a press the stored position is a default or one taken over from the mouse, so the
    // difference would be a false jump.
    d.delta = pressed ? Vector2() : t.position - d.position;
    d.position = t.position;
    d.pointerCurrentRaycast = RaycastTop(t.position);
    if (sendPointerEvents) {
      ProcessPress(d, pressed, released, t.phase == TouchPhase::Canceled);
      // ProcessPress has already sent the exits and cleared the drag on a release; moving again
      // would re-enter the object under the lifted finger.
      if (!released) {
        ProcessMove(d);
        ProcessDrag(d);
      }
    }
    if (released) p.ended = true;
  }

  // The mouse hovering with no button held: enter and exit only, once it moves.
  Vector2 mouse = in.mousePosition();
  bool mouseMoved = !mouseKnown_ || !(mouse == lastMouse_);
  // Stored during touches as well, so after a release the hover pointer comes back only once the
  // mouse moves again.
  lastMouse_ = mouse;
  mouseKnown_ = true;
  if (!anyTouch && (mouseMoved || pointers_.count(PointerEventData::kHoverPointer))) {
    // A still mouse is not raycast again, so its last hit stands until it moves.
    if (!mouseMoved) return;
    PointerEventData& d = pointers_[PointerEventData::kHoverPointer].data;
    d.pointerId = PointerEventData::kHoverPointer;
    d.delta = mouse - d.position;
    d.position = mouse;
    d.pointerCurrentRaycast = RaycastTop(mouse);
    if (sendPointerEvents) ProcessMove(d);
  }
}

void EventSystem::ProcessPress(PointerEventData& d, bool pressed, bool released, bool canceled) {
  GameObject* current = d.pointerCurrentRaycast.get();
  if (pressed) {
    d.eligibleForClick = true;
    d.delta = Vector2();
    d.dragging = false;
    d.useDragThreshold = true;
    d.pressPosition = d.position;
    HandleEnterExit(d, current);
    // A press elsewhere drops the selection; a selectable pressed selects itself.
    if (selected_ && GetEventHandler<IPointerDownHandler>(current) != selected_.get()) selected_.Reset();
    // The down event may be taken by a parent of the hit object. If nothing takes it, the nearest
    // click handler counts as pressed, so a control that handles clicks alone can still be
    // clicked.
    GameObject* press = ExecuteHierarchy<IPointerDownHandler>(current, [&](IPointerDownHandler& h) { h.OnPointerDown(d); });
    if (!press) press = GetEventHandler<IPointerClickHandler>(current);
    d.pointerPress = press;
    d.rawPointerPress = current;
    // The drag target is fixed at the press, so the drag stays with it wherever the pointer goes.
    d.pointerDrag = GetEventHandler<IDragHandler>(current);
    if (d.pointerDrag)
      Execute<IInitializePotentialDragHandler>(d.pointerDrag.get(),
                                               [&](IInitializePotentialDragHandler& h) { h.OnInitializePotentialDrag(d); });
  }
  if (released) {
    // The release goes to the object that was pressed, even if the pointer has since left it.
    if (d.pointerPress) Execute<IPointerUpHandler>(d.pointerPress.get(), [&](IPointerUpHandler& h) { h.OnPointerUp(d); });
    // Handlers are compared, not raw hits: pressing a button's label and releasing on its
    // background both resolve to the button, so it is a click.
    GameObject* clickHandler = GetEventHandler<IPointerClickHandler>(current);
    if (!canceled && d.pointerPress && d.pointerPress.get() == clickHandler && d.eligibleForClick) {
      d.clickCount = 1;
      d.clickTime = Time::unscaledTime();
      Execute<IPointerClickHandler>(clickHandler, [&](IPointerClickHandler& h) { h.OnPointerClick(d); });
    } else if (!canceled && d.pointerDrag && d.dragging) {
      // The drop goes to whatever lies under the pointer and comes before OnEndDrag on the dragged
      // object.
      ExecuteHierarchy<IDropHandler>(current, [&](IDropHandler& h) { h.OnDrop(d); });
    }
    d.eligibleForClick = false;
    d.pointerPress.Reset();
    d.rawPointerPress.Reset();
    // Runs for a canceled touch too, so a drag that began is also closed.
    if (d.pointerDrag && d.dragging)
      Execute<IEndDragHandler>(d.pointerDrag.get(), [&](IEndDragHandler& h) { h.OnEndDrag(d); });
    d.dragging = false;
    d.pointerDrag.Reset();
    // A lifted finger is over nothing.
    HandleEnterExit(d, nullptr);
  }
}

void EventSystem::ProcessMove(PointerEventData& d) { HandleEnterExit(d, d.pointerCurrentRaycast.get()); }

void EventSystem::ProcessDrag(PointerEventData& d) {
  // A pointer that rests before the drag starts does nothing; once dragging, line by line the
  // checks below decide.
  if (!d.pointerDrag || (!d.IsPointerMoving() && !d.dragging)) return;
  if (!d.dragging) {
    float dist = (d.position - d.pressPosition).magnitude();
    // Measured from the press point, not from the last frame. With the default of 10, moving from
    // (100, 100) to (106, 108) is exactly 10 pixels and starts the drag.
    if (d.useDragThreshold && dist < pixelDragThreshold) return;
    Execute<IBeginDragHandler>(d.pointerDrag.get(), [&](IBeginDragHandler& h) { h.OnBeginDrag(d); });
    d.dragging = true;
    // A drag is not a click. A pressed object that does not take the drag (a button in a scroll view) lets go;
    // one that does (a joystick, a slider) stays pressed until the release.
    d.eligibleForClick = false;
    if (d.pointerPress && d.pointerPress.get() != d.pointerDrag.get()) {
      Execute<IPointerUpHandler>(d.pointerPress.get(), [&](IPointerUpHandler& h) { h.OnPointerUp(d); });
      d.pointerPress.Reset();
      d.rawPointerPress.Reset();
    }
  }
  // The target is tested again because OnBeginDrag or OnPointerUp may have destroyed it. The first
  // OnDrag follows OnBeginDrag in the same pass.
  if (d.pointerDrag && d.IsPointerMoving())
    Execute<IDragHandler>(d.pointerDrag.get(), [&](IDragHandler& h) { h.OnDrag(d); });
}

namespace {
bool IsAncestorOrSelf(GameObject* a, GameObject* of) {
  for (GameObject* g = of; g; g = g->parentObject())
    if (g == a) return true;
  return false;
}
// Returns the deepest object that contains both, or null when they share no root.
GameObject* CommonRoot(GameObject* a, GameObject* b) {
  for (GameObject* g = a; g; g = g->parentObject())
    if (IsAncestorOrSelf(g, b)) return g;
  return nullptr;
}
}  // namespace

void EventSystem::HandleEnterExit(PointerEventData& d, GameObject* target) {
  if (!target || !d.pointerEnter) {
    // The list is moved out first, so the loop does not depend on d.hovered while handlers run.
    // This branch also clears leftovers when the entered object has been destroyed.
    auto hovered = std::move(d.hovered);
    d.hovered.clear();
    for (auto& h : hovered)
      if (h) Execute<IPointerExitHandler>(h.get(), [&](IPointerExitHandler& x) { x.OnPointerExit(d); });
    if (!target) {
      d.pointerEnter.Reset();
      return;
    }
  }
  if (d.pointerEnter.get() == target) return;
  // Objects above both the old and the new target stay hovered. Going from one button to another
  // in the same panel, the first exits and the second enters, while the panel gets no event.
  GameObject* common = CommonRoot(d.pointerEnter.get(), target);
  for (GameObject* t = d.pointerEnter.get(); t && t != common; t = t->parentObject()) {
    Execute<IPointerExitHandler>(t, [&](IPointerExitHandler& x) { x.OnPointerExit(d); });
    // Dead references are dropped along with the object just left.
    d.hovered.erase(std::remove_if(d.hovered.begin(), d.hovered.end(), [&](const Ref<GameObject>& r) { return r.get() == t || !r; }),
                    d.hovered.end());
  }
  d.pointerEnter = target;
  // Enter events run from the target outwards and stop below the common parent, which is already
  // in the hovered list.
  for (GameObject* t = target; t && t != common; t = t->parentObject()) {
    Execute<IPointerEnterHandler>(t, [&](IPointerEnterHandler& x) { x.OnPointerEnter(d); });
    d.hovered.emplace_back(t);
  }
}

}  // namespace engine
