// Turns this frame's touches (and the hovering mouse) into pointer events on UI objects: enter, exit, down,
// up, click, drag. Raycasts go through the canvases' graphics, top first; each event goes to the first object up
// from the hit with a handler for it (PointerHandlers.h). Runs right after input is sampled, before Update.
#pragma once
#include <map>
#include <memory>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Service.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/PointerHandlers.h"

namespace engine {

class EventSystem : public Service {
 public:
  // The current runtime's event system; null before any canvas or code asked for one.
  static EventSystem* current();
  static EventSystem& Get();

  // After the canvas system has fitted the canvases (800).
  int priority() const override { return 810; }

  // Pixels a press must travel before it becomes a drag.
  float pixelDragThreshold = 10.f;
  // False: no pointer events are sent (pointers are still tracked).
  bool sendPointerEvents = true;

  // Is the pointer over a UI object that takes raycasts? `pointerId` is a touch's fingerId; -1 is the primary
  // pointer (touch 0 while pressed, else the hovering mouse). A touch that ended this frame still answers from
  // where it was lifted.
  static bool IsPointerOverGameObject(int pointerId = -1);
  bool IsPointerOver(int pointerId) const;
  // The tracked pointer, or null.
  const PointerEventData* GetPointer(int pointerId) const;
  // The top object under a screen point that takes raycasts, or null.
  [[nodiscard]] GameObject* RaycastTop(Vector2 screenPoint) const;

  GameObject* currentSelectedGameObject() const { return selected_.get(); }
  void SetSelectedGameObject(GameObject* go) { selected_ = go; }

  // Sends to the active, enabled components of `go` implementing H; true when one took it.
  template <class H, class F>
  static bool Execute(GameObject* go, F&& call);
  // The first object from `go` up its parents with a component implementing H.
  template <class H>
  static GameObject* GetEventHandler(GameObject* go);
  // Execute on GetEventHandler<H>(go); returns that object.
  template <class H, class F>
  static GameObject* ExecuteHierarchy(GameObject* go, F&& call);

  void OnFrameStart() override { Process(); }
  // One pass over this frame's input (the runtime calls it; tests may too).
  void Process();

 private:
  struct Pointer {
    PointerEventData data;
    bool ended = false;  // dropped on the next pass
  };
  std::map<int, Pointer> pointers_;
  Ref<GameObject> selected_;
  Vector2 lastMouse_;
  bool mouseKnown_ = false;

  void ProcessPress(PointerEventData& d, bool pressed, bool released, bool canceled);
  void ProcessMove(PointerEventData& d);
  void ProcessDrag(PointerEventData& d);
  void HandleEnterExit(PointerEventData& d, GameObject* target);
};

template <class H, class F>
bool EventSystem::Execute(GameObject* go, F&& call) {
  if (!go || !go->alive() || !go->activeInHierarchy()) return false;
  std::vector<Ref<Component>> comps;
  for (auto& c : go->components())
    if (dynamic_cast<H*>(c.get())) comps.emplace_back(c.get());
  bool any = false;
  for (auto& r : comps) {
    Component* c = r.get();
    if (!c) continue;
    if (auto* b = dynamic_cast<Behaviour*>(c); b && !b->isActiveAndEnabled()) continue;
    call(*dynamic_cast<H*>(c));
    any = true;
  }
  return any;
}

template <class H>
GameObject* EventSystem::GetEventHandler(GameObject* go) {
  for (; go; go = go->parentObject()) {
    if (!go->activeInHierarchy()) continue;
    for (auto& c : go->components()) {
      if (!dynamic_cast<H*>(c.get())) continue;
      if (auto* b = dynamic_cast<Behaviour*>(c.get()); b && !b->isActiveAndEnabled()) continue;
      return go;
    }
  }
  return nullptr;
}

template <class H, class F>
GameObject* EventSystem::ExecuteHierarchy(GameObject* go, F&& call) {
  GameObject* h = GetEventHandler<H>(go);
  if (h) Execute<H>(h, call);
  return h;
}

}  // namespace engine
