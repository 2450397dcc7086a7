/*
 * Yaws the object by frame-time steps; a tilted object spins about its tilted axis.
 */
#include "game/fx/Rotator.h"

#include "engine/content/Fields.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

ENGINE_DEFINE_COMPONENT(Rotator) { f.Field("speed", &Rotator::speed); }

void Rotator::Update() { transform()->Rotate({0.f, speed * engine::Time::deltaTime(), 0.f}, engine::Space::Self); }
