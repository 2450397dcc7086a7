// Watches every build area of a base level and raises OnAllBuildingsFinished once all of them are complete.
#pragma once
#include <vector>

#include "engine/content/ComponentMacros.h"
#include "engine/content/SceneEvent.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"

class BuildArea;

// API
//   OnSomeBuildingFinished()   one more area complete; the last one raises OnAllBuildingsFinished (once)
class BuildingsManager : public engine::Behaviour {
  ENGINE_COMPONENT(BuildingsManager, engine::Behaviour)
 public:
  engine::SceneEvent<> OnAllBuildingsFinished;
  std::vector<engine::Ref<BuildArea>> buildings;  // found when it starts
  int buildingsFinished = 0;
  bool eventAlreadyCalled = false;

  void Start() override;
  void OnSomeBuildingFinished();

 private:
  std::vector<engine::Subscription> subscriptions_;
};
