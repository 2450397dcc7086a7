// A headless runtime with one empty scene, and builders of small navigation worlds for the tests.
#pragma once
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/math/Vector2.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavMeshGeometry.h"
#include "engine/nav/NavMeshSurface.h"
#include "engine/nav/NavigationService.h"

namespace navtest {

using namespace engine;

// A floor `half` units each way from the origin, top at y = 0, and 2 x 2 x 2 obstacles standing on it at the
// given (x, z) spots.
inline std::vector<NavMeshBox> FloorBoxes(float half, const std::vector<Vector2>& obstacles = {}) {
  std::vector<NavMeshBox> boxes;
  NavMeshBox floor;
  floor.center = {0, -0.5f, 0};
  floor.halfExtents = {half, 0.5f, half};
  boxes.push_back(floor);
  for (const Vector2& o : obstacles) {
    NavMeshBox b;
    b.center = {o.x, 1.f, o.y};
    b.halfExtents = {1, 1, 1};
    boxes.push_back(b);
  }
  return boxes;
}

struct NavWorld {
  Runtime rt{RuntimeOptions{.headless = true, .seed = 1}};
  static constexpr float kDt = 1.f / 30.f;

  NavWorld() {
    rt.scenes().RegisterScene(0, "Nav", [](Scene&, std::string&) { return true; });
    rt.scenes().LoadSceneImmediate(0);
  }

  NavigationService& nav() { return NavigationService::Get(); }

  // A surface baking the floor and obstacles from explicit boxes.
  NavMeshSurface* Surface(float half, const std::vector<Vector2>& obstacles = {}) {
    auto* s = GameObject::Create("Level")->AddComponent<NavMeshSurface>();
    s->boxes = FloorBoxes(half, obstacles);  // read at the bake, which waits for the first use
    return s;
  }

  NavMeshAgent* Agent(const Vector3& at, float speed = 4.f, const std::string& name = "Agent") {
    GameObject* go = GameObject::Create(name);
    go->transform()->setPosition(at);
    auto* a = go->AddComponent<NavMeshAgent>();
    a->speed = speed;
    a->radius = 0.3f;
    a->acceleration = 20.f;
    return a;
  }

  bool RunSeconds(float seconds) { return rt.RunUntil([] { return false; }, static_cast<int>(seconds / kDt), kDt); }
  bool RunUntil(const std::function<bool()>& pred, float seconds) {
    return rt.RunUntil(pred, static_cast<int>(seconds / kDt), kDt);
  }
};

// Horizontal distance.
inline float Flat(const Vector3& a, const Vector3& b) {
  const float dx = a.x - b.x, dz = a.z - b.z;
  return std::sqrt(dx * dx + dz * dz);
}

}  // namespace navtest
