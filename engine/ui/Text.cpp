/*
 * Turns the component's fields into a TextStyle, settles the font size, and measures or draws the
 * text with it. preferredSize and Draw both take their size from EffectiveFontSize, so measuring
 * and drawing agree. That method is const but stores its last result in mutable fields, and
 * searches again when one of the inputs it compares has changed.
 */
#include "engine/ui/Text.h"

#include <algorithm>

#include "engine/content/Fields.h"
#include "engine/render/Draw2D.h"
#include "engine/ui/CanvasSystem.h"
#include "engine/ui/RectTransform.h"

ENGINE_ENUM_NAMES(engine::Text::Anchor, {"UpperLeft", 0}, {"UpperCenter", 1}, {"UpperRight", 2}, {"MiddleLeft", 3},
                  {"MiddleCenter", 4}, {"MiddleRight", 5}, {"LowerLeft", 6}, {"LowerCenter", 7},
                  {"LowerRight", 8})

namespace engine {

ENGINE_DEFINE_COMPONENT(Text) {
  f.Field("text", &Text::text)
      .Field("font", &Text::font)
      .Field("fontSize", &Text::fontSize)
      .Field("alignment", &Text::alignment)
      .Field("wrap", &Text::wrap)
      .Field("lineSpacing", &Text::lineSpacing)
      .Field("resizeTextForBestFit", &Text::resizeTextForBestFit)
      .Field("resizeTextMinSize", &Text::resizeTextMinSize)
      .Field("resizeTextMaxSize", &Text::resizeTextMaxSize)
      .Field("outlineWidth", &Text::outlineWidth)
      .Field("outlineColor", &Text::outlineColor);
}

TextStyle Text::Style(float size) const {
  TextStyle s;
  s.size = size;
  s.color = drawColor();
  // Anchor runs row by row, three to a row: MiddleRight is 5, so 5 % 3 = 2 is the column and 5 / 3
  // = 1 the row. Reordering Anchor or either align enum would break this.
  int a = static_cast<int>(alignment);
  s.alignH = static_cast<TextAlignH>(a % 3);
  s.alignV = static_cast<TextAlignV>(a / 3);
  s.wrap = wrap;
  s.lineSpacing = lineSpacing;
  s.outlineWidth = outlineWidth;
  s.outlineColor = outlineColor;
  s.font = font;
  return s;
}

float Text::EffectiveFontSize() const {
  const float scale = CanvasSystem::Get().textScale();
  // With no fitting and no scaling the written size stands, and the cache is left alone.
  if (!resizeTextForBestFit && scale == 1.f) return fontSize;
  RectTransform* rt = rectTransform();
  Vector2 box = rt ? rt->rect().size() : Vector2();
  if (fitText_ != text || !(fitBox_ == box) || fitMin_ != resizeTextMinSize || fitMax_ != resizeTextMaxSize ||
      fitBase_ != fontSize || fitScale_ != scale || fitBest_ != resizeTextForBestFit) {
    fitText_ = text;
    fitBox_ = box;
    fitMin_ = resizeTextMinSize;
    fitMax_ = resizeTextMaxSize;
    fitBase_ = fontSize;
    fitScale_ = scale;
    fitBest_ = resizeTextForBestFit;
    const Draw2D& d = Draw2D::Get();
    if (resizeTextForBestFit) {
      // With limits 10 to 60 and scale 1.5, this searches 10 to 60. If it finds 40, the second
      // search covers 40 to 90, and the max keeps the result from dropping below 40. A scale below
      // 1 just multiplies, so the result may go under resizeTextMinSize.
      const float unscaled = d.BestFitSize(text, box, Style(resizeTextMaxSize), resizeTextMinSize, resizeTextMaxSize);
      fitSize_ = scale > 1.f ? std::max(unscaled, d.BestFitSize(text, box, Style(resizeTextMaxSize * scale),
                                                                 unscaled, resizeTextMaxSize * scale))
                             : unscaled * scale;
    } else if (scale > 1.f) {
      // Whole pixels between the written size and the scaled one; a text that already overflows keeps its size.
      fitSize_ = std::max(fontSize, d.BestFitSize(text, box, Style(fontSize * scale), fontSize, fontSize * scale));
    } else {
      // Only scales below 1 get here, and shrinking needs no search: 32 at 0.5 gives 16.
      fitSize_ = fontSize * scale;
    }
  }
  return fitSize_;
}

Vector2 Text::preferredSize() const {
  RectTransform* rt = rectTransform();
  Vector2 box = rt ? rt->rect().size() : Vector2(1e6f, 1e6f);
  // Without wrapping the rectangle's width must not limit the measurement, so a very large one
  // takes its place.
  if (!wrap) box.x = 1e6f;
  return Draw2D::Get().MeasureText(text, box, Style(EffectiveFontSize())).size;
}

void Text::Draw(Draw2D& d, float alpha) const {
  RectTransform* rt = rectTransform();
  if (!rt || text.empty()) return;
  TextStyle s = Style(EffectiveFontSize());
  s.color.a *= alpha;
  // The outline colour comes straight from its field, so the tint's alpha is multiplied in here to
  // let the outline fade along with the control.
  s.outlineColor.a *= alpha * tint().a;
  d.Text(text, rt->rect(), s);
}

}  // namespace engine
