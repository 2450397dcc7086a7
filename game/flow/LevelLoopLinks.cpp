/*
 * Fetches the shared link events from the current runtime's statics.
 */
#include "game/flow/LevelLoopLinks.h"

#include "engine/core/Runtime.h"

LevelLoopLinks& LevelLoopLinks::get() { return engine::Runtime::Current()->Statics<LevelLoopLinks>(); }
