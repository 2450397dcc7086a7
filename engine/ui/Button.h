// A pressable control: a click (press and release on it, no drag) calls onClick while it is interactable.
#pragma once
#include "engine/content/SceneEvent.h"
#include "engine/core/Event.h"
#include "engine/ui/Selectable.h"

namespace engine {

class Button : public Selectable, public IPointerClickHandler {
  ENGINE_COMPONENT(Button, engine::Selectable)
 public:
  SceneEvent<> onClick;

  void OnPointerClick(PointerEventData& e) override;
  // Clicks it from code (tests, the autopilot's shortcuts): the same rules as a pointer click.
  void Press();
  // Every click of every button of the current runtime, before its own listeners (a tap sound, say).
  static Event<Button*>& AnyClicked();
};

}  // namespace engine
