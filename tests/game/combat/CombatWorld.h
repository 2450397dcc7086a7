// Small fight scenes for the combat tests: a headless runtime at the fixed step on the real content (layers,
// animator), a monster and enemies built in code, and the enemy list the targeting reads.
#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/LayerMask.h"
#include "engine/core/Runtime.h"
#include "engine/input/ScriptedInput.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitives.h"
#include "game/combat/CharacterManager.h"
#include "game/combat/CombatLinks.h"
#include "game/combat/HealthBarController.h"
#include "game/combat/Stickman.h"
#include "game/combat/StickmanDefender.h"
#include "tests/support/FightArena.h"
#include "tests/support/HeadlessWorld.h"

namespace combat_test {

using namespace engine;

// An enemy for the tests: a plain fighter with a reach bonus, counting the projectile hits it takes.
class TestEnemy : public Stickman {
 public:
  float extra = 0.f;
  int projectileHits = 0;
  float TargetExtraRadius() const override { return extra; }
  void GetProjectileHit(Transform* attacker) override {
    ++projectileHits;
    Stickman::GetProjectileHit(attacker);
  }
};

struct CombatWorld : HeadlessWorld {
  static constexpr float kDt = 0.02f;  // one physics step per frame
  std::vector<Ref<Stickman>> enemies;  // the live list handed to the targeting (dead ones drop out)
  GameObject* effect = nullptr;    // a template standing in for every effect

  CombatWorld() {
    CombatLinks::get().liveEnemies = [this] {
      std::vector<Stickman*> live;
      for (auto& e : enemies)
        if (e) live.push_back(e.get());
      return live;
    };
    effect = GameObject::Create("Effect");
    effect->SetActive(false);
  }

  void Steps(int n) { rt->Run(n, kDt); }

  // The main camera behind the arena, looking along +z.
  Camera* MainCamera(Vector3 at = {0, 2, -8}) {
    GameObject* c = GameObject::Create("Main Camera");
    c->setTag("MainCamera");
    c->transform()->setPosition(at);
    c->transform()->LookAt(at + Vector3(0, -0.15f, 1));
    return c->AddComponent<Camera>();
  }
  Vector2 ScreenOf(Vector3 world) {
    Vector3 s = Camera::main()->WorldToScreenPoint(world);
    return {s.x, s.y};
  }
  void Seconds(float s) { Steps(static_cast<int>(s / kDt + 0.5f)); }

  GameObject* Ground() { return FightArena::CreateGround({200, 1, 200}); }

  // A coloured cube renderer under `parent` (something to blink).
  static MeshRenderer* Body(GameObject* parent, Color c) {
    GameObject* part = GameObject::Create("Part", parent->transform());
    part->AddComponent<MeshFilter>()->sharedMesh = Primitives::Get(PrimitiveType::Cube);
    auto* mr = part->AddComponent<MeshRenderer>();
    mr->material()->SetColor("_Color", c);
    return mr;
  }

  // The monster: dynamic body without gravity, box collider, the stick-figure animator, a blob to throw.
  StickmanDefender* Monster(Vector3 at = {0, 0, 0}) {
    GameObject* m = GameObject::Create("Monster");
    m->setLayer(LayerMask::NameToLayer("MainCharacter"));
    m->transform()->setPosition(at);
    auto* rb = m->AddComponent<Rigidbody>();
    rb->useGravity = false;
    rb->constraints = RigidbodyConstraints::FreezeRotation;
    auto* box = m->AddComponent<BoxCollider>();
    box->center = {0, 0.6f, 0};
    box->size = {0.6f, 1.2f, 0.6f};
    m->AddComponent<Animator>()->controller = "animators/Stickman";
    GameObject* blob = GameObject::Create("Blob", m->transform());
    blob->AddComponent<SphereCollider>();
    blob->SetActive(false);
    auto* d = m->AddComponent<StickmanDefender>();
    d->currentProjectile = blob;
    d->deathParticles = effect;
    d->health = 10.f;
    d->SendToPlayground();
    return d;
  }

  TestEnemy* Enemy(Vector3 at, float health = 10.f, float extra = 0.f, bool listed = true) {
    GameObject* e = GameObject::Create("Enemy" + std::to_string(enemies.size()));
    e->setLayer(LayerMask::NameToLayer("Enemy"));
    e->transform()->setPosition(at);
    auto* box = e->AddComponent<BoxCollider>();
    box->center = {0, 0.5f, 0};
    box->size = {0.6f, 1.f, 0.6f};
    auto* s = e->AddComponent<TestEnemy>();
    s->health = health;
    s->extra = extra;
    s->deathParticles = effect;
    if (listed) enemies.push_back(s);
    return s;
  }

  CharacterManager* Control(StickmanDefender* monster) {
    GameObject* go = GameObject::Create("CharacterManager");
    auto* cm = go->AddComponent<CharacterManager>();
    cm->currentGroundDefender = monster;
    return cm;
  }
};

}  // namespace combat_test
