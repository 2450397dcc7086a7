// The floor enemies walk on: a box whose top is at y = 0 with a navigation surface baked from it. Built into
// the current runtime's active scene.
#pragma once
#include "engine/math/Vector3.h"

namespace engine {
class GameObject;
}

struct EnemyFloor {
  // `size` of the box; `onGroundLayer`: on the "Ground" layer, as level floors are.
  static engine::GameObject* Create(engine::Vector3 size, bool onGroundLayer = false);
};
