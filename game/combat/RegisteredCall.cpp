/*
 * Resolves type and method names through the engine's type registry at run time. What Find or
 * FindInParent returns can go straight into Invoke, since a null component only makes it answer
 * false.
 */
#include "game/combat/RegisteredCall.h"

#include "engine/core/ComponentType.h"
#include "engine/core/GameObject.h"

using engine::Component;
using engine::GameObject;

Component* RegisteredCall::Find(const GameObject* go, std::string_view typeName) {
  if (!go) return nullptr;
  const engine::ComponentType* wanted = engine::TypeRegistry::Get().Find(typeName);
  if (!wanted) return nullptr;  // that room is not built into this program
  for (auto& c : go->components()) {
    const engine::ComponentType* t = c->componentType();
    if (t && t->IsA(wanted)) return c.get();
  }
  return nullptr;
}

// The nearest object wins: `go` is searched in full before its parent is looked at.
Component* RegisteredCall::FindInParent(const GameObject* go, std::string_view typeName) {
  for (; go; go = go->parentObject())
    if (Component* c = Find(go, typeName)) return c;
  return nullptr;
}

namespace {
// The registered argument kind must equal the requested one. A method registered with an object
// argument is therefore not run by the Invoke without one, which answers false.
bool Call(Component* c, std::string_view method, const engine::MethodArg& arg, engine::MethodInfo::Arg kind) {
  if (!c || !c->componentType()) return false;
  const engine::MethodInfo* m = c->componentType()->FindMethod(method);
  if (!m || m->arg != kind) return false;
  m->call(*c, arg);
  return true;
}
}  // namespace

bool RegisteredCall::Invoke(Component* c, std::string_view method) {
  return Call(c, method, {}, engine::MethodInfo::Arg::None);
}

bool RegisteredCall::Invoke(Component* c, std::string_view method, GameObject* arg) {
  engine::MethodArg a;
  a.object = engine::Ref<engine::Object>(arg);
  return Call(c, method, a, engine::MethodInfo::Arg::Object);
}
