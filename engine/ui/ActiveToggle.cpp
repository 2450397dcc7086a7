/*
 * Registers Show, Hide and SetActive by name for content, all of them ending in the owning
 * GameObject's SetActive.
 */
#include "engine/ui/ActiveToggle.h"

#include "engine/content/Fields.h"
#include "engine/core/GameObject.h"

namespace engine {

ENGINE_DEFINE_COMPONENT(ActiveToggle) {
  f.Method("Show", &ActiveToggle::Show).Method("Hide", &ActiveToggle::Hide).Method("SetActive", &ActiveToggle::SetActive);
}

void ActiveToggle::SetActive(bool active) { gameObject()->SetActive(active); }

}  // namespace engine
