// The combat room's calls into managers of the game scene that other rooms build (enemy controller, HUD,
// effects). A manager fills the hooks it answers when it starts and keeps the tokens as members, so that its
// answers end with it; an unanswered call is skipped, as for a missing scene object. One set per runtime.
#pragma once
#include <functional>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"

namespace engine {
class GameObject;
}
class Stickman;
class HealthBarControllerUI;

struct CombatLinks {
  static CombatLinks& get();

  // Enemy controller: its live-enemy list in list order. Unset means the level has no such list.
  std::function<std::vector<Stickman*>()> liveEnemies;

  // HUD.
  engine::Event<> showDamagePanel;
  engine::Event<> hideDamagePanel;
  engine::Event<> killFingerAnimation;
  engine::Event<> onSendCharacter;
  std::function<HealthBarControllerUI*()> uiHealthBar;  // unset: the first HealthBarControllerUI in the scenes

  // A fighter lost health (the amount, before it may die of it): the hit effects answer. A plain function,
  // not an event, so that a hit copies no listener list.
  std::function<void(Stickman*, float)> onHurt;

  // Effects at a world position.
  engine::Event<engine::Vector3> makeReviveBeam;
  engine::Event<engine::Vector3> makeEnergyNova;
  engine::Event<engine::Vector3> makeStoneBreaking;
  std::function<engine::GameObject*()> burningParticles;  // template of the burning effect; unset: none
};
