// A coloured marker the player drags from a rigging button onto a drawn part: it follows the pointer, claims
// the part under it (tinting it), and is dropped when the pointer lifts over nothing.
#pragma once
#include "engine/content/ComponentMacros.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "game/common/BodyPart.h"

namespace engine {
class RectTransform;
}
class MonsterBodyPart;
class RiggingManager;

// API
//   Setup(part, colour)     the marker's role and tint
//   StartDragging()         follows the pointer until the primary pointer lifts
//   LookForParts()          the sphere cast under the marker: claims, switches or releases a part
//   ReleasePart()           gives the held part its colour back
//   FollowPointer(screen)   places the marker under a screen point
class BodyMarker : public engine::Behaviour {
  ENGINE_COMPONENT(BodyMarker, engine::Behaviour)
 public:
  static constexpr float kCastRadius = 0.025f;
  static constexpr float kCastBack = 0.25f;
  static constexpr float kCastLength = 0.5f;

  bool isDragging = false;
  engine::Ref<engine::RectTransform> rTransform;
  BodyPart bodyPart = BodyPart::NONE;
  engine::Color markerColor = engine::Color::white();
  engine::Ref<MonsterBodyPart> relatedPart;
  engine::Color lastColor = engine::Color::white();
  engine::Ref<RiggingManager> riggingManager;  // told when the marker is dropped on nothing

  void Awake() override;
  void Update() override;

  void Setup(BodyPart part, engine::Color color);
  void StartDragging() { isDragging = true; }
  void LookForParts();
  void ReleasePart();
  void FollowPointer(engine::Vector2 screenPoint);
};
