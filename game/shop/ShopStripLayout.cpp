#include "game/shop/ShopStripLayout.h"

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "game/shop/ShopButton.h"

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
  float along = padding;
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
    ++n;
  }
  const float length = n ? along - spacing + padding : 0.f;
  engine::Vector2 size = content->sizeDelta();
  if (horizontal)
    size.x = length;
  else
    size.y = length;
  content->setSizeDelta(size);
  return n;
}
