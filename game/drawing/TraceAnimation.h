// A UI element that goes round a circle while it is shown, as a finger drawing it: the level-1 tutorial's hand
// tracing the head it asks the player to draw. Its anchored position when first shown is the circle's centre.
#pragma once
#include "engine/content/ComponentMacros.h"
#include "engine/core/Behaviour.h"
#include "engine/math/Vector2.h"

class TraceAnimation : public engine::Behaviour {
  ENGINE_COMPONENT(TraceAnimation, engine::Behaviour)
 public:
  float radius = 50.f;         // canvas units
  float secondsPerLoop = 1.6f;
  float pauseSeconds = 0.5f;   // the finger rests at the start between two loops

  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

 private:
  engine::Vector2 centre_;
  bool centreKnown_ = false;
  float time_ = 0.f;
  void Place(float turn);
};
