/*
 * Reads, flips, shrinks and saves a picture held as four bytes per pixel in tightly packed rows.
 * Every method finds its bytes from width and height, so rgba must hold width * height * 4 of
 * them.
 */
#include "engine/render/PixelImage.h"

#include <stb_image_write.h>

#include <algorithm>
#include <cstring>

namespace engine {

Color PixelImage::At(int x, int y) const {
  if (x < 0 || y < 0 || x >= width || y >= height) return Color::clear();
  const uint8_t* p = &rgba[(static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 4];
  return Color::FromBytes(p[0], p[1], p[2], p[3]);
}

bool PixelImage::WritePng(const std::string& path) const {
  if (empty()) return false;
  return stbi_write_png(path.c_str(), width, height, 4, rgba.data(), width * 4) != 0;
}

void PixelImage::FlipVertically() {
  size_t row = static_cast<size_t>(width) * 4;
  std::vector<uint8_t> tmp(row);
  // Swaps rows from the outside in; with an odd height the middle row stays put.
  for (int y = 0; y < height / 2; ++y) {
    uint8_t* a = &rgba[static_cast<size_t>(y) * row];
    uint8_t* b = &rgba[static_cast<size_t>(height - 1 - y) * row];
    std::memcpy(tmp.data(), a, row);
    std::memcpy(a, b, row);
    std::memcpy(b, tmp.data(), row);
  }
}

PixelImage PixelImage::Downscaled(int maxWidth) const {
  if (empty() || maxWidth <= 0 || width <= maxWidth) return *this;
  PixelImage out;
  out.width = maxWidth;
  // The product is taken in long long because it can overflow an int. A 1000 x 2 picture at width
  // 100 would come to 0 rows, hence the minimum of 1.
  out.height = std::max(1, static_cast<int>(static_cast<long long>(height) * maxWidth / width));
  out.rgba.assign(static_cast<size_t>(out.width) * static_cast<size_t>(out.height) * 4, 0);
  for (int y = 0; y < out.height; ++y) {
    int y0 = y * height / out.height, y1 = std::max(y0 + 1, (y + 1) * height / out.height);
    for (int x = 0; x < out.width; ++x) {
      // Neighbouring blocks meet without gap or overlap: 5 pixels onto 2 gives 0 to 1 and 2 to 4.
      // Sizes differ, so each sum is divided by its own count.
      int x0 = x * width / out.width, x1 = std::max(x0 + 1, (x + 1) * width / out.width);
      unsigned sum[4] = {0, 0, 0, 0};
      for (int yy = y0; yy < y1; ++yy)
        for (int xx = x0; xx < x1; ++xx) {
          const uint8_t* p = &rgba[(static_cast<size_t>(yy) * static_cast<size_t>(width) + static_cast<size_t>(xx)) * 4];
          for (int c = 0; c < 4; ++c) sum[c] += p[c];
        }
      auto n = static_cast<unsigned>((x1 - x0) * (y1 - y0));
      uint8_t* o = &out.rgba[(static_cast<size_t>(y) * static_cast<size_t>(out.width) + static_cast<size_t>(x)) * 4];
      for (int c = 0; c < 4; ++c) o[c] = static_cast<uint8_t>(sum[c] / n);
    }
  }
  return out;
}

}  // namespace engine
