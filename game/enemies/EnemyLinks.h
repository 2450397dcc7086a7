// The enemy room's calls into managers other rooms build (kill combos, effects). A manager subscribes to the
// calls it answers and keeps the tokens as members; a call nobody answers is skipped. One set per runtime.
#pragma once
#include "engine/core/Event.h"
#include "engine/math/Vector3.h"

struct EnemyLinks {
  static EnemyLinks& get();

  engine::Event<> addKillCount;                     // kill combos: one more enemy died
  engine::Event<engine::Vector3> makeSpawnEffect;   // effects: an enemy appears here
};
