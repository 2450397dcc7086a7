// The arena chase layout: static boxes, obstacle and spawn positions, capsule, player circle and bake settings,
// read from the committed layout file and checked against the arena's construction rules.
#pragma once
#include <string>
#include <vector>

#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/nav/NavMeshBuildSettings.h"

struct ArenaBox {
  std::string name;
  engine::Vector3 centre;
  engine::Vector3 halfExtents;
};

struct ArenaLayout {
  // Enemy (and player) capsule.
  float capsuleRadius = 0.f;
  float capsuleHeight = 0.f;   // end to end
  float capsuleCentreY = 0.f;  // above the feet
  // The player circles the middle: position angle theta0 + speed / radius * t.
  float playerRadius = 0.f;
  float playerSpeed = 0.f;
  float playerTheta0 = 0.f;
  engine::NavMeshBuildSettings bake;
  std::vector<ArenaBox> staticBoxes;   // as listed in the file
  std::vector<engine::Vector2> obstacles;  // x, z
  std::vector<engine::Vector2> spawns;     // x, z; the first N are the N-enemy set

  // Throws std::runtime_error naming the file and what is wrong.
  static ArenaLayout Load(const std::string& path);

  // Ground 60 x 1 x 60 with its top at y = 0, four walls 3 high and 1 thick with inner faces at +-29, and a
  // 2 x 2 x 2 box resting on the ground at every obstacle position.
  static std::vector<ArenaBox> BoxesFromRules(const std::vector<engine::Vector2>& obstacles);

  // What disagrees with the rules and the workload's constants (empty when the layout is sound): the listed
  // boxes against BoxesFromRules, capsule, player, bake settings, spawn count and spawn placement.
  std::vector<std::string> Check(int maxEnemies) const;
};
