// Press-and-grow feedback for a button: on pointer enter it grows by 0.25 and takes its final colour, on
// pointer exit it shrinks back and takes its initial colour.
#pragma once
#include "engine/content/ComponentMacros.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/math/Vector3.h"

namespace engine {
class Image;
}

// API
//   EnableAnimation(enable, animate)   isDisabled = !enable; with animate, back to initialScale, then not animated
//   OnPointerEnter() / OnPointerExit() bound to the button's pointer events in the scene data
class ButtonAnimation : public engine::Behaviour {
  ENGINE_COMPONENT(ButtonAnimation, engine::Behaviour)
 public:
  static constexpr float kGrowSeconds = 0.25f;
  static constexpr float kGrowBy = 0.25f;

  engine::Ref<engine::GameObject> button;  // the object that scales
  engine::Ref<engine::Image> bg;           // the image recoloured
  engine::Color finalColor = engine::Color::white();
  engine::Color initialColor = engine::Color::white();
  bool isDisabled = false;
  bool animated = false;
  bool instantDisable = false;
  bool changeColor = true;
  engine::Vector3 initialScale = engine::Vector3::one();  // taken from `button` when created

  void Awake() override;
  void EnableAnimation(bool enable, bool animate);
  void OnPointerEnter();
  void OnPointerExit();

 private:
  void ScaleBack();
};
