/*
 * Builds colours from hex text and from hue, saturation and value.
 */
#include "engine/math/Color.h"

#include <cstring>

namespace engine {

// Writes out only on success; null text, a wrong length or a non-hex digit returns false and
// leaves it as it was.
bool Color::FromHex(const char* text, Color& out) {
  if (!text) return false;
  if (*text == '#') ++text;
  size_t n = std::strlen(text);
  if (n != 6 && n != 8) return false;
  uint32_t v = 0;
  for (size_t i = 0; i < n; ++i) {
    char c = text[i];
    int d = (c >= '0' && c <= '9') ? c - '0' : (c >= 'a' && c <= 'f') ? c - 'a' + 10 : (c >= 'A' && c <= 'F') ? c - 'A' + 10 : -1;
    if (d < 0) return false;
    v = v * 16 + static_cast<uint32_t>(d);
  }
  // Six digits carry no alpha, so they move up a byte and get an opaque one: ff8800 becomes
  // ff8800ff.
  if (n == 6) v = (v << 8) | 0xffu;
  out = FromBytes((v >> 24) & 0xff, (v >> 16) & 0xff, (v >> 8) & 0xff, v & 0xff);
  return true;
}

Color Color::HSVToRGB(float h, float s, float v) {
  h = Mathf::Repeat(h, 1.f) * 6.f;
  // Rounding in Repeat can yield exactly 1 for a tiny negative hue, making h 6; the modulo folds
  // that back to sector 0.
  int i = static_cast<int>(h) % 6;
  float f = h - std::floor(h);
  float p = v * (1 - s), q = v * (1 - s * f), t = v * (1 - s * (1 - f));
  switch (i) {
    case 0: return {v, t, p};
    case 1: return {q, v, p};
    case 2: return {p, v, t};
    case 3: return {p, q, v};
    case 4: return {t, p, v};
    default: return {v, p, q};
  }
}

}  // namespace engine
