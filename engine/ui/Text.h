// A UI text: UTF-8 string, font, size, colour, alignment inside its rectangle, optional outline, and best fit
// (the largest size between a minimum and a maximum that fits the rectangle). The canvases' text scale
// (CanvasSystem::textScale, the large-text setting) enlarges every text as far as its rectangle holds it.
#pragma once
#include <string>

#include "engine/ui/Graphic.h"
#include "engine/math/Vector2.h"

namespace engine {

struct TextStyle;

class Text : public Graphic {
  ENGINE_COMPONENT(Text, engine::Graphic)
 public:
  enum class Anchor {
    UpperLeft = 0, UpperCenter, UpperRight,
    MiddleLeft, MiddleCenter, MiddleRight,
    LowerLeft, LowerCenter, LowerRight
  };

  std::string text;
  std::string font;  // font name or path; empty: the default font
  float fontSize = 32.f;  // line height, local units
  Anchor alignment = Anchor::MiddleCenter;
  bool wrap = true;
  float lineSpacing = 1.f;
  bool resizeTextForBestFit = false;
  float resizeTextMinSize = 10.f;
  float resizeTextMaxSize = 60.f;
  float outlineWidth = 0.f;
  Color outlineColor = Color::black();

  // The size the text is drawn at: fontSize, or the best fit for the rectangle; under a text scale above 1,
  // the largest size up to the scaled one that fits (never below what it would be unscaled).
  float EffectiveFontSize() const;
  // Size of the laid-out text in local units (headless too: the fonts are read on the CPU).
  Vector2 preferredSize() const;

  void Draw(Draw2D& d, float alpha) const override;

 private:
  TextStyle Style(float size) const;
  // Best fit is costly: remembered for the last text and box.
  mutable std::string fitText_;
  mutable Vector2 fitBox_{-1.f, -1.f};
  mutable float fitSize_ = 0.f, fitMin_ = 0.f, fitMax_ = 0.f, fitBase_ = 0.f, fitScale_ = 1.f;
  mutable bool fitBest_ = false;
};

}  // namespace engine
