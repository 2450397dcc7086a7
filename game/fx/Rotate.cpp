/*
 * Scaling by frame time makes the turn independent of frame rate: speed 2 with (0, 45, 0) gives 90
 * degrees a second.
 */
#include "game/fx/Rotate.h"

#include "engine/content/Fields.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

ENGINE_DEFINE_COMPONENT(Rotate) { f.Field("speed", &Rotate::speed).Field("eulerAngles", &Rotate::eulerAngles); }

void Rotate::Update() { transform()->Rotate(eulerAngles * (speed * engine::Time::deltaTime()), engine::Space::Self); }
