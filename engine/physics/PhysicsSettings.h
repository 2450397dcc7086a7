// World settings read from content/settings/physics.json: gravity, solver, query defaults and the layer matrix.
//
//   {"gravity": [0, -9.81, 0], "solverIterations": 10, "queriesHitTriggers": true,
//    "ignoreCollisions": [["Projectile", "Projectile"], ["UI", "*"]]}
// "*" stands for every layer. A missing file leaves the defaults (everything collides); a broken one is
// reported in the log and leaves the defaults too.
#pragma once
#include <array>
#include <cstdint>
#include <string>

#include "engine/math/Vector3.h"

namespace engine {

struct PhysicsSettings {
  Vector3 gravity{0.f, -9.81f, 0.f};
  int solverIterations = 10;
  bool queriesHitTriggers = true;
  bool autoSyncTransforms = false;
  // collides[a] has bit b when layers a and b meet; kept symmetric.
  std::array<uint32_t, 32> collides;

  PhysicsSettings() { collides.fill(~0u); }
  bool LayersCollide(int a, int b) const {
    if (a < 0 || a > 31 || b < 0 || b > 31) return true;
    return (collides[static_cast<size_t>(a)] >> b) & 1u;
  }
  void SetLayersCollide(int a, int b, bool collide);
  // Whether any layer of the first set meets any of the second (sets as bit masks).
  bool AnyLayersCollide(uint32_t a, uint32_t b) const {
    for (int i = 0; a; ++i, a >>= 1)
      if ((a & 1u) && (collides[static_cast<size_t>(i)] & b)) return true;
    return false;
  }

  // Reads `file` (layer names resolved through LayerMask); problems go to the log as warnings.
  static PhysicsSettings Load(const std::string& file);
  // The same, throwing ContentError (or a JSON error) on any problem: for the content validator.
  static PhysicsSettings LoadOrThrow(const std::string& file);
  // content/settings/physics.json of the current runtime's content folder.
  static PhysicsSettings LoadFromContent();
};

}  // namespace engine
