// A plot that grows a building (a wall, a castle, a bridge) from the monster's bag: while a builder stands in
// its zone it takes one piece of its kind every buildingIntervalTime, flies it into place, puts a building
// block there, and raises OnRequirementsMet once when requirementCount pieces arrived.
#pragma once
#include <vector>

#include "engine/content/ComponentMacros.h"
#include "engine/content/SceneEvent.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "game/common/IResourcefulObject.h"

class BuildDisplay;
class IStackBuilder;
class StacksBag;
namespace engine {
class Transform;
}

// API
//   IsStackBuilderInside(b)               b is listed in the zone
//   ShouldContinueBuilding(b, bag)        b inside, bag holds the kind, requirement not met
//   IsRequirementsFilled()                requirementsFilled >= requirementCount
//   BuildStack(bag)                       one piece from the bag into the building
//   UpdateBuildDisplay(n)                 n on the display, with a bounce
class BuildArea : public engine::Behaviour, public IResourcefulObject {
  ENGINE_COMPONENT(BuildArea, engine::Behaviour)
 public:
  int requirementCount = 30;
  int requirementsFilled = 0;
  ResourceType neededResourceType = ResourceType::NORMAL;
  std::vector<IStackBuilder*> currentStackBuilders;  // only while inside; removed on exit
  engine::Ref<engine::Transform> buildOrigin;
  engine::Ref<engine::Transform> buildCurrentPosition;
  float buildOffset = 0.3f;
  engine::Ref<engine::GameObject> buildPrefab;
  float buildingIntervalTime = 0.5f;
  float animationTime = 0.3f;
  float bouncingTime = 0.15f;
  float bouncingStartScaleDisminuition = 0.3f;
  engine::Ref<BuildDisplay> buildDisplay;
  engine::SceneEvent<> OnRequirementsMet;
  bool requirementsFilledCalled = false;

  void Start() override;
  void OnTriggerEnter(engine::Collider* other) override;
  void OnTriggerExit(engine::Collider* other) override;

  bool IsStackBuilderInside(IStackBuilder* stackBuilder) const;
  bool ShouldContinueBuilding(IStackBuilder* stackBuilder, StacksBag* stacksBag) const;
  bool IsRequirementsFilled() const { return requirementsFilled >= requirementCount; }
  void BuildStack(StacksBag* stacksBag);
  void UpdateBuildDisplay(int displayRequirements);
  ResourceType GetResourceType() override { return neededResourceType; }

 private:
  engine::Routine Build(IStackBuilder* builder);
  void PieceArrived(engine::GameObject* piece, engine::Vector3 target, int number);
};
