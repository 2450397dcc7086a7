// The game scene's resource counters: hands every change of carried material to the first counter of its kind.
#pragma once
#include <vector>

#include "engine/content/ComponentMacros.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "game/common/ResourceType.h"

class ResourcesDisplay;

// API
//   static get()                          the scene's manager, found on first use
//   AddResource(type, n) / SubstractResources(type, n)   on the first display of that kind; none: nothing
class ResourcesManager : public engine::Behaviour {
  ENGINE_COMPONENT(ResourcesManager, engine::Behaviour)
 public:
  static ResourcesManager* get();

  std::vector<engine::Ref<ResourcesDisplay>> resourcesDisplays;

  void Awake() override;
  void OnDestroy() override;

  void AddResource(ResourceType stackType, int resource);
  void SubstractResources(ResourceType stackType, int resource);

 private:
  ResourcesDisplay* DisplayOf(ResourceType type) const;
};
