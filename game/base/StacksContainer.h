// A source of building material (a rock pile): while a gatherer stands in its zone it ticks at the gatherer's
// pace; every (hitsPerStack + 1)-th tick yields a piece that flies onto the gatherer's bag, until it is empty.
#pragma once
#include <vector>

#include "engine/content/ComponentMacros.h"
#include "engine/content/SceneEvent.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "game/common/IResourcefulObject.h"

class IStacksGatherer;
class StackController;
namespace engine {
class Transform;
}

// API
//   IsStackGathererInside(g)     g is listed in the zone
//   ShouldContinueGathering(g)   g inside and pieces left
//   GatherStack(g)               one tick: a try, or (every hitsPerStack + 1) a piece to g's bag
//   GetResourceType()            the kind of stackPrefab
class StacksContainer : public engine::Behaviour, public IResourcefulObject {
  ENGINE_COMPONENT(StacksContainer, engine::Behaviour)
 public:
  engine::Ref<StackController> stackPrefab;
  engine::Ref<engine::Transform> originPlaceholder;
  int totalStacks = 5;
  int hitsPerStack = 3;
  int hitPerStackCounter = 0;
  std::vector<IStacksGatherer*> currentStacksGatherer;  // only while inside; removed on exit
  engine::SceneEvent<> OnGatheringFinished;
  engine::SceneEvent<> OnStackGathered;
  engine::SceneEvent<> OnTryGatherStack;
  engine::Ref<engine::Transform> containerBox;
  float shakeStrength = 1.f;
  float shakeTime = 0.3f;

  void OnTriggerEnter(engine::Collider* other) override;
  void OnTriggerExit(engine::Collider* other) override;

  bool IsStackGathererInside(IStacksGatherer* gatherer) const;
  bool ShouldContinueGathering(IStacksGatherer* gatherer) const;
  void GatherStack(IStacksGatherer* gatherer);
  ResourceType GetResourceType() override;

 private:
  engine::Routine Gather(IStacksGatherer* gatherer);
};
