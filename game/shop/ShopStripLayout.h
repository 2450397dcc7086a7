// Lays a strip's shown item buttons (children with a ShopButton) out in one row or column, in hierarchy order, and sizes the scroll content
// to them, so that buttons hiding themselves leave no gaps. The end leaves room for the last button's price
// label where it hangs past the button (whether shown or not), so scrolling to the end shows it whole.
#pragma once

namespace engine {
class RectTransform;
}

class ShopStripLayout {
 public:
  // Returns the number of buttons laid out. Buttons are placed from the content's left (row) or top (column).
  static int LayOut(engine::RectTransform* content, bool horizontal, float spacing, float padding);
  // Shown children of the content; the strips lay out again when it changes.
  static int ShownCount(const engine::RectTransform* content);
  // The horizontal scroll position (0 start, 1 end) that shows the button with the shown one before it first,
  // both whole: positions snap to button edges so no button is cut at the start. Near the end it takes the last
  // such position that leaves no gap past the strip's end, and the end itself only where the button would not show.
  static float FocusPosition(const engine::RectTransform* content, const engine::RectTransform* button,
                             float viewWidth, float padding);
};
