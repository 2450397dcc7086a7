/*
 * At start this subscribes to the completion event of the enabled build areas it finds, then
 * counts those events and raises its own once the count reaches the number of areas.
 */
#include "game/base/BuildingsManager.h"

#include "engine/content/Fields.h"
#include "engine/core/GameObject.h"
#include "game/base/BuildArea.h"

ENGINE_DEFINE_COMPONENT(BuildingsManager) {
  f.Field("OnAllBuildingsFinished", &BuildingsManager::OnAllBuildingsFinished)
      .Method("OnSomeBuildingFinished", &BuildingsManager::OnSomeBuildingFinished);
}

void BuildingsManager::Start() {
  buildings.clear();
  subscriptions_.clear();
  for (BuildArea* area : engine::GameObject::FindObjectsOfType<BuildArea>()) {
    if (!area->enabled()) continue;
    buildings.emplace_back(area);
    subscriptions_.push_back(area->OnRequirementsMet.Subscribe([this] { OnSomeBuildingFinished(); }));
  }
}

void BuildingsManager::OnSomeBuildingFinished() {
  ++buildingsFinished;
  // With three areas the third call makes 3 >= 3; the flag keeps further calls from raising the
  // event again.
  if (buildingsFinished >= static_cast<int>(buildings.size()) && !eventAlreadyCalled) {
    eventAlreadyCalled = true;
    OnAllBuildingsFinished.Invoke();
  }
}
