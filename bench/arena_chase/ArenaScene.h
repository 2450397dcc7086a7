// Lays the arena chase out in the current runtime: the static boxes under a NavMeshSurface (baked at once with
// the layout's settings), the player on its circle and the first N enemies, each a dynamic capsule body driven
// by a PathChaser or walked by a NavMeshAgent.
#pragma once
#include <string>
#include <vector>

#include "ArenaLayout.h"

namespace engine {
class Transform;
}
class ChaseDriver;
struct ChaseStats;

enum class ChaseBody {
  Rigidbody,     // bodies steered by path queries (PathChaser)
  NavMeshAgent,  // bodies walked by the engine's agents over the Detour crowd (AgentChaser)
};
const char* ChaseBodyName(ChaseBody body);

class ArenaScene {
 public:
  // Throws std::runtime_error when the layout has too few spawns or the mesh cannot bake.
  static ArenaScene Build(const ArenaLayout& layout, int enemies, ChaseBody body, ChaseStats* stats);

  ChaseDriver* driver = nullptr;
  std::vector<engine::Transform*> enemies;
  double bakeMilliseconds = 0.0;  // collecting the colliders and baking, wall time
  int polygons = 0;

  // Mean distance across the ground from the enemies to `feet`.
  double MeanDistanceTo(const engine::Vector3& feet) const;
};
