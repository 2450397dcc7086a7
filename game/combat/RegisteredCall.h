// Reaches components of other rooms on a touched object by their registered type name, and calls their
// registered methods, so that combat code needs no header of theirs (money blocks, crates, stacks).
#pragma once
#include <string_view>

namespace engine {
class Component;
class GameObject;
}  // namespace engine

struct RegisteredCall {
  // The first component of `go` whose registered type is `typeName` or derives from it; null when none.
  static engine::Component* Find(const engine::GameObject* go, std::string_view typeName);
  // The same, searching `go` and then its parents.
  static engine::Component* FindInParent(const engine::GameObject* go, std::string_view typeName);
  // Calls a registered method without an argument, or with an object argument; false when the component has
  // no such method (nothing is called).
  static bool Invoke(engine::Component* c, std::string_view method);
  static bool Invoke(engine::Component* c, std::string_view method, engine::GameObject* arg);
};
