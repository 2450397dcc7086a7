// A small fight scene with the power-up manager: the combat test world, a player control driving the monster,
// the manager with the real power bar, and the power-up templates of the content.
#pragma once
#include <string>

#include "engine/content/Resources.h"
#include "game/combat/HealthBarController.h"
#include "game/powerups/Powerup.h"
#include "game/powerups/PowerupsManager.h"
#include "game/combat/PowerUpBarController.h"
#include "tests/game/combat/CombatWorld.h"

namespace powerups_test {

using namespace engine;
using combat_test::CombatWorld;

struct PowerupsWorld : CombatWorld {
  StickmanDefender* monster = nullptr;
  CharacterManager* control = nullptr;
  PowerupsManager* manager = nullptr;
  HealthBarController* healthBar = nullptr;

  explicit PowerupsWorld(bool queuing = false) {
    Ground();
    monster = Monster({0, 0, 0});
    monster->maxHealth = 20.f;
    monster->health = 20.f;
    GameObject* bar = GameObject::Create("HealthBar", monster->transform());
    healthBar = bar->AddComponent<HealthBarController>();
    healthBar->localOffset = {0, 0.75f, 0};
    monster->healthBarController = healthBar;
    GameObject* placeholder = GameObject::Create("BarsPlaceholder", monster->transform());
    placeholder->transform()->setLocalPosition({0, 0.75f, 0});
    monster->bottomBarPlaceholder = placeholder->transform();
    control = Control(monster);
    GameObject* m = GameObject::Create("PowerupsManager");
    manager = m->AddComponent<PowerupsManager>();
    manager->powerupQueuing = queuing;
    GameObject* barTemplate = Resources::LoadTemplate("prefabs/powerups/PowerBar");
    manager->powerBarPrefab = barTemplate ? barTemplate->GetComponent<PowerUpBarController>() : nullptr;
    Steps(1);
  }

  // A copy of a power-up template of the content, lying at `at`.
  template <typename T = Powerup>
  T* Place(const std::string& name, Vector3 at) {
    GameObject* t = Resources::LoadTemplate("prefabs/powerups/" + name);
    if (!t) return nullptr;
    GameObject* go = Instantiate(t);
    go->transform()->setPosition(at);
    go->SetActive(true);
    return go->GetComponent<T>();
  }

  // The monster walks into it: its body's collider enters the pick-up's trigger.
  void Touch(Powerup* p) { p->OnTriggerEnter(monster->GetComponent<BoxCollider>()); }
};

}  // namespace powerups_test
