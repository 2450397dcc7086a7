// Keeps the drawn side of a flat monster towards the camera. The fighter's root turns freely (targeting,
// steering, projectiles and the multishot spread use its facing); the body below it shows that facing only
// within maxYaw of the camera, so a drawing is never seen edge-on. Acts only while the fighter plays (its
// body is dynamic, the game out of its menu state); the drawing screen sees the parts unturned.
#pragma once
#include "engine/content/ComponentMacros.h"
#include "engine/core/Behaviour.h"

// API
//   static DisplayYaw(facing, camera, maxYaw, previousSide)   the body's world yaw for a root facing `facing`
//                                                             and a camera looking along `camera` (degrees)
class DrawnSideFacing : public engine::Behaviour {
  ENGINE_COMPONENT(DrawnSideFacing, engine::Behaviour)
 public:
  float maxYaw = 30.f;      // the most the drawing turns away from the camera, degrees
  float turnSpeed = 540.f;  // degrees per second the shown yaw follows the wanted one
  // Facing nearly away from the camera (within this of straight away) keeps the side it leaned to, so that
  // walking up the screen does not flip the drawing from one side to the other every frame.
  float awayHold = 20.f;

  void LateUpdate() override;

  // The drawn side's world yaw: the camera-facing yaw (the drawing looks back along the camera's view) plus
  // the fighter's turn from it, clamped to ±maxYaw. `side` (+1 or -1) is the lean kept when facing away; it
  // is updated to the side this facing leans to.
  static float DisplayYaw(float facingYaw, float cameraYaw, float maxYaw, float awayHold, int& side);

 private:
  float shownYaw_ = 0.f;
  bool tracking_ = false;
  int side_ = 1;
};
