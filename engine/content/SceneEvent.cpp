/*
 * Resolves a content binding afresh at each call and runs the method through the type information
 * of the component it finds. Since nothing is cached, a target that has died or changed its
 * components is noticed at the next call.
 */
#include "engine/content/SceneEvent.h"

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"

namespace engine {

Object* EventBinding::FindReceiver(const MethodInfo** found) const {
  Object* t = target.get();
  if (!t) return nullptr;
  auto matches = [&](Component* c) -> bool {
    const ComponentType* ct = c->componentType();
    if (!ct) return false;
    if (!component.empty()) {
      bool named = false;
      // Base names count too: a binding that names a base type also accepts a component derived
      // from it.
      for (const ComponentType* x = ct; x; x = x->base) named |= x->name == component;
      if (!named) return false;
    }
    *found = ct->FindMethod(method);
    return *found != nullptr;
  };
  if (auto* go = dynamic_cast<GameObject*>(t)) {
    for (auto& c : go->components())
      if (matches(c.get())) return c.get();
    return nullptr;
  }
  if (auto* c = dynamic_cast<Component*>(t)) return matches(c) ? c : nullptr;
  return nullptr;
}

void EventBinding::Call(const MethodArg* eventArg) const {
  const MethodInfo* m = nullptr;
  Object* receiver = FindReceiver(&m);
  // A target that is gone is passed over silently; only a live one without the method is worth a
  // warning.
  if (!receiver) {
    if (target) Debug::LogWarning("event binding: no method " + method + " on " + target->name());
    return;
  }
  // With neither a fixed nor an event argument the method gets the defaults: false, 0, an empty
  // string, no object.
  static const MethodArg none;
  m->call(*receiver, hasArg ? arg : (eventArg ? *eventArg : none));
}

}  // namespace engine
