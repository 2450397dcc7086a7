// A HUD counter of one kind of building material: the pieces carried now, stored under its own key, with a
// short pulse on every change. Every level starts it at 0.
#pragma once
#include <string>

#include "engine/content/ComponentMacros.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "game/common/IResourcefulObject.h"

namespace engine {
class Text;
}

// API
//   currentResource() / setCurrentResource(n)   the count; setting it refreshes the text
//   AddResources(n) / SubstractResources(n)      count +/- n, stored under resourceSavingStringKey
//   SetInitialCurrency()                         the one-time grant ("InitialResourcesAdded")
//   UpdateResourceUI()                           text and pulse
class ResourcesDisplay : public engine::Behaviour, public IResourcefulObject {
  ENGINE_COMPONENT(ResourcesDisplay, engine::Behaviour)
 public:
  static constexpr float kPulse = 0.15f;
  static constexpr float kPulseSeconds = 0.15f;

  std::string resourceSavingStringKey = "Resource";
  ResourceType resourceType = ResourceType::NORMAL;
  engine::Ref<engine::Text> currencyText;
  bool resourceAnimating = false;
  int initialCurrency = 0;

  void Awake() override;

  int currentResource() const { return currentResource_; }
  void setCurrentResource(int value);
  void AddResources(int amountToAdd);
  void SubstractResources(int amountToAdd);
  void SetInitialCurrency();
  void UpdateResourceUI();
  ResourceType GetResourceType() override { return resourceType; }

 private:
  int currentResource_ = 0;
};
