// Internal: small JSON readers for clip and controller files, failing with the file and JSON path.
#pragma once
#include <initializer_list>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/content/ReadContext.h"
#include "engine/math/Vector3.h"

namespace engine::anim_json {

inline float Number(const nlohmann::json& j, ReadContext& c) {
  if (!j.is_number()) c.Fail("expected a number");
  return j.get<float>();
}

inline Vector3 Vec3(const nlohmann::json& j, ReadContext& c) {
  if (!j.is_array() || j.size() != 3) c.Fail("expected [x, y, z]");
  return {Number(j[0], c), Number(j[1], c), Number(j[2], c)};
}

// An object whose every key is one of `allowed`.
inline void Object(const nlohmann::json& j, ReadContext& c, std::initializer_list<const char*> allowed) {
  if (!j.is_object()) c.Fail("expected an object");
  for (auto it = j.begin(); it != j.end(); ++it) {
    bool ok = false;
    for (const char* a : allowed) ok |= it.key() == a;
    if (!ok) {
      auto s = c.Enter(it.key());
      c.Fail("unknown field \"" + it.key() + "\"");
    }
  }
}

inline const nlohmann::json& Required(const nlohmann::json& j, const char* key, ReadContext& c) {
  auto it = j.find(key);
  if (it == j.end()) c.Fail(std::string("missing \"") + key + "\"");
  return *it;
}

inline std::string Text(const nlohmann::json& j, ReadContext& c) {
  if (!j.is_string()) c.Fail("expected a text");
  return j.get<std::string>();
}

}  // namespace engine::anim_json
