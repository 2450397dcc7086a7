// Small scenes for the physics tests: a runtime at the fixed step, boxes and balls, and a callback recorder.
#pragma once
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Runtime.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"

namespace physics_test {

using namespace engine;

// Writes "<event> <other>" lines for every callback its object hears; hooks may act inside a callback.
class Recorder : public Behaviour {
 public:
  std::vector<std::string> log;
  std::function<void(const Collision&)> onCollisionEnter;
  std::function<void(Collider*)> onTriggerEnter;
  Collision lastEnter;
  int* exitCounter = nullptr;  // outlives the recorder: counts Exit callbacks of both kinds

  void OnCollisionEnter(const Collision& c) override {
    Add("CollisionEnter", c.collider);
    lastEnter = c;
    if (onCollisionEnter) onCollisionEnter(c);
  }
  void OnCollisionStay(const Collision& c) override { Add("CollisionStay", c.collider); }
  void OnCollisionExit(const Collision& c) override {
    Add("CollisionExit", c.collider);
    if (exitCounter) ++*exitCounter;
  }
  void OnTriggerEnter(Collider* c) override {
    Add("TriggerEnter", c);
    if (onTriggerEnter) onTriggerEnter(c);
  }
  void OnTriggerStay(Collider* c) override { Add("TriggerStay", c); }
  void OnTriggerExit(Collider* c) override {
    Add("TriggerExit", c);
    if (exitCounter) ++*exitCounter;
  }

  int Count(const std::string& line) const {
    int n = 0;
    for (auto& l : log) n += l == line;
    return n;
  }
  // The log with runs of the same line folded: "A x3".
  std::vector<std::string> Folded() const {
    std::vector<std::string> out;
    for (size_t i = 0; i < log.size();) {
      size_t j = i;
      while (j < log.size() && log[j] == log[i]) ++j;
      out.push_back(j - i > 1 ? log[i] + " x" + std::to_string(j - i) : log[i]);
      i = j;
    }
    return out;
  }

 private:
  void Add(const char* what, Collider* other) {
    log.push_back(std::string(what) + " " + (other && other->alive() ? other->gameObject()->name() : "?"));
  }
};

class PhysicsTest : public ::testing::Test {
 protected:
  Runtime rt{RuntimeOptions{.headless = true, .seed = 1}};
  static constexpr float kDt = 0.02f;

  void Steps(int n) { rt.Run(n, kDt); }

  GameObject* Box(const std::string& name, const Vector3& pos, const Vector3& size, Transform* parent = nullptr) {
    GameObject* go = GameObject::Create(name, parent);
    go->transform()->setPosition(pos);
    go->AddComponent<BoxCollider>()->size = size;
    return go;
  }
  GameObject* Ground() { return Box("Ground", {0, -0.5f, 0}, {40, 1, 40}); }
  GameObject* Ball(const std::string& name, const Vector3& pos, float radius = 0.5f) {
    GameObject* go = GameObject::Create(name);
    go->transform()->setPosition(pos);
    go->AddComponent<SphereCollider>()->radius = radius;
    go->AddComponent<Rigidbody>();
    return go;
  }
};

}  // namespace physics_test
