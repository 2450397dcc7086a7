// A soft dark disc on the ground under its object: cheap contact shadows for characters and props.
#pragma once
#include "engine/content/ComponentMacros.h"
#include "engine/core/Behaviour.h"

namespace engine {

class BlobShadow : public Behaviour {
  ENGINE_COMPONENT(BlobShadow, Behaviour)
 public:
  float radius = 0.5f;
  float opacity = 0.45f;
  float groundHeight = 0.f;  // world y of the ground the disc lies on
  float fadeHeight = 6.f;    // the disc fades out as the object rises this far above the ground

  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace engine
