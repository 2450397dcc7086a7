// The colour strip: a vertical scroll view of colour buttons. It lays the shown buttons out in a column and
// scrolls once per screen to a newly unlocked colour.
#pragma once
#include "engine/content/ComponentMacros.h"
#include "engine/core/Behaviour.h"
#include "game/common/IFocusableShop.h"

// API
//   FocusOnButton(button)        once per strip: scroll so that the button shows
class ColorShopModule : public engine::Behaviour, public IFocusableShop {
  ENGINE_COMPONENT(ColorShopModule, engine::Behaviour)
 public:
  static constexpr float kScrollSeconds = 0.3f;

  bool colorFocused = false;
  float spacing = 14.f;
  float padding = 16.f;

  void LateUpdate() override;
  void FocusOnButton(ShopButton* button) override;

 private:
  int laidOut_ = -1;
};
