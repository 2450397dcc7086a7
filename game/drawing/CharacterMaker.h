// Turns finished body strokes into the monster's body parts (capped tubes in the brush material), keeps them in
// drawing order with the ink each one cost, keeps the bounds of the whole drawn body, moves the monster so that
// its visual centre follows the drawing, and offers undo, erase and the see-through look of manual rigging.
#pragma once
#include <vector>

#include "engine/content/ComponentMacros.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Bounds.h"
#include "engine/render/Material.h"

namespace engine {
class LineRenderer;
class Transform;
}  // namespace engine
class DrawManager;
class MonsterBodyPart;

// API
//   AddCharacterPart(line, material, parent, ink)   a body part from a finished stroke; bounds one frame later
//   Undo()                  removes the last part above minBodyParts and gives its ink back
//   EraseCharacter()        removes every part above minBodyParts
//   MakeCharacterTransparent()        every part at alpha 0.35 (manual rigging)
//   MakeCharacterOpaque(debugRigColor) ends manual rigging: unclaimed parts to the torso point, colours back
//   DisplaceCharacterBounds(center)   moves the centre of the drawn body's bounds
//   GetMainBounds(), GetMonsterParts(), SetMonsterParts(list), GetFirstPart()
class CharacterMaker : public engine::Behaviour {
  ENGINE_COMPONENT(CharacterMaker, engine::Behaviour)
 public:
  static constexpr float kTransparentAlpha = 0.35f;
  static constexpr float kPartScale = 0.125f;

  engine::Ref<DrawManager> drawManager;
  int minBodyParts = 0;
  engine::Vector3 initialOffset;

  void AddCharacterPart(engine::LineRenderer* lineRenderer, engine::MaterialPtr currentMaterial,
                        engine::Transform* currentParent, float usedInkInBodyPart);
  void Undo();
  void EraseCharacter();
  void MakeCharacterTransparent();
  void MakeCharacterOpaque(bool debugRigColor);
  void DisplaceCharacterBounds(engine::Vector3 newCenter);

  const engine::Bounds& GetMainBounds() const { return mainBounds_; }
  std::vector<MonsterBodyPart*> GetMonsterParts() const;  // the parts still alive, in drawing order
  void SetMonsterParts(const std::vector<MonsterBodyPart*>& parts);
  MonsterBodyPart* GetFirstPart() const { return firstPart_.get(); }
  const std::vector<float>& GetInkBlocks() const { return inkBlocks_; }
  bool HasMonsterParts() const { return hasParts_; }

 private:
  std::vector<engine::Ref<MonsterBodyPart>> monsterParts_;
  bool hasParts_ = false;  // the list exists (made with the first part)
  std::vector<float> inkBlocks_;
  engine::Bounds mainBounds_;
  engine::Ref<MonsterBodyPart> firstPart_;
  bool firstBoundsAssigned_ = false;
  int bodyPartIndex_ = 0;

  engine::Routine UpdateBoundsNextFrame(engine::Ref<MonsterBodyPart> part);
  void UpdateBounds(MonsterBodyPart* part);
};
