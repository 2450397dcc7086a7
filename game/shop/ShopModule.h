// The weapon strip: a horizontal scroll view of weapon buttons. It holds the backgrounds and the video badge the
// buttons show, lays the buttons out, and scrolls once per screen to a newly unlocked weapon with a sparkle.
#pragma once
#include <string>

#include "engine/content/ComponentMacros.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "game/common/IFocusableShop.h"

namespace engine {
class ScrollRect;
}

// API
//   FocusOnButton(button)        once per strip: scroll to the button, then play focusParticles on it
class ShopModule : public engine::Behaviour, public IFocusableShop {
  ENGINE_COMPONENT(ShopModule, engine::Behaviour)
 public:
  static constexpr float kScrollSeconds = 0.3f;

  std::string lockedSprite = "RoundedRect", unlockedSprite = "RoundedRect", videoSprite = "Play";
  // The backgrounds' tints (shapes carry no colours of their own).
  engine::Color lockedColor{0.62f, 0.62f, 0.66f, 1.f};
  engine::Color unlockedColor = engine::Color::white();
  engine::Ref<engine::GameObject> focusParticles;  // may be absent
  bool buttonFocused = false;
  float spacing = 12.f;
  float padding = 12.f;

  void LateUpdate() override;
  void FocusOnButton(ShopButton* button) override;

 private:
  int laidOut_ = -1;
  engine::Routine Sparkle(engine::Ref<engine::GameObject> button);
};
