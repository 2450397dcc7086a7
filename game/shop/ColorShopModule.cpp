/*
 * Lays the strip out again when the number of shown buttons changes, and turns a button's place
 * among the active ones into a scroll position. Buttons ask for the focus while they show their
 * new-item badge at start.
 */
#include "game/shop/ColorShopModule.h"

#include <algorithm>

#include "engine/content/Fields.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/UiTweens.h"
#include "game/shop/ColorButton.h"
#include "game/shop/ShopStripLayout.h"

ENGINE_DEFINE_COMPONENT(ColorShopModule) {
  f.Field("spacing", &ColorShopModule::spacing).Field("padding", &ColorShopModule::padding);
}

void ColorShopModule::LateUpdate() {
  auto* scroll = GetComponent<engine::ScrollRect>();
  engine::RectTransform* content = scroll ? scroll->content.get() : nullptr;
  const int shown = ShopStripLayout::ShownCount(content);
  // laidOut_ starts at -1, so even a count of 0 is laid out once.
  if (shown == laidOut_) return;
  laidOut_ = shown;
  ShopStripLayout::LayOut(content, false, spacing, padding);
}

void ColorShopModule::FocusOnButton(ShopButton* button) {
  if (colorFocused) return;
  colorFocused = true;
  std::vector<ColorButton*> shown;
  for (ColorButton* b : GetComponentsInChildren<ColorButton>(false))
    if (b->gameObject()->activeInHierarchy()) shown.push_back(b);
  const auto it = std::find(shown.begin(), shown.end(), dynamic_cast<ColorButton*>(button));
  float target = 0.f;
  if (!shown.empty() && it != shown.end()) {
    const float n = static_cast<float>(shown.size());
    // With four shown buttons the first gives (4 - 0) / 4 = 1 and the last (4 - 3) / 4 = 0.25. A
    // button that is not in the list leaves the target at 0.
    target = (n - static_cast<float>(it - shown.begin())) / n;
  }
  if (auto* scroll = GetComponent<engine::ScrollRect>())
    engine::UiTweens::VerticalNormalizedPos(scroll, target, kScrollSeconds);
}
