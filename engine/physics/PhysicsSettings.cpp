/*
 * Reads the physics settings JSON into a PhysicsSettings value and keeps the layer matrix
 * symmetric while doing so. LoadFromContent builds the path and calls Load, which wraps
 * LoadOrThrow and turns its exceptions into a logged warning plus defaults. The content validator
 * calls LoadOrThrow itself, so there the same problem comes out as an exception. Each key is
 * optional, and a key the reader does not know passes without a report.
 */
#include "engine/physics/PhysicsSettings.h"

#include <filesystem>
#include <nlohmann/json.hpp>

#include "engine/content/ContentLoader.h"
#include "engine/content/ContentValidator.h"
#include "engine/content/ReadContext.h"
#include "engine/content/Resources.h"
#include "engine/core/Debug.h"
#include "engine/core/LayerMask.h"

namespace engine {

// Writes both rows, because AnyLayersCollide reads only the rows of its first set: (3, 5, false)
// clears bit 5 of collides[3] and bit 3 of collides[5]. Layers outside 0..31 are ignored, in line
// with LayersCollide, which answers true for them.
void PhysicsSettings::SetLayersCollide(int a, int b, bool collide) {
  if (a < 0 || a > 31 || b < 0 || b > 31) return;
  auto set = [&](int x, int y) {
    uint32_t bit = 1u << y;
    collides[static_cast<size_t>(x)] = collide ? (collides[static_cast<size_t>(x)] | bit)
                                                : (collides[static_cast<size_t>(x)] & ~bit);
  };
  set(a, b);
  set(b, a);
}

namespace {

// Layer indices a name stands for: one layer, or all of them for "*".
std::vector<int> LayersNamed(const nlohmann::json& j, const std::string& file) {
  if (!j.is_string()) throw ContentError(file + ": ignoreCollisions entries are pairs of layer names");
  std::string name = j.get<std::string>();
  std::vector<int> out;
  if (name == "*") {
    for (int i = 0; i < 32; ++i) out.push_back(i);
    return out;
  }
  int l = LayerMask::NameToLayer(name);
  if (l < 0) throw ContentError(file + ": unknown layer \"" + name + "\" in ignoreCollisions");
  out.push_back(l);
  return out;
}

}  // namespace

PhysicsSettings PhysicsSettings::Load(const std::string& file) {
  // With an error_code, exists() returns false instead of throwing, so a path that cannot be
  // examined gives the defaults without a warning.
  std::error_code ec;
  if (!std::filesystem::exists(file, ec)) return {};  // no file: defaults, everything collides
  try {
    return LoadOrThrow(file);
  } catch (const std::exception& e) {
    Debug::LogWarning(std::string("Physics settings ignored: ") + e.what());
  }
  return {};
}

PhysicsSettings PhysicsSettings::LoadOrThrow(const std::string& file) {
  PhysicsSettings s;
  {
    nlohmann::json j = ContentLoader::ParseFile(file);
    if (!j.is_object()) throw ContentError(file + ": expected an object");
    // Starts from the defaults, so an absent key keeps its default value.
    PhysicsSettings r;
    if (j.contains("gravity")) {
      const auto& g = j["gravity"];
      // The size is tested before any element: indexing a const JSON array past its end is
      // undefined.
      if (!g.is_array() || g.size() != 3 || !g[0].is_number() || !g[1].is_number() || !g[2].is_number())
        throw ContentError(file + ": \"gravity\" must be [x, y, z]");
      r.gravity = {g[0].get<float>(), g[1].get<float>(), g[2].get<float>()};
    }
    if (j.contains("solverIterations")) {
      // A value written as 10.0 is refused too, since the parser stores it as a floating-point
      // number.
      if (!j["solverIterations"].is_number_integer() || j["solverIterations"].get<int>() < 1)
        throw ContentError(file + ": \"solverIterations\" must be a whole number of at least 1");
      r.solverIterations = j["solverIterations"].get<int>();
    }
    for (const char* key : {"queriesHitTriggers", "autoSyncTransforms"}) {
      if (!j.contains(key)) continue;
      if (!j[key].is_boolean()) throw ContentError(file + ": \"" + key + "\" must be true or false");
      (std::string(key) == "queriesHitTriggers" ? r.queriesHitTriggers : r.autoSyncTransforms) = j[key].get<bool>();
    }
    if (j.contains("ignoreCollisions")) {
      const auto& list = j["ignoreCollisions"];
      if (!list.is_array()) throw ContentError(file + ": \"ignoreCollisions\" must be a list of pairs");
      for (const auto& pair : list) {
        if (!pair.is_array() || pair.size() != 2)
          throw ContentError(file + ": ignoreCollisions entries are pairs of layer names");
        // Crosses both name lists: ["UI", "*"] makes 1 x 32 calls. Repeated or mirrored pairs do
        // no harm, as clearing a bit twice changes nothing.
        for (int a : LayersNamed(pair[0], file))
          for (int b : LayersNamed(pair[1], file)) r.SetLayersCollide(a, b, false);
      }
    }
    s = r;
  }
  return s;
}

// --validate-content reads the file strictly.
[[maybe_unused]] static const bool kValidated = ContentValidator::AddChecker(
    "settings/physics.json", [](const std::string& file) { PhysicsSettings::LoadOrThrow(file); });

PhysicsSettings PhysicsSettings::LoadFromContent() {
  return Load(Resources::ContentRoot() + "/settings/physics.json");
}

}  // namespace engine
