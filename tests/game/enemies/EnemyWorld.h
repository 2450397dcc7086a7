// A headless game world for the enemy tests: a temporary data folder, a floor that bakes a navigation mesh,
// the level loop with a level of the given wave times, the enemy controller, optionally a wave display and a
// monster, and builders of enemies and spawn points.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/content/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavMeshSurface.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/combat/CharacterManager.h"
#include "game/combat/StickmanDefender.h"
#include "game/enemies/EnemyController.h"
#include "game/enemies/EnemySpawnPoint.h"
#include "game/enemies/EnemyWaveGUIController.h"
#include "game/enemies/StickmanEnemy.h"
#include "game/flow/GameManager.h"
#include "game/flow/LevelLoopLinks.h"
#include "game/flow/LevelView.h"
#include "tests/support/EnemyFloor.h"
#include "tests/support/HeadlessWorld.h"

namespace enemytest {

using namespace engine;

inline const std::string kContentDir = kShippedContentDir;

struct WorldOptions {
  std::vector<int> waveTimes;
  bool display = true;
  bool monster = false;
  Vector3 monsterAt = Vector3(0, 0, 0);
  float damageMultiplier = 1.f;
  std::string level;  // a content level template ("levels/Level01"): its own arena replaces the test floor
  float monsterHealth = 100.f;
};

struct EnemyWorld : HeadlessWorld {
  static constexpr float kDt = 1.f / 50.f;

  GameManager* gm = nullptr;
  EnemyController* controller = nullptr;
  EnemyWaveGUIController* display = nullptr;
  StickmanDefender* monster = nullptr;
  std::vector<bool> endings;  // every level end the loop announced (true: won)
  Subscription endWatch;

  explicit EnemyWorld(const WorldOptions& o = {}) {
    LoadEmptyScene("Enemies");

    LevelView* lv = nullptr;
    if (o.level.empty()) {
      EnemyFloor::Create({60, 1, 60});
      // The level loop creates the level from a template of the given wave times.
      GameObject* levelTemplate = GameObject::Create("LevelTemplate");
      levelTemplate->SetActive(false);
      lv = levelTemplate->AddComponent<LevelView>();
      lv->enemyWavesTime = o.waveTimes;
      lv->weaponDamageMultiplier = o.damageMultiplier;
    } else if (GameObject* t = Resources::LoadTemplate(o.level)) {
      lv = t->GetComponent<LevelView>();
    }
    // The monster first: the level's spawn points may reveal enemies that look for it.
    if (o.monster) monster = MakeMonster(o.monsterAt, o.monsterHealth);
    GameObject* gmObject = GameObject::Create("GameManager");
    gmObject->SetActive(false);
    gm = gmObject->AddComponent<GameManager>();
    gm->levels = {Ref<LevelView>(lv)};
    gmObject->SetActive(true);
    endWatch = LevelLoopLinks::get().setLostLastGame.Subscribe([this](bool lost) { endings.push_back(!lost); });

    if (o.display) display = MakeDisplay();
    controller = GameObject::Create("EnemyController")->AddComponent<EnemyController>();
    rt->Step(kDt);  // everything starts
  }

  EnemyWaveGUIController* MakeDisplay() {
    GameObject* root = GameObject::CreateWith<RectTransform>("WaveDisplay");
    GameObject* panel = GameObject::CreateWith<RectTransform>("Panel", root->transform());
    panel->SetActive(false);
    auto* d = root->AddComponent<EnemyWaveGUIController>();
    d->globalPanel = panel;
    d->waveLabelText = GameObject::CreateWith<RectTransform>("Label", panel->transform())->AddComponent<Text>();
    d->counterText = GameObject::CreateWith<RectTransform>("Counter", panel->transform())->AddComponent<Text>();
    d->fillImage = GameObject::CreateWith<RectTransform>("Fill", panel->transform())->AddComponent<Image>();
    return d;
  }

