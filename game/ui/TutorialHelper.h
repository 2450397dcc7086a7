// A point of interest in a level: while the monster in play comes near it, and it is on screen, on the first
// pass through the levels, the HUD's finger tutorial stays up.
#pragma once
#include "engine/content/ComponentMacros.h"
#include "engine/core/Behaviour.h"

namespace engine {
class Transform;
}

// API
//   showsTutorial, minDistanceToShowTutorial    configuration (content)
//   static WantsFinger(point, minDistance)      during play on the first pass, the monster on the ground is at
//                                               most minDistance from `point` and `point` is on screen
//   static OnScreen(point)                      its viewport point through the game camera lies strictly
//                                               inside 0..1 on both axes
class TutorialHelper : public engine::Behaviour {
  ENGINE_COMPONENT(TutorialHelper, engine::Behaviour)
 public:
  bool showsTutorial = true;
  float minDistanceToShowTutorial = 3.5f;

  void Update() override;

  static bool WantsFinger(const engine::Transform* point, float minDistance);
  static bool OnScreen(const engine::Transform* point);
};
