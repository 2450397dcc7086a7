// A low-health cue that does not hang on colour: below the bar's warning threshold the bar's frame throbs
// (thickens and thins a few times a second), so a player who cannot tell the warning red from the green still
// sees a fighter in danger. A bar may also name a mark that shows only then (the monster's heart cracks).
#pragma once
#include "engine/content/ComponentMacros.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine
class HealthBarController;

// API
//   bar                 the health bar (empty: the one on this object)
//   frame               what throbs (empty: the bar's frame)
//   throb, perSecond    how much thicker at the peak (0.5: half again), throbs a second
//   lowMark             shown while the cue is on, hidden otherwise (empty: none)
//   low()               the cue is on
class LowHealthCue : public engine::Behaviour {
  ENGINE_COMPONENT(LowHealthCue, engine::Behaviour)
 public:
  engine::Ref<HealthBarController> bar;
  engine::Ref<engine::Transform> frame;
  engine::Ref<engine::GameObject> lowMark;
  float throb = 0.6f;
  float perSecond = 2.5f;

  void Start() override;
  void LateUpdate() override;

  bool low() const { return low_; }

 private:
  void ShowLow(bool low);

  engine::Vector3 restScale_ = engine::Vector3::one();
  bool low_ = false;
  float phase_ = 0.f;
};
