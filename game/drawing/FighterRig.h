// The drawing side of a fighter template that carries no defender component: its ordered attach points and
// the weapon it holds. A fighter whose defender implements IDrawnFighter does not need it.
#pragma once
#include <vector>

#include "engine/content/ComponentMacros.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "game/drawing/IDrawnFighter.h"

class DrawPoint;

class FighterRig : public engine::Behaviour, public IDrawnFighter {
  ENGINE_COMPONENT(FighterRig, engine::Behaviour)
 public:
  std::vector<engine::Ref<DrawPoint>> attachPoints;
  engine::Ref<engine::GameObject> currentProjectile;
  bool hasWeapon = false;
  engine::Ref<engine::GameObject> healthBar;

  const std::vector<engine::Ref<DrawPoint>>& GetAttachPoints() const override { return attachPoints; }
  engine::GameObject* GetCurrentProjectile() const override { return currentProjectile.get(); }
  bool GetHasWeapon() const override { return hasWeapon; }
  void SetWeapon(engine::GameObject* weapon) override;
  void HideHealthBar() override;
};
