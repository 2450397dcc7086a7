// A UI picture: a procedural shape sprite (rounded rectangle, circle, star, coin, icons...) or a PNG texture,
// tinted by its colour, optionally filled part-way (bars, radial timers).
#pragma once
#include <string>

#include "engine/ui/Graphic.h"
#include "engine/math/Rect.h"

namespace engine {

class Image : public Graphic {
  ENGINE_COMPONENT(Image, engine::Graphic)
 public:
  enum class Type { Simple = 0, Filled = 3 };
  enum class FillMethod { Horizontal = 0, Vertical = 1, Radial360 = 4 };
  // Fill origins: Horizontal 0 left / 1 right; Vertical 0 bottom / 1 top; Radial360 0 bottom, 1 right, 2 top, 3 left.

  std::string sprite;   // shape name ("Rect", "RoundedRect", "Circle", "Ring", "Star", "Coin"...); empty: Rect
  std::string texture;  // PNG under the content folder; drawn instead of the shape when set
  Type imageType = Type::Simple;  // "type" names the component in content
  FillMethod fillMethod = FillMethod::Horizontal;
  int fillOrigin = 0;
  float fillAmount = 1.f;
  bool fillClockwise = true;
  bool preserveAspect = false;  // draw in the largest centred square (shapes keep their own aspect anyway)
  float cornerRadius = 12.f;    // RoundedRect, local units
  float ringThickness = 8.f;    // Ring, local units
  float outlineWidth = 0.f;
  Color outlineColor = Color::black();

  // Names accepted by `sprite`; false for an unknown name (drawn as a plain rectangle, warned once).
  static bool ShapeFromName(const std::string& name, int& shape);
  // The local rectangle drawn into (the rect, or its centred square with preserveAspect).
  Rect drawRect() const;

  void Draw(Draw2D& d, float alpha) const override;

 private:
  mutable bool warned_ = false;
};

}  // namespace engine
