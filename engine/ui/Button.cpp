#include "engine/ui/Button.h"

#include "engine/content/Fields.h"

namespace engine {

ENGINE_DEFINE_COMPONENT(Button) { f.Field("onClick", &Button::onClick).Method("Press", &Button::Press); }

void Button::OnPointerClick(PointerEventData&) { Press(); }

void Button::Press() {
  if (!IsInteractable()) return;
  onClick.Invoke();
}

}  // namespace engine
