// A screen element with banner offsets: where it would sit with and without a banner ad. It moves nothing.
#pragma once
#include "engine/content/ComponentMacros.h"
#include "engine/core/Behaviour.h"

class AdjustToBanner : public engine::Behaviour {
  ENGINE_COMPONENT(AdjustToBanner, engine::Behaviour)
 public:
  float extraHeightWithBanner = 0.f;
  float currentHeightAdd = 0.f;

  void OnEnable() override {}
  void AdjustWithBanner() {}
  void AdjustWithoutBanner() {}
};
