// A fighter the monster is drawn onto: its ordered attach points, and the weapon it holds.
// The defender component implements it; FighterRig stands in on fighters that carry no defender.
#pragma once
#include <vector>

#include "engine/core/Ref.h"

namespace engine {
class GameObject;
}
class DrawPoint;

class IDrawnFighter {
 public:
  virtual ~IDrawnFighter() = default;
  // Index 0 head, 1 torso, 2 left arm, 3 right leg, 4 right arm, 5 left leg.
  virtual const std::vector<engine::Ref<DrawPoint>>& GetAttachPoints() const = 0;
  virtual engine::GameObject* GetCurrentProjectile() const = 0;
  virtual bool GetHasWeapon() const = 0;
  // The weapon becomes what the fighter throws or swings.
  virtual void SetWeapon(engine::GameObject* weapon) = 0;
  virtual void HideHealthBar() = 0;
};
