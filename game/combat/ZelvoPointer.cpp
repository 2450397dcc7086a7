/*
 * Tilts its object at the start, then swings it about a pivot with a sine of the running time.
 */
#include "game/combat/ZelvoPointer.h"

#include <cmath>

#include "engine/content/Fields.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

ENGINE_DEFINE_COMPONENT(ZelvoPointer) {
  f.Field("pivot", &ZelvoPointer::pivot).Field("range", &ZelvoPointer::range);
}

void ZelvoPointer::Start() { transform()->setEulerAngles(engine::Vector3(0.f, 0.f, -30.f)); }

void ZelvoPointer::Update() {
  if (!pivot) return;
  // Scaled by deltaTime: range 10 in a 0.02 s frame turns at most 0.2 degrees.
  float degrees = std::sin(engine::Time::time() * 20.f) * range * engine::Time::deltaTime();
  transform()->RotateAround(pivot->position(), engine::Vector3::forward(), degrees);
}
