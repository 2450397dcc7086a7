// A spot of a base level that gets a ground block (a plinth under a cannon or tower) when it starts: a copy of
// the ground-box template as its child, at positionOffset.
#pragma once
#include "engine/content/ComponentMacros.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"

namespace engine {
class GameObject;
}

class GroundBoxPlaceholder : public engine::Behaviour {
  ENGINE_COMPONENT(GroundBoxPlaceholder, engine::Behaviour)
 public:
  engine::Vector3 positionOffset{0.f, -0.37f, 0.f};
  // The game has no environment manager to hold the level's ground-box look, so each spot names it.
  engine::Ref<engine::GameObject> groundBox;

  void Start() override;
};
