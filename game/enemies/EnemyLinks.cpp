/*
 * Hands out the current runtime's own set, so subscribers are not shared between runtimes.
 */
#include "game/enemies/EnemyLinks.h"

#include "engine/core/Runtime.h"

EnemyLinks& EnemyLinks::get() { return engine::Runtime::Current()->Statics<EnemyLinks>(); }
