// Lays 25 numbered guides on a sphere around itself (golden spiral, 25 at the bottom down to 1 at the top),
// each turned to face outwards.
#pragma once
#include "engine/content/ComponentMacros.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

class NumericGuideMaker : public engine::Behaviour {
  ENGINE_COMPONENT(NumericGuideMaker, engine::Behaviour)
 public:
  static constexpr int kGuideCount = 25;
  static constexpr float kRadius = 2.4f;
  static constexpr float kGoldenAngle = 2.3999631f;  // radians

  engine::Ref<engine::GameObject> guidePrefab;  // a template with a Text

  void Start() override;
  // The i-th point of the spiral on the unit sphere.
  static engine::Vector3 SpiralPoint(int i);
};
