/*
 * Turns a click or a direct Press on an interactable button into two events, first the shared
 * AnyClicked, then its own onClick.
 */
#include "engine/ui/Button.h"

#include "engine/content/Fields.h"
#include "engine/core/Runtime.h"

namespace engine {

ENGINE_DEFINE_COMPONENT(Button) { f.Field("onClick", &Button::onClick).Method("Press", &Button::Press); }

void Button::OnPointerClick(PointerEventData&) { Press(); }

void Button::Press() {
  if (!IsInteractable()) return;
  AnyClicked().Invoke(this);
  onClick.Invoke();
}

namespace {
struct ButtonClicks {
  Event<Button*> any;
};
}  // namespace

// Needs a current runtime, which holds the shared event.
Event<Button*>& Button::AnyClicked() { return Runtime::Current()->Statics<ButtonClicks>().any; }

}  // namespace engine
