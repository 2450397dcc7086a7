// Base of controls a pointer can press (buttons, sliders): interactable flag (combined with canvas groups),
// and a colour tint on the target graphic for the normal, hovered, pressed and disabled states.
#pragma once
#include "engine/content/ComponentMacros.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/ColorBlock.h"
#include "engine/ui/PointerHandlers.h"

namespace engine {

class Graphic;

class Selectable : public Behaviour,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public IPointerEnterHandler,
                   public IPointerExitHandler {
  ENGINE_COMPONENT(Selectable, engine::Behaviour)
 public:
  enum class Transition { None = 0, ColorTint = 1 };
  enum class State { Normal, Highlighted, Pressed, Disabled };

  bool interactable = true;
  Transition transition = Transition::ColorTint;
  Ref<Graphic> targetGraphic;  // null: the graphic on this object
  ColorBlock colors;

  // Interactable, enabled, and no canvas group above says otherwise.
  bool IsInteractable() const;
  State currentState() const;
  bool isPointerInside() const { return inside_; }
  bool isPointerDown() const { return down_; }

  void OnPointerDown(PointerEventData& e) override;
  void OnPointerUp(PointerEventData& e) override;
  void OnPointerEnter(PointerEventData& e) override;
  void OnPointerExit(PointerEventData& e) override;

  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

 protected:
  Graphic* graphic() const;

 private:
  bool inside_ = false;
  bool down_ = false;
  bool stateKnown_ = false;
  State shown_ = State::Normal;
  void ApplyState(bool instant);
};

}  // namespace engine
