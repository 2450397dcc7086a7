/*
 * Makes a box collider floor and adds the navigation surface after it has been placed and sized.
 */
#include "tests/support/EnemyFloor.h"

#include "engine/core/GameObject.h"
#include "engine/core/LayerMask.h"
#include "engine/nav/NavMeshSurface.h"
#include "engine/physics/BoxCollider.h"

engine::GameObject* EnemyFloor::Create(engine::Vector3 size, bool onGroundLayer) {
  engine::GameObject* floor = engine::GameObject::Create("Floor");
  if (onGroundLayer) floor->setLayer(engine::LayerMask::NameToLayer("Ground"));
  // A size.y of 1 puts the centre at -0.5.
  floor->transform()->setPosition({0, -size.y * 0.5f, 0});
  floor->AddComponent<engine::BoxCollider>()->size = size;
  floor->AddComponent<engine::NavMeshSurface>();
  return floor;
}
