// Type information of a registered component: its name, base, factory, configurable fields and bindable methods.
// Content reads fields through it; Instantiate copies them through it (references remapped to the copies).
#pragma once
#include <functional>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/core/Ref.h"

namespace engine {

class Component;
class ReadContext;

// Old object -> its copy, for every object of a copied hierarchy.
struct RemapTable {
  std::unordered_map<const Object*, Object*> map;
  Object* Map(const Object* o) const {
    auto it = map.find(o);
    return it == map.end() ? const_cast<Object*>(o) : it->second;
  }
};

struct FieldInfo {
  std::string name;
  std::function<void(Object& dst, const Object& src, const RemapTable&)> copy;
  std::function<void(Object& obj, const nlohmann::json& value, ReadContext& ctx)> read;
};

// The fixed argument a content binding passes to a method.
struct MethodArg {
  bool b = false;
  int i = 0;
  float f = 0.f;
  std::string s;
  Ref<Object> object;
};

struct MethodInfo {
  enum class Arg { None, Bool, Int, Float, String, Object };
  std::string name;
  Arg arg = Arg::None;
  std::function<void(Object& target, const MethodArg& arg)> call;
};

struct ComponentType {
  std::string name;
  const ComponentType* base = nullptr;
  std::function<std::unique_ptr<Component>()> create;
  std::vector<FieldInfo> fields;
  std::vector<MethodInfo> methods;

  [[nodiscard]] const FieldInfo* FindField(std::string_view n) const;
  [[nodiscard]] const MethodInfo* FindMethod(std::string_view n) const;
  bool IsA(const ComponentType* other) const;
  void CopyFields(Object& dst, const Object& src, const RemapTable& remap) const;
};

// Every registered component type, by name. Filled by static registration in each component's source.
class TypeRegistry {
 public:
  static TypeRegistry& Get();
  void Add(const ComponentType* t);
  [[nodiscard]] const ComponentType* Find(std::string_view name) const;
  std::vector<const ComponentType*> All() const;

 private:
  std::unordered_map<std::string, const ComponentType*> types_;
};

}  // namespace engine
