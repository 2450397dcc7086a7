/*
 * Registers itself as the scene's single instance while it exists and routes resource changes by
 * type to a linked display. It holds no totals itself; the amounts are passed straight on.
 */
#include "game/base/ResourcesManager.h"

#include "engine/content/Fields.h"
#include "engine/core/SceneSingleton.h"
#include "game/ui/ResourcesDisplay.h"

ENGINE_DEFINE_COMPONENT(ResourcesManager) { f.Field("resourcesDisplays", &ResourcesManager::resourcesDisplays); }

ResourcesManager* ResourcesManager::get() { return engine::SceneSingleton<ResourcesManager>::Get(); }

void ResourcesManager::Awake() { engine::SceneSingleton<ResourcesManager>::Set(this); }

void ResourcesManager::OnDestroy() { engine::SceneSingleton<ResourcesManager>::Clear(this); }

// List order decides when two displays share a type, and empty links are skipped. A null result
// makes both callers drop the change silently.
ResourcesDisplay* ResourcesManager::DisplayOf(ResourceType type) const {
  for (const auto& d : resourcesDisplays)
    if (d && d->resourceType == type) return d.get();
  return nullptr;
}

void ResourcesManager::AddResource(ResourceType stackType, int resource) {
  if (ResourcesDisplay* d = DisplayOf(stackType)) d->AddResources(resource);
}

void ResourcesManager::SubstractResources(ResourceType stackType, int resource) {
  if (ResourcesDisplay* d = DisplayOf(stackType)) d->SubstractResources(resource);
}
