// One drawn body part of the monster: a capped tube made from one stroke, its role once rigged, its colour
// when it was made, and the body marker that claims it during manual rigging.
#pragma once
#include <vector>

#include "engine/content/ComponentMacros.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/math/Bounds.h"
#include "engine/math/Color.h"
#include "game/common/BodyPart.h"

namespace engine {
class Material;
class TubeRenderer;
}  // namespace engine
class BodyMarker;

// API
//   tube()                   the part's tube (null when missing)
//   TubeMaterial()           the tube renderer's own material (null without a renderer)
//   Materials()              the tube's materials and those of its two end spheres
//   SetColor(c)              every material of Materials() takes c
//   CollidersCenter()        centre of the part's collider bounds (the tube's bounds when it has no collider)
class MonsterBodyPart : public engine::Behaviour {
  ENGINE_COMPONENT(MonsterBodyPart, engine::Behaviour)
 public:
  static constexpr const char* kEndSphereName = "End Sphere";

  engine::Ref<BodyMarker> asignedMarker;
  engine::Color assignedColor = engine::Color::white();
  BodyPart bodyPart = BodyPart::NONE;
  bool isFirstPart = false;
  // Declared with the part; nothing reads them.
  engine::Vector3 positionOffset;
  engine::Vector3 rotationOffset;
  engine::Ref<engine::Transform> relatedLimb;

  engine::TubeRenderer* tube() const;
  engine::Material* TubeMaterial() const;
  std::vector<engine::Material*> Materials() const;
  void SetColor(const engine::Color& c) const;
  engine::Vector3 CollidersCenter() const;
  // The last tube point in the part's local space (the origin for an empty tube).
  engine::Vector3 LastTubePoint() const;
};
