/*
 * Keeps a material's colours and floats by name, with fallbacks for names that are absent. Each
 * property setter raises version_, even when the value is the same.
 */
#include "engine/render/Material.h"

namespace engine {

Material::Material(ShaderKind kind, Color c) : shader(kind) { colors_["_Color"] = c; }

Color Material::color() const {
  if (auto it = colors_.find("_Color"); it != colors_.end()) return it->second;
  if (auto it = colors_.find("_MainColor"); it != colors_.end()) return it->second;
  return Color::white();
}

void Material::setColor(const Color& c) {
  colors_["_Color"] = c;
  // Only an existing "_MainColor" is updated, so setting the colour does not make HasProperty
  // report a new one.
  if (auto it = colors_.find("_MainColor"); it != colors_.end()) it->second = c;
  ++version_;
}

bool Material::HasProperty(const std::string& n) const { return colors_.count(n) || floats_.count(n); }

Color Material::GetColor(const std::string& n) const {
  auto it = colors_.find(n);
  return it == colors_.end() ? Color::white() : it->second;
}

void Material::SetColor(const std::string& n, const Color& c) {
  colors_[n] = c;
  ++version_;
}

float Material::GetFloat(const std::string& n, float fallback) const {
  auto it = floats_.find(n);
  return it == floats_.end() ? fallback : it->second;
}

void Material::SetFloat(const std::string& n, float v) {
  floats_[n] = v;
  ++version_;
}

bool Material::isTransparent() const {
  // The margin below 1 absorbs rounding: alpha 0.9995 still counts as opaque, 0.99 is blended.
  return shader == ShaderKind::Transparent || shader == ShaderKind::Particle || color().a < 0.999f;
}

}  // namespace engine
