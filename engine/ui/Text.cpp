#include "engine/ui/Text.h"

#include "engine/content/Fields.h"
#include "engine/render/Draw2D.h"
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
  if (!resizeTextForBestFit) return fontSize;
  RectTransform* rt = rectTransform();
  Vector2 box = rt ? rt->rect().size() : Vector2();
  if (fitText_ != text || !(fitBox_ == box) || fitMin_ != resizeTextMinSize || fitMax_ != resizeTextMaxSize) {
    fitText_ = text;
    fitBox_ = box;
    fitMin_ = resizeTextMinSize;
    fitMax_ = resizeTextMaxSize;
    fitSize_ = Draw2D::Get().BestFitSize(text, box, Style(resizeTextMaxSize), resizeTextMinSize, resizeTextMaxSize);
  }
  return fitSize_;
}

Vector2 Text::preferredSize() const {
  RectTransform* rt = rectTransform();
  Vector2 box = rt ? rt->rect().size() : Vector2(1e6f, 1e6f);
  if (!wrap) box.x = 1e6f;
  return Draw2D::Get().MeasureText(text, box, Style(EffectiveFontSize())).size;
}

void Text::Draw(Draw2D& d, float alpha) const {
  RectTransform* rt = rectTransform();
  if (!rt || text.empty()) return;
  TextStyle s = Style(EffectiveFontSize());
  s.color.a *= alpha;
  s.outlineColor.a *= alpha * tint().a;
  d.Text(text, rt->rect(), s);
}

}  // namespace engine
