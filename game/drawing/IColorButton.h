// A brush-colour button of the colour strip as the drawing flow reads it. The shop's colour button implements it.
#pragma once
#include "engine/math/Color.h"
#include "engine/render/Material.h"

class IColorButton {
 public:
  virtual ~IColorButton() = default;
  virtual bool GetUsePaintColor() const = 0;
  virtual engine::Color GetPaintColor() const = 0;
  virtual engine::MaterialPtr GetBrushMaterial() const = 0;  // null: the drawing's own character material
};
