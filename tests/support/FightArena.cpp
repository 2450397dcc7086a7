/*
 * Puts together the objects a fight needs, each step adding to the active scene. Build makes the
 * ground and the level loop before the two controllers, and returns plain pointers to them.
 */
#include "tests/support/FightArena.h"

#include "engine/core/GameObject.h"
#include "engine/core/LayerMask.h"
#include "engine/physics/BoxCollider.h"
#include "game/combat/CharacterManager.h"
#include "game/enemies/EnemyController.h"
#include "game/flow/GameManager.h"
#include "game/flow/LevelView.h"

engine::GameObject* FightArena::CreateGround(engine::Vector3 size) {
  engine::GameObject* g = engine::GameObject::Create("Ground");
  g->setLayer(engine::LayerMask::NameToLayer("Ground"));
  g->transform()->setPosition({0, -size.y * 0.5f, 0});
  g->AddComponent<engine::BoxCollider>()->size = size;
  return g;
}

GameManager* FightArena::CreateLevelLoop() {
  engine::GameObject* level = engine::GameObject::Create("EmptyLevel");
  level->AddComponent<LevelView>();
  level->SetActive(false);  // a template: the game manager plays a copy of it
  engine::GameObject* go = engine::GameObject::Create("GameManager");
  // Inactive while it is set up, so the level is already in the list when the manager is activated
  // below.
  go->SetActive(false);
  auto* game = go->AddComponent<GameManager>();
  game->levels.emplace_back(level->GetComponent<LevelView>());
  go->SetActive(true);
  // The copy is taken from an inactive template, so it has to be switched on here; with no current
  // level this is skipped.
  if (LevelView* played = game->currentLevel()) played->gameObject()->SetActive(true);
  return game;
}

FightArena FightArena::Build(engine::Vector3 groundSize) {
  FightArena a;
  a.ground = CreateGround(groundSize);
  a.game = CreateLevelLoop();
  a.control = engine::GameObject::Create("CharacterManager")->AddComponent<CharacterManager>();
  a.enemies = engine::GameObject::Create("EnemyController")->AddComponent<EnemyController>();
  return a;
}
