/*
 * Looks up fields and methods along a type's chain of bases and keeps the table of types by name.
 * The table holds bare pointers, so a registered type must outlive its use there.
 */
#include "engine/core/ComponentType.h"

#include <cstdio>
#include <cstdlib>

#include "engine/core/Component.h"

namespace engine {

// Starts at the type itself, so a derived field hides a base field of the same name.
const FieldInfo* ComponentType::FindField(std::string_view n) const {
  for (const ComponentType* t = this; t; t = t->base)
    for (auto& f : t->fields)
      if (f.name == n) return &f;
  return nullptr;
}

const MethodInfo* ComponentType::FindMethod(std::string_view n) const {
  for (const ComponentType* t = this; t; t = t->base)
    for (auto& m : t->methods)
      if (m.name == n) return &m;
  return nullptr;
}

bool ComponentType::IsA(const ComponentType* other) const {
  for (const ComponentType* t = this; t; t = t->base)
    if (t == other) return true;
  return false;
}

void ComponentType::CopyFields(Object& dst, const Object& src, const RemapTable& remap) const {
  // Base fields go first; a derived entry that writes the same member has the last word.
  if (base) base->CopyFields(dst, src, remap);
  for (auto& f : fields) f.copy(dst, src, remap);
}

TypeRegistry& TypeRegistry::Get() {
  // Built on first use, so static registration works whatever order the source files are
  // initialised in.
  static TypeRegistry r;
  return r;
}

void TypeRegistry::Add(const ComponentType* t) {
  auto [it, inserted] = types_.emplace(t->name, t);
  // Adding the same type again does nothing; a second type under a taken name ends the program.
  if (!inserted && it->second != t) {
    std::fprintf(stderr, "component type registered twice: %s\n", t->name.c_str());
    std::abort();
  }
}

const ComponentType* TypeRegistry::Find(std::string_view name) const {
  auto it = types_.find(std::string(name));
  return it == types_.end() ? nullptr : it->second;
}

std::vector<const ComponentType*> TypeRegistry::All() const {
  std::vector<const ComponentType*> v;
  // Hash map order: callers must not rely on it.
  for (auto& [n, t] : types_) v.push_back(t);
  return v;
}

}  // namespace engine
