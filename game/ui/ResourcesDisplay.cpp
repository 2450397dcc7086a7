/*
 * Keeps a count of carried pieces, mirrors it in Prefs and shows it in a text that pulses. Changes
 * pass through setCurrentResource, which refreshes the text, while AddResources also stores the
 * new count. The pulse is two chained tweens guarded by resourceAnimating.
 */
#include "game/ui/ResourcesDisplay.h"

#include "engine/content/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/platform/Prefs.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Text.h"
#include "game/common/EnumFieldNames.h"
#include "game/studio/PrefKeys.h"

ENGINE_DEFINE_COMPONENT(ResourcesDisplay) {
  f.Field("resourceSavingStringKey", &ResourcesDisplay::resourceSavingStringKey)
      .Field("resourceType", &ResourcesDisplay::resourceType)
      .Field("currencyText", &ResourcesDisplay::currencyText)
      .Field("initialCurrency", &ResourcesDisplay::initialCurrency)
      .Method("AddResources", &ResourcesDisplay::AddResources)
      .Method("SubstractResources", &ResourcesDisplay::SubstractResources)
      .Method("UpdateResourceUI", &ResourcesDisplay::UpdateResourceUI);
}

using engine::Prefs;

// The grant comes first because AddResources writes the same key; the reset after it has the last
// word, and the count then read back is 0.
void ResourcesDisplay::Awake() {
  SetInitialCurrency();
  // Carried pieces never outlive a level: the count starts at 0 whatever the grant did.
  Prefs::SetInt(resourceSavingStringKey, 0);
  setCurrentResource(Prefs::GetInt(resourceSavingStringKey, 0));
}

// Changes the count and the text but not the stored value; use AddResources when the change must
// be saved.
void ResourcesDisplay::setCurrentResource(int value) {
  currentResource_ = value;
  UpdateResourceUI();
}

void ResourcesDisplay::AddResources(int amountToAdd) {
  setCurrentResource(currentResource_ + amountToAdd);
  Prefs::SetInt(resourceSavingStringKey, currentResource_);
  UpdateResourceUI();
}

void ResourcesDisplay::SubstractResources(int amountToAdd) { AddResources(-amountToAdd); }

// Any value but 0 under the flag key means the grant was made. The flag is set after the grant.
void ResourcesDisplay::SetInitialCurrency() {
  if (Prefs::GetInt(PrefKeys::InitialResourcesAdded, 0) != 0) return;
  AddResources(initialCurrency);
  Prefs::SetInt(PrefKeys::InitialResourcesAdded, 1);
}

void ResourcesDisplay::UpdateResourceUI() {
  if (!currencyText) return;
  currencyText->text = std::to_string(currentResource_);
  // The new number is already in the text, so a change during a pulse just skips the animation. A
  // second relative tween on top would add to the scale again.
  if (resourceAnimating) return;
  resourceAnimating = true;
  engine::Ref<engine::Transform> t(currencyText->transform());
  engine::Ref<ResourcesDisplay> self(this);
  // SetRelative adds to the scale: from 1 it goes to 1.15 in 0.15 s, and the second tween takes
  // the same 0.15 off again. The flag is cleared after both.
  engine::Tweens::Scale(t.get(), engine::Vector3(kPulse, kPulse, kPulse), kPulseSeconds).SetRelative().OnComplete([self, t] {
    if (!self || !t) return;
    engine::Tweens::Scale(t.get(), engine::Vector3(-kPulse, -kPulse, -kPulse), kPulseSeconds).SetRelative().OnComplete([self] {
      if (self) self->resourceAnimating = false;
    });
  });
}
