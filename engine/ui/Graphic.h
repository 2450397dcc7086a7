// Base of every visible UI element: a colour, whether it catches pointer raycasts, and a tint that
// selectables (button press, hover) multiply in without touching the designer's colour.
#pragma once
#include "engine/content/ComponentMacros.h"
#include "engine/core/Behaviour.h"
#include "engine/math/Color.h"

namespace engine {

class Canvas;
class RectTransform;
class Draw2D;

class Graphic : public Behaviour {
  ENGINE_COMPONENT(Graphic, engine::Behaviour)
 public:
  Color color = Color::white();
  bool raycastTarget = true;

  // Null when the object has a plain Transform.
  RectTransform* rectTransform() const;
  // The outermost canvas above this graphic; null when it is not under one.
  Canvas* canvas() const;

  // Multiplied into the colour when drawn (selectable transitions).
  Color tint() const { return tint_; }
  void setTint(const Color& c) { tint_ = c; }
  // Fades the tint to `c` over `duration` seconds of real time (0: at once).
  void CrossFadeColor(const Color& c, float duration);
  // Fades only the tint's alpha.
  void CrossFadeAlpha(float alpha, float duration) { CrossFadeColor(tint_.WithAlpha(alpha), duration); }
  // Colour with tint, before canvas-group alpha.
  Color drawColor() const { return color * tint_; }

  // Draws the graphic in its local rectangle (the caller has pushed its transform); `alpha` is the
  // canvas-group alpha above it.
  virtual void Draw(Draw2D& d, float alpha) const = 0;

  void Update() override;

 private:
  Color tint_ = Color::white();
  Color fadeFrom_ = Color::white();
  Color fadeTo_ = Color::white();
  float fadeTime_ = 0.f;
  float fadeDuration_ = 0.f;
};

}  // namespace engine
