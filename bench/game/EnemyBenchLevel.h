// The level of the enemy benchmarks: a 40 x 60 arena, a monster that stands still and cannot die, the enemy
// controller, and N enemies copied from the given templates in turn, in rows north and south of the monster;
// thirty frames are run so that everything has started and the crowd is moving.
#pragma once
#include <string>
#include <vector>

#include "engine/content/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "game/combat/CharacterManager.h"
#include "game/combat/StickmanDefender.h"
#include "game/enemies/EnemyController.h"
#include "tests/support/EnemyFloor.h"
#include "tests/support/HeadlessWorld.h"

struct EnemyBenchLevel : HeadlessWorld {
  static constexpr float kStep = 0.02f;  // one physics step per frame

  EnemyBenchLevel(int enemies, const std::vector<std::string>& templates) {
    using namespace engine;
    LoadEmptyScene("Bench");
    EnemyFloor::Create({40, 1, 60});

    GameObject* m = GameObject::Create("Monster");
    m->SetActive(false);
    auto* body = m->AddComponent<Rigidbody>();
    body->isKinematic = true;
    auto* mb = m->AddComponent<BoxCollider>();
    mb->size = {0.6f, 1.f, 0.6f};
    mb->center = {0, 0.5f, 0};
    auto* monster = m->AddComponent<StickmanDefender>();
    monster->health = 1e9f;
    monster->repelForce = 0.f;
    m->SetActive(true);
    GameObject::Create("CharacterManager")->AddComponent<CharacterManager>()->currentGroundDefender = monster;
    GameObject::Create("EnemyController")->AddComponent<EnemyController>();

    std::vector<GameObject*> kinds;
    for (const std::string& t : templates) kinds.push_back(Resources::LoadTemplate(t));
    const int perRow = 25;
    for (int i = 0; i < enemies; ++i) {
      const int row = i / perRow, col = i % perRow;
      const float side = (row % 2 == 0) ? 1.f : -1.f;
      Vector3 at{-18.f + col * 1.5f, 0, side * (8.f + (row / 2) * 1.2f)};
      Instantiate(kinds[static_cast<size_t>(i) % kinds.size()], at, Quaternion::identity());
    }
    for (int i = 0; i < 30; ++i) rt->Step(kStep);
  }
};
