// The fight arena as a game scene has it: a ground on the "Ground" layer, the level loop playing an empty level,
// the player control and the enemy controller. Built into the current runtime's active scene; the managers
// matter, since their lookups search the whole scene when they are missing.
#pragma once
#include "engine/math/Vector3.h"

namespace engine {
class GameObject;
}
class CharacterManager;
class EnemyController;
class GameManager;

// API
//   CreateGround(size)   a box of `size` whose top is at y = 0
//   CreateLevelLoop()    a game manager playing a copy of an empty level template
//   Build(size)          ground, level loop, player control and enemy controller
struct FightArena {
  engine::GameObject* ground = nullptr;
  GameManager* game = nullptr;
  CharacterManager* control = nullptr;
  EnemyController* enemies = nullptr;

  static engine::GameObject* CreateGround(engine::Vector3 size);
  static GameManager* CreateLevelLoop();
  static FightArena Build(engine::Vector3 groundSize = {60, 1, 60});
};
