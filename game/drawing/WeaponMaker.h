// Builds the monster's weapon: each weapon stroke becomes a thin tube grouped under one "Weapon" object, a
// ready-made weapon can be picked from the weapons panel (and then carries the drawn strokes), and when play
// starts the weapon is fitted and fixed to the end of an arm, never lower than the lower half of the body.
#pragma once
#include <vector>

#include "engine/content/ComponentMacros.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/render/Material.h"

namespace engine {
class LineRenderer;
class Transform;
}  // namespace engine
class CharacterMaker;
class DrawManager;

// API
//   AddWeaponPart(line, material, parent, ink)   a weapon part from a finished weapon stroke
//   Instantiate3DWeapon(template, position)      the ready-made weapon, created one frame later
//   AdjustCurrent3DWeapon()                      rotation and scale of the ready-made weapon in play
//   AssignWeaponToArm(characterMaker)            the weapon to the first arm's end (lifted to the lower limit)
//   DestroyCurrentWeapon(), Undo()
//   IsWeaponCreated(), Is3DWeaponCreated(), GetCurrentWeapon(), GetCurrent3DWeapon(), GetCurrentDrawnWeapon()
class WeaponMaker : public engine::Behaviour {
  ENGINE_COMPONENT(WeaponMaker, engine::Behaviour)
 public:
  static constexpr float kPartScale = 0.125f;
  static constexpr const char* kWeaponName = "Weapon";
  static constexpr const char* kWeaponPartName = "Weapon Part";

  engine::Ref<DrawManager> drawManager;
  int minWeaponParts = 0;

  void AddWeaponPart(engine::LineRenderer* lineRenderer, engine::MaterialPtr weaponPartMaterial,
                     engine::Transform* weaponParent, float usedInkInBodyPart);
  void Instantiate3DWeapon(engine::GameObject* weapon, engine::Vector3 weaponPosition);
  void AdjustCurrent3DWeapon();
  void AssignWeaponToArm(CharacterMaker* characterMaker);
  void DestroyCurrentWeapon();
  void Undo();

  bool IsWeaponCreated() const { return static_cast<bool>(currentWeapon_); }
  bool Is3DWeaponCreated() const { return static_cast<bool>(current3DWeapon_); }
  engine::GameObject* GetCurrentWeapon() const { return currentWeapon_.get(); }
  engine::GameObject* GetCurrent3DWeapon() const { return current3DWeapon_.get(); }
  engine::GameObject* GetCurrentDrawnWeapon() const { return currentDrawnWeapon_.get(); }
  size_t weaponPartCount() const { return weaponParts_.size(); }
  const std::vector<float>& GetInkBlocks() const { return inkBlocks_; }

 private:
  std::vector<engine::Ref<engine::GameObject>> weaponParts_;
  bool hasWeaponParts_ = false;
  engine::Ref<engine::Transform> drawZoneParent_;
  engine::Ref<engine::GameObject> currentDrawnWeapon_;
  std::vector<float> inkBlocks_;
  bool weaponInstantiationLocked_ = false;
  engine::Ref<engine::GameObject> current3DWeapon_;
  engine::Ref<engine::GameObject> currentWeapon_;

  engine::Routine CreateReadyMadeNextFrame(engine::Ref<engine::GameObject> weapon, engine::Vector3 position);
  engine::Routine AppendPendingNextFrame();
};