  // A monster on the floor that does not move by itself, as the ground fighter of a player control.
  StickmanDefender* MakeMonster(const Vector3& at, float health = 100.f) {
    GameObject* go = GameObject::Create("Monster");
    go->SetActive(false);
    go->transform()->setPosition(at);
    auto* body = go->AddComponent<Rigidbody>();
    body->constraints = RigidbodyConstraints::FreezeRotation;
    body->mass = 50.f;
    auto* box = go->AddComponent<BoxCollider>();
    box->size = {0.6f, 1.f, 0.6f};
    box->center = {0, 0.5f, 0};
    auto* d = go->AddComponent<StickmanDefender>();
    d->health = health;
    d->repelForce = 0.f;  // the monster stays put when hit: the tests watch the enemies
    d->rb = body;
    go->SetActive(true);
    auto* cm = GameObject::Create("CharacterManager")->AddComponent<CharacterManager>();
    cm->currentGroundDefender = d;
    return d;
  }

  // A plain enemy standing at `at` (its feet), chasing at `speed`.
  StickmanEnemy* MakeEnemy(const Vector3& at, float health = 3.f, const std::string& name = "Enemy",
                           bool active = true) {
    GameObject* go = GameObject::Create(name);
    go->SetActive(false);
    go->transform()->setPosition(at);
    auto* body = go->AddComponent<Rigidbody>();
    body->constraints = RigidbodyConstraints::FreezeRotation;
    body->mass = 5.f;
    auto* capsule = go->AddComponent<CapsuleCollider>();
    capsule->radius = 0.25f;
    capsule->height = 1.f;
    capsule->center = {0, 0.5f, 0};
    auto* agent = go->AddComponent<NavMeshAgent>();
    agent->speed = 3.f;
    agent->radius = 0.3f;
    agent->acceleration = 20.f;
    auto* e = go->AddComponent<StickmanEnemy>();
    e->health = health;
    e->attackCooldown = 1.f;
    if (active) go->SetActive(true);
    return e;
  }

  // An enemy to copy from, enabled itself under an inactive holder, as content templates are.
  StickmanEnemy* MakeTemplate(float health = 3.f) {
    if (!templates) {
      templates = GameObject::Create("Templates");
      templates->SetActive(false);
    }
    StickmanEnemy* e = MakeEnemy({0, 0, -100}, health, "EnemyTemplate", false);
    e->transform()->SetParent(templates->transform(), true);
    e->gameObject()->SetActive(true);
    return e;
  }
  GameObject* templates = nullptr;

  EnemySpawnPoint* MakeSpawnPoint(const Vector3& at, int wave, StickmanEnemy* enemyType,
                                  const std::vector<int>& rows) {
    GameObject* go = GameObject::Create("SpawnPoint" + std::to_string(wave));
    go->transform()->setPosition(at);
    auto* p = go->AddComponent<EnemySpawnPoint>();
    p->waveType = wave;
    for (int n : rows) {
      EnemyGroup g;
      g.enemyType = enemyType;
      g.enemyCount = n;
      p->enemyGroups.push_back(g);
    }
    return p;
  }

  void TapToStart() { gm->OnGameStart.Invoke(); }
  void RunSeconds(float seconds) { rt->Run(static_cast<int>(seconds / kDt + 0.5f), kDt); }
  bool RunUntil(const std::function<bool()>& pred, float seconds) {
    return rt->RunUntil(pred, static_cast<int>(seconds / kDt + 0.5f), kDt);
  }

  int Total() const { return StickmanEnemy::totalEnemies(); }
  size_t Live() const { return controller->LiveEnemies().size(); }
  int Wins() const {
    int n = 0;
    for (bool w : endings) n += w ? 1 : 0;
    return n;
  }
};

// Horizontal distance.
inline float Flat(const Vector3& a, const Vector3& b) {
  const float dx = a.x - b.x, dz = a.z - b.z;
  return std::sqrt(dx * dx + dz * dz);
}

}  // namespace enemytest
