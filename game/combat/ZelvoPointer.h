// A hint pointer that wiggles about a pivot.
#pragma once
#include "engine/content/ComponentMacros.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class Transform;
}

class ZelvoPointer : public engine::Behaviour {
  ENGINE_COMPONENT(ZelvoPointer, engine::Behaviour)
 public:
  engine::Ref<engine::Transform> pivot;
  float range = 10.f;  // degrees per second at the peak of the wiggle

  void Start() override;
  void Update() override;
};
