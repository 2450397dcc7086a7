/*
 * Spins about the world's vertical however the object is tilted; a negative speed turns it the
 * other way.
 */
#include "game/fx/SimpleRotator.h"

#include "engine/content/Fields.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

ENGINE_DEFINE_COMPONENT(SimpleRotator) { f.Field("speed", &SimpleRotator::speed); }

void SimpleRotator::Update() { transform()->Rotate({0.f, speed * engine::Time::deltaTime(), 0.f}, engine::Space::World); }
