/*
 * Hands out the combat hooks stored with the current runtime.
 */
#include "game/combat/CombatLinks.h"

#include "engine/core/Runtime.h"

CombatLinks& CombatLinks::get() { return engine::Runtime::Current()->Statics<CombatLinks>(); }
