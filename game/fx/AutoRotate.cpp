/*
 * Scales Speed by the frame time, so the turn rate does not depend on the frame rate: at Speed 90,
 * a 0.02 s frame turns 1.8 degrees.
 */
#include "game/fx/AutoRotate.h"

#include "engine/content/Fields.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

ENGINE_DEFINE_COMPONENT(AutoRotate) {
  f.Field("Speed", &AutoRotate::Speed)
      .Field("RotateOnX", &AutoRotate::RotateOnX)
      .Field("RotateOnY", &AutoRotate::RotateOnY)
      .Field("RotateOnZ", &AutoRotate::RotateOnZ);
}

void AutoRotate::Update() {
  const float step = Speed * engine::Time::deltaTime();
  transform()->Rotate({RotateOnX ? step : 0.f, RotateOnY ? step : 0.f, RotateOnZ ? step : 0.f}, engine::Space::Self);
}
