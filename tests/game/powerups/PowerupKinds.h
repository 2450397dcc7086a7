// Each timed power-up kind of the content with what its effect looks like on the monster and its player
// control while it runs, and after it has ended (every stat back).
#pragma once
#include <cmath>
#include <functional>

#include "engine/core/GameObject.h"
#include "game/combat/CharacterManager.h"
#include "game/combat/StickmanDefender.h"
#include "game/powerups/PowerupMagnet.h"

namespace powerups_test {

struct KindCase {
  const char* prefab;
  std::function<bool(StickmanDefender*, CharacterManager*)> active;  // the effect is on
  std::function<bool(StickmanDefender*, CharacterManager*)> back;    // every stat is back where it was
};

// The monster's scale is back where it was too (the giant shrinks back); the tests check that for every kind.
using M = StickmanDefender*;
using C = CharacterManager*;
inline const KindCase kTimedKinds[] = {
    {"PowerupSpeed", [](M, C c) { return c->speedMultiplier == 3.f; }, [](M, C c) { return c->speedMultiplier == 1.f; }},
    {"PowerupSize", [](M m, C) { return m->currentSizeIncrement == 1.f && m->destroyEnemyOnTouch(); },
     [](M m, C) { return m->currentSizeIncrement == 0.f && !m->destroyEnemyOnTouch(); }},
    {"PowerupTripleShot", [](M m, C) { return m->multishootNShots == 3 && m->bulletParticles; },
     [](M m, C) { return m->multishootNShots == 0 && !m->bulletParticles; }},
    {"PowerupShield", [](M m, C) { return m->isInvulnerable; }, [](M m, C) { return !m->isInvulnerable; }},
    {"PowerupMagnet",
     [](M m, C) {
       auto* magnet = engine::GameObject::FindObjectOfType<PowerupMagnet>();
       return magnet && magnet->isActive && magnet->magnetTrigger->activeInHierarchy() &&
              magnet->transform()->parent() == m->transform();
     },
     [](M, C) { return engine::GameObject::FindObjectOfType<PowerupMagnet>() == nullptr; }},
    {"PowerupMoveAndShoot", [](M m, C) { return m->canMoveAndShoot && m->bulletParticles; },
     [](M m, C) { return !m->canMoveAndShoot && !m->bulletParticles; }},
};

}  // namespace powerups_test
