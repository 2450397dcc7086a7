/*
 * Combines the enabled canvas groups from an object up to its root. The three queries share one
 * upward walk and start from 1 or true, so an object with no group above it is opaque,
 * interactable and blocks raycasts.
 */
#include "engine/ui/CanvasGroup.h"

#include "engine/content/Fields.h"

namespace engine {

ENGINE_DEFINE_COMPONENT(CanvasGroup) {
  f.Field("alpha", &CanvasGroup::alpha)
      .Field("interactable", &CanvasGroup::interactable)
      .Field("blocksRaycasts", &CanvasGroup::blocksRaycasts)
      .Field("ignoreParentGroups", &CanvasGroup::ignoreParentGroups);
}

namespace {
template <class F>
void ForEachGroup(const GameObject* go, F&& f) {
  for (; go; go = go->parentObject())
    for (CanvasGroup* g : go->GetComponents<CanvasGroup>()) {
      if (!g->enabled()) continue;
      f(*g);
      // Tested after the call, so the group that ignores its parents still counts itself.
      if (g->ignoreParentGroups) return;
    }
}
}  // namespace

float CanvasGroup::AlphaAt(const GameObject* go) {
  float a = 1.f;
  ForEachGroup(go, [&](const CanvasGroup& g) { a *= g.alpha; });
  return a;
}

bool CanvasGroup::InteractableAt(const GameObject* go) {
  bool r = true;
  ForEachGroup(go, [&](const CanvasGroup& g) { r = r && g.interactable; });
  return r;
}

bool CanvasGroup::BlocksRaycastsAt(const GameObject* go) {
  bool r = true;
  ForEachGroup(go, [&](const CanvasGroup& g) { r = r && g.blocksRaycasts; });
  return r;
}

}  // namespace engine
