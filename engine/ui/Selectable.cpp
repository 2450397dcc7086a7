/*
 * Maps pointer events, the interactable flag and canvas groups onto one of four states, and tints
 * the target graphic to match. The pointer handlers change two flags and call ApplyState, which
 * works out the state afresh and compares it with the one last shown. Update makes the same call
 * every frame, so a change with no event behind it still reaches the graphic.
 */
#include "engine/ui/Selectable.h"

#include "engine/content/Fields.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"

ENGINE_ENUM_NAMES(engine::Selectable::Transition, {"None", 0}, {"ColorTint", 1})

namespace engine {

void ColorBlock::DeclareFields(FieldList<ColorBlock>& f) {
  f.Field("normalColor", &ColorBlock::normalColor)
      .Field("highlightedColor", &ColorBlock::highlightedColor)
      .Field("pressedColor", &ColorBlock::pressedColor)
      .Field("disabledColor", &ColorBlock::disabledColor)
      .Field("colorMultiplier", &ColorBlock::colorMultiplier)
      .Field("fadeDuration", &ColorBlock::fadeDuration);
}

ENGINE_DEFINE_COMPONENT(Selectable) {
  f.Field("interactable", &Selectable::interactable)
      .Field("transition", &Selectable::transition)
      .Field("targetGraphic", &Selectable::targetGraphic)
      .Field("colors", &Selectable::colors);
}

bool Selectable::IsInteractable() const {
  return interactable && isActiveAndEnabled() && CanvasGroup::InteractableAt(gameObject());
}

Selectable::State Selectable::currentState() const {
  // Disabled wins over the pointer flags, which are kept, so a control enabled again under the
  // pointer goes straight to Highlighted or Pressed.
  if (!IsInteractable()) return State::Disabled;
  // A press dragged off the control shows Normal, and Pressed again when it returns, since down_
  // lasts until the release.
  if (down_ && inside_) return State::Pressed;
  if (inside_ && !down_) return State::Highlighted;
  return State::Normal;
}

Graphic* Selectable::graphic() const {
  if (Graphic* g = targetGraphic.get()) return g;
  return GetComponent<Graphic>();
}

void Selectable::ApplyState(bool instant) {
  State s = currentState();
  // Update relies on this early return: without it the fade would be started again every frame.
  if (stateKnown_ && s == shown_ && !instant) return;
  shown_ = s;
  stateKnown_ = true;
  if (transition != Transition::ColorTint) return;
  Graphic* g = graphic();
  if (!g) return;
  Color c;
  switch (s) {
    case State::Normal: c = colors.normalColor; break;
    case State::Highlighted: c = colors.highlightedColor; break;
    case State::Pressed: c = colors.pressedColor; break;
    case State::Disabled: c = colors.disabledColor; break;
  }
  g->CrossFadeColor(c * colors.colorMultiplier, instant ? 0.f : colors.fadeDuration);
}

void Selectable::OnPointerDown(PointerEventData&) {
  if (!IsInteractable()) return;
  down_ = true;
  if (EventSystem* es = EventSystem::current()) es->SetSelectedGameObject(gameObject());
  ApplyState(false);
}

void Selectable::OnPointerUp(PointerEventData&) {
  // Not guarded by IsInteractable: a control disabled during a press must still drop down_, or it
  // would show as pressed once enabled again.
  down_ = false;
  ApplyState(false);
}

void Selectable::OnPointerEnter(PointerEventData&) {
  inside_ = true;
  ApplyState(false);
}

void Selectable::OnPointerExit(PointerEventData&) {
  inside_ = false;
  ApplyState(false);
}

void Selectable::OnEnable() {
  stateKnown_ = false;
  ApplyState(true);
}

void Selectable::OnDisable() {
  // Cleared here so that the next enable doesn't begin with a hover or press left from before.
  inside_ = down_ = false;
  if (transition == Transition::ColorTint)
    if (Graphic* g = graphic()) g->CrossFadeColor(colors.normalColor, 0.f);
}

// Interactable can change from code or a canvas group at any time.
void Selectable::Update() { ApplyState(false); }

}  // namespace engine
