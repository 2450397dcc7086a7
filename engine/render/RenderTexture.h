// An offscreen colour + depth target a camera renders into (the drawing preview, the GIF camera). The GPU
// side is made by the renderer on first use; headless it is only a size.
#pragma once
#include <cstdint>
#include <memory>
#include <string>

namespace engine {

class RenderTexture {
 public:
  RenderTexture(int width, int height);
  int width() const { return width_; }
  int height() const { return height_; }
  void Resize(int width, int height);
  uint64_t id() const { return id_; }
  // The name Draw2D::Texture takes to show this texture in the UI.
  std::string textureKey() const { return "rendertexture:" + std::to_string(id_); }

 private:
  int width_, height_;
  uint64_t id_;
};

using RenderTexturePtr = std::shared_ptr<RenderTexture>;

}  // namespace engine
