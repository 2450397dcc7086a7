// Sorts the drawn parts onto the monster's attach points: automatically from their geometry (legs below the
// first part, arms beside it, the rest on the torso) or from the body markers the player dragged onto them.
// Also restores the parts' colours after rigging and runs the rigging help panel.
#pragma once
#include <vector>

#include "engine/content/ComponentMacros.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/math/Bounds.h"
#include "engine/math/Color.h"

namespace engine {
class Transform;
}
class BodyMarker;
class CharacterMaker;
class DrawManager;
class MonsterBodyPart;

// API
//   DoAutoRigging(characterMaker)          once per level; legs, right arms, left arms, then the torso
//   CreateDragMarker(bodyPart, parent)     a marker under `parent` at the pointer, dragging at once
//   AssignPartsToCharacter(drawPoint)      attaches every claimed part by its marker's role
//   ReAssignColorAlpha(characterMaker)     every part back to alpha 1 on the "MainCharacter" layer
//   ShowRiggingTutorial(panel), HideRiggingTutorial()
//   GetBodyMarkers(), SetBodyMarkers(list), ForgetMarker(marker)
//   static AttachPointFor(bodyPart)        attach point index of a marker role (-1 for NONE)
class RiggingManager : public engine::Behaviour {
  ENGINE_COMPONENT(RiggingManager, engine::Behaviour)
 public:
  static constexpr float kBodyReferenceSize = 0.2f;
  static constexpr float kLegReferenceSize = 0.15f;
  static constexpr float kNoLegsDrop = 0.125f;
  static constexpr float kArmColliderGrowth = 1.5f;
  static constexpr float kTutorialSeconds = 5.f;
  static constexpr int kHeadPoint = 0, kTorsoPoint = 1, kLeftArmPoint = 2, kRightLegPoint = 3, kRightArmPoint = 4,
                       kLeftLegPoint = 5;

  engine::Ref<DrawManager> drawManager;
  engine::Color headColor = engine::Color::white();
  engine::Color torsoColor = engine::Color::white();
  engine::Color armsColor = engine::Color::white();
  engine::Color legsColor = engine::Color::white();
  engine::Ref<CharacterMaker> characterMaker;
  bool alreadyRigged = false;
  engine::Ref<engine::GameObject> tutorialPanel;

  void DoAutoRigging(CharacterMaker* maker);
  void CreateDragMarker(int bodyPart, engine::Transform* parent);
  void AssignPartsToCharacter(int currentDrawPoint);
  void ReAssignColorAlpha(CharacterMaker* maker);
  void ReAssignColorAlphaOf(engine::GameObject* makerObject);  // bindable form
  void ShowRiggingTutorial(engine::GameObject* panel);
  void HideRiggingTutorial();

  std::vector<BodyMarker*> GetBodyMarkers() const;
  void SetBodyMarkers(const std::vector<BodyMarker*>& markers);
  void ForgetMarker(BodyMarker* marker);
  bool HasBodyMarkers() const { return !GetBodyMarkers().empty(); }
  static int AttachPointFor(int bodyPart);

 private:
  std::vector<engine::Ref<BodyMarker>> bodyMarkers_;
  engine::RoutineHandle closeCountdown_;

  // An invisible sphere of diameter `size` at `position` whose collider bounds serve as a reference box.
  static engine::Bounds ReferenceBox(engine::Vector3 position, float size);
  static void AddArmCollider(MonsterBodyPart* part);
  engine::Routine CloseTutorialLater();
};
