#include "game/shop/ShopStripLayout.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/shop/ShopButton.h"

namespace {

// How far a button's price label reaches past the button's end edge along the strip (0 when it stays
// within): the label hangs under a colour, and the last one would be cut by the strip's mask.
float LabelOverhang(const engine::RectTransform* button, bool horizontal) {
  const auto* shop = button->gameObject()->GetComponent<ShopButton>();
  if (!shop || !shop->priceText) return 0.f;  // shown or not: the strip keeps its length when one is bought
  const auto* label = dynamic_cast<const engine::RectTransform*>(shop->priceText->transform());
  if (!label || label->anchorMin() != label->anchorMax()) return 0.f;  // stretched: inside the button
  const engine::Vector2 size = button->sizeDelta(), own = label->sizeDelta(), pivot = label->pivot();
  const engine::Vector2 anchor = label->anchorMin(), at = label->anchoredPosition();
  // The label's far edge from the button's centre: right for a row, down for a column.
  const float edge = horizontal ? (anchor.x - 0.5f) * size.x + at.x + (1.f - pivot.x) * own.x
                                : -((anchor.y - 0.5f) * size.y + at.y - pivot.y * own.y);
  return std::max(0.f, edge - (horizontal ? size.x : size.y) * 0.5f);
}

}  // namespace

int ShopStripLayout::ShownCount(const engine::RectTransform* content) {
  if (!content) return 0;
  int n = 0;
  for (int i = 0; i < content->childCount(); ++i) {
    const engine::GameObject* child = content->GetChild(i)->gameObject();
    n += child->activeSelf() && child->GetComponent<ShopButton>() ? 1 : 0;
  }
  return n;
}

int ShopStripLayout::LayOut(engine::RectTransform* content, bool horizontal, float spacing, float padding) {
  if (!content) return 0;
  float along = padding, endRoom = padding;
  int n = 0;
  for (int i = 0; i < content->childCount(); ++i) {
    auto* child = dynamic_cast<engine::RectTransform*>(content->GetChild(i));
    // Only item buttons: a marker riding on the strip (the brush's selection ring) keeps its place.
    if (!child || !child->gameObject()->activeSelf() || !child->gameObject()->GetComponent<ShopButton>()) continue;
    const engine::Vector2 size = child->sizeDelta();
    const float extent = horizontal ? size.x : size.y;
    // Anchored at the content's start edge, centred across it.
    child->setAnchorMin(horizontal ? engine::Vector2(0.f, 0.5f) : engine::Vector2(0.5f, 1.f));
    child->setAnchorMax(child->anchorMin());
    const float centre = along + extent * 0.5f;
    child->setAnchoredPosition(horizontal ? engine::Vector2(centre, 0.f) : engine::Vector2(0.f, -centre));
    along += extent + spacing;
    endRoom = std::max(padding, LabelOverhang(child, horizontal));
    ++n;
  }
  const float length = n ? along - spacing + endRoom : 0.f;
  engine::Vector2 size = content->sizeDelta();
  if (horizontal)
    size.x = length;
  else
    size.y = length;
  content->setSizeDelta(size);
  return n;
}

float ShopStripLayout::FocusPosition(const engine::RectTransform* content, const engine::RectTransform* button,
                                     float viewWidth, float padding) {
  if (!content || !button) return 0.f;
  const float hidden = content->sizeDelta().x - viewWidth;
  if (hidden <= 0.f) return 0.f;
  const auto left = [](const engine::RectTransform* b) { return b->anchoredPosition().x - b->sizeDelta().x * 0.5f; };
  // The start offset that puts a shown button at the padding, for the ones before the focused button: the last
  // that fits is the one just before it, or an earlier one near the strip's end.
  // Each starts just past the button before it (a padding wider than the gap would leave a sliver of it).
  float best = 0.f, before = 0.f;
  for (int i = 0; i < content->childCount(); ++i) {
    auto* child = dynamic_cast<const engine::RectTransform*>(content->GetChild(i));
    if (child == button) break;
    if (!child || !child->gameObject()->activeSelf() || !child->gameObject()->GetComponent<ShopButton>()) continue;
    const float offset = std::max(before, left(child) - padding);
    if (offset <= hidden) best = std::max(best, offset);
    before = left(child) + child->sizeDelta().x;
  }
  // Snapping back from the end can leave a far-right button past the view: then the end it is.
  const float right = button->anchoredPosition().x + button->sizeDelta().x * 0.5f;
  if (right > best + viewWidth) best = hidden;
  return std::clamp(best / hidden, 0.f, 1.f);
}
