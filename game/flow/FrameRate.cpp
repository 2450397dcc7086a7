/*
 * Asks the engine for 60 frames a second at start.
 */
#include "game/flow/FrameRate.h"

#include "engine/content/Fields.h"
#include "engine/core/Time.h"

ENGINE_DEFINE_COMPONENT(FrameRate) {}

void FrameRate::Start() { engine::Time::setTargetFrameRate(kTargetFrameRate); }
