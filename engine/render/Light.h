// The scene's directional light (its object's forward axis), with the ambient and rim terms of the lit look.
#pragma once
#include "engine/content/ComponentMacros.h"
#include "engine/core/Behaviour.h"
#include "engine/math/Color.h"

namespace engine {

class Light : public Behaviour {
  ENGINE_COMPONENT(Light, Behaviour)
 public:
  Color color = Color(1.f, 0.97f, 0.92f, 1.f);
  float intensity = 1.f;
  Color ambientColor = Color(0.52f, 0.55f, 0.62f, 1.f);
  float rimStrength = 0.35f;

  // The first enabled light, or null (the renderer then uses a default from above).
  static Light* main();

  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace engine
