/*
 * Clamps an offscreen target's sides to 1 to 8192 and numbers targets built from a size; Resize
 * keeps the number.
 */
#include "engine/render/RenderTexture.h"

#include <algorithm>
#include <atomic>

namespace engine {

namespace {
std::atomic<uint64_t> nextId{1};
}

RenderTexture::RenderTexture(int w, int h) : width_(std::clamp(w, 1, 8192)), height_(std::clamp(h, 1, 8192)), id_(nextId++) {}

void RenderTexture::Resize(int w, int h) {
  width_ = std::clamp(w, 1, 8192);
  height_ = std::clamp(h, 1, 8192);
}

}  // namespace engine
