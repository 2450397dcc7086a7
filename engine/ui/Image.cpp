/*
 * Turns an image's content fields into one Draw2D call. Draw gathers colours, outline and fill
 * into a Paint, asks drawRect for the target rectangle, then draws the texture if one is set or
 * else the shape that ShapeFromName finds for the sprite name. Drawing changes nothing in the
 * image except the flag that limits the warning about unknown names.
 */
#include "engine/ui/Image.h"

#include <algorithm>
#include <utility>

#include "engine/content/Fields.h"
#include "engine/core/Debug.h"
#include "engine/render/Draw2D.h"
#include "engine/ui/RectTransform.h"

// The numbers are the enum's own values, which have gaps (Filled is 3), so they are not positions
// in the list.
ENGINE_ENUM_NAMES(engine::Image::Type, {"Simple", 0}, {"Filled", 3})
ENGINE_ENUM_NAMES(engine::Image::FillMethod, {"Horizontal", 0}, {"Vertical", 1}, {"Radial360", 4})

namespace engine {

ENGINE_DEFINE_COMPONENT(Image) {
  f.Field("sprite", &Image::sprite)
      .Field("texture", &Image::texture)
      .Field("imageType", &Image::imageType)
      .Field("fillMethod", &Image::fillMethod)
      .Field("fillOrigin", &Image::fillOrigin)
      .Field("fillAmount", &Image::fillAmount)
      .Field("fillClockwise", &Image::fillClockwise)
      .Field("preserveAspect", &Image::preserveAspect)
      .Field("cornerRadius", &Image::cornerRadius)
      .Field("ringThickness", &Image::ringThickness)
      .Field("outlineWidth", &Image::outlineWidth)
      .Field("outlineColor", &Image::outlineColor);
}

namespace {
const std::pair<const char*, SpriteShape> kShapes[] = {
    {"Rect", SpriteShape::Rect},       {"RoundedRect", SpriteShape::RoundedRect},
    {"Circle", SpriteShape::Circle},   {"Ring", SpriteShape::Ring},
    {"Star", SpriteShape::Star},       {"Heart", SpriteShape::Heart},
    {"Arrow", SpriteShape::Arrow},     {"Coin", SpriteShape::Coin},
    {"Key", SpriteShape::Key},         {"Chest", SpriteShape::Chest},
    {"Lock", SpriteShape::Lock},       {"Play", SpriteShape::Play},
    {"Pause", SpriteShape::Pause},     {"Check", SpriteShape::Check},
    {"Cross", SpriteShape::Cross},     {"Plus", SpriteShape::Plus},
    {"Lightning", SpriteShape::Lightning}, {"Shield", SpriteShape::Shield},
    {"Bullets", SpriteShape::Bullets}, {"Flame", SpriteShape::Flame},
    {"Magnet", SpriteShape::Magnet},   {"Skull", SpriteShape::Skull},
    {"Triangle", SpriteShape::Triangle}, {"Diamond", SpriteShape::Diamond},
};
}  // namespace

// Names must match exactly, including case. The shape is set on failure too, so a caller can draw
// it whatever the result. An empty name is a valid choice of Rect, not an error.
bool Image::ShapeFromName(const std::string& name, int& shape) {
  if (name.empty()) {
    shape = static_cast<int>(SpriteShape::Rect);
    return true;
  }
  for (auto& [n, s] : kShapes)
    if (name == n) {
      shape = static_cast<int>(s);
      return true;
    }
  shape = static_cast<int>(SpriteShape::Rect);
  return false;
}

Rect Image::drawRect() const {
  RectTransform* rt = rectTransform();
  if (!rt) return Rect();
  Rect r = rt->rect();
  if (!preserveAspect) return r;
  // A 200 by 80 rectangle centred on the origin gives a square of side 80 with its corner at (-40,
  // -40).
  float side = std::min(r.width, r.height);
  return Rect(r.center().x - side * 0.5f, r.center().y - side * 0.5f, side, side);
}

void Image::Draw(Draw2D& d, float alpha) const {
  Paint p;
  p.color = drawColor();
  p.color.a *= alpha;
  p.outlineColor = outlineColor;
  // The outline takes the tint's alpha but not its colour, so it fades out with the image yet
  // keeps its own colour under a press or hover tint. With group alpha 0.5 and tint alpha 0.5, an
  // opaque outline is drawn at 0.25.
  p.outlineColor.a *= alpha * tint().a;
  p.outlineWidth = outlineWidth;
  p.cornerRadius = cornerRadius;
  p.ringThickness = ringThickness;
  if (imageType == Type::Filled) {
    // Image::FillMethod and engine::FillMethod are separate enums; matching them by name avoids
    // relying on equal numbers.
    switch (fillMethod) {
      case FillMethod::Horizontal: p.fill.method = engine::FillMethod::Horizontal; break;
      case FillMethod::Vertical: p.fill.method = engine::FillMethod::Vertical; break;
      case FillMethod::Radial360: p.fill.method = engine::FillMethod::Radial360; break;
    }
    p.fill.amount = Mathf::Clamp01(fillAmount);
    p.fill.origin = fillOrigin;
    p.fill.clockwise = fillClockwise;
  }
  Rect r = drawRect();
  if (!texture.empty()) {
    d.Texture(texture, r, p);
    return;
  }
  int shape;
  // The lookup must stay on the left of the && so that shape is set even after the warning has
  // been given.
  if (!ShapeFromName(sprite, shape) && !warned_) {
    warned_ = true;
    Debug::LogWarning("Image on " + gameObject()->name() + ": unknown sprite shape \"" + sprite + "\"");
  }
  d.Shape(static_cast<SpriteShape>(shape), r, p);
}

}  // namespace engine
