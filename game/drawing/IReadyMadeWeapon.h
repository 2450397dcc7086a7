// A ready-made weapon template as the weapon maker sees it: how it sits in play and where the hand holds it.
// The weapon component of the combat room implements it; ReadyMadeWeapon stands in until then.
#pragma once
#include "engine/math/Vector3.h"

namespace engine {
class Transform;
}

class IReadyMadeWeapon {
 public:
  virtual ~IReadyMadeWeapon() = default;
  virtual engine::Vector3 GetLocalRotationIngame() const = 0;  // Euler degrees; zero keeps the current rotation
  virtual engine::Vector3 GetScaleIngame() const = 0;          // zero keeps the current scale
  virtual engine::Transform* GetHandler() const = 0;           // the grip, or null
};
