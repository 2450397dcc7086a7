// An RGBA8 picture, top row first: screenshots and GIF frames read back from the renderer.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/math/Color.h"

namespace engine {

struct PixelImage {
  int width = 0, height = 0;
  std::vector<uint8_t> rgba;  // width * height * 4

  bool empty() const { return width <= 0 || height <= 0; }
  Color At(int x, int y) const;  // y from the top; clear outside
  // Writes a PNG (stb_image_write); false when the file cannot be written.
  bool WritePng(const std::string& path) const;
  // Box-filtered copy no wider than maxWidth (the aspect kept); a copy when already small enough.
  PixelImage Downscaled(int maxWidth) const;
  // Rows are read bottom-up from OpenGL; this flips them in place.
  void FlipVertically();
};

}  // namespace engine
