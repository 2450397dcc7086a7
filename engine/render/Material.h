// How a surface is shaded: a shader kind and named properties ("_Color", "_MainColor", floats, a texture).
// Renderers share a material by pointer; Renderable::material() makes an instance copy for one renderer.
#pragma once
#include <map>
#include <memory>
#include <string>

#include "engine/math/Color.h"

namespace engine {

enum class ShaderKind {
  Unlit,        // flat colour
  LitFlat,      // soft directional light, ambient and rim, with an ink outline ("_OutlineWidth", pixels)
  Gradient,     // unlit, "_Color" at the bottom of the mesh to "_TopColor" at the top
  Transparent,  // lit, alpha-blended, drawn back to front
  Particle,     // unlit, alpha-blended, vertex colours (particles, lines, trails); "_Additive" 1 adds light
};

class Material {
 public:
  Material() = default;
  explicit Material(ShaderKind kind, Color color = Color::white());
  Material(const Material&) = default;
  Material& operator=(const Material&) = default;

  std::string name;
  ShaderKind shader = ShaderKind::LitFlat;
  std::string mainTexture;  // PNG under the content folder, or empty
  int renderQueue = 0;      // within its pass, lower draws first

  // "_Color", else "_MainColor", else white.
  Color color() const;
  void setColor(const Color& c);  // sets "_Color" (and "_MainColor" when the material has it)

  bool HasProperty(const std::string& name) const;
  Color GetColor(const std::string& name) const;  // white when missing
  void SetColor(const std::string& name, const Color& c);
  float GetFloat(const std::string& name, float fallback = 0.f) const;
  void SetFloat(const std::string& name, float v);
  const std::map<std::string, Color>& colors() const { return colors_; }
  const std::map<std::string, float>& floats() const { return floats_; }

  // Blended and drawn after the opaque pass: the Transparent and Particle kinds, or a colour with alpha < 1.
  bool isTransparent() const;

  // A monotonic number changed on every edit (lets callers notice changes cheaply).
  unsigned version() const { return version_; }

 private:
  std::map<std::string, Color> colors_;
  std::map<std::string, float> floats_;
  unsigned version_ = 0;
};

using MaterialPtr = std::shared_ptr<Material>;

}  // namespace engine
