// The GPU side: opens the window or the offscreen surface, draws every camera (render textures first, then
// the screen) and the 2D list on top, shows the frame, and reads pixels back for screenshots and GIF frames.
// Absent when headless. Created with Install; runs in Service::OnRender.
#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/Service.h"
#include "engine/render/PixelImage.h"

namespace engine {

class Runtime;
class Window;
class SdlInputSource;
class RenderTexture;
struct RendererGl;

struct RendererOptions {
  bool offscreen = false;   // no window: SDL's offscreen (EGL) driver
  int width = 540;
  int height = 960;
  std::string title = "Inkbrawl";
  bool vsync = true;
  std::string screenshotsDir;  // where CaptureScreenshot writes; empty: screenshots are off
};

class Renderer : public Service {
 public:
  static constexpr int kPriority = 1000;  // after everything that records 2D drawing

  // Makes the window (or offscreen surface) and the GL 3.3 device, sets the screen size, plugs the live
  // input into the runtime, and installs the renderer as a service. Null with an error logged when there is
  // no GL device on this machine; the runtime then runs as if headless.
  static Renderer* Install(Runtime& rt, const RendererOptions& options);
  static Renderer* Get();  // the current runtime's renderer, or null

  // Renders one frame now: cameras, then the 2D list (also what OnRender does).
  void RenderFrame();
  // Waits until the GPU has finished everything asked so far (timing).
  void Finish();

  // The last rendered frame (top row first). Empty before the first frame.
  PixelImage ReadPixels() const;
  // The same, box-filtered down to at most maxWidth pixels wide: a GIF frame.
  PixelImage GrabFrame(int maxWidth) const { return ReadPixels().Downscaled(maxWidth); }
  // A render texture's pixels (empty when it has not been rendered).
  PixelImage ReadPixels(const RenderTexture& texture) const;

  // Writes the last frame as a PNG named `fileName` (a plain file name, or a relative path without "..")
  // inside the --screenshots folder. False when screenshots are off, there is no renderer, the name is
  // unsafe, or the file cannot be written (logged).
  static bool CaptureScreenshot(const std::string& fileName);
  const std::string& screenshotsDir() const { return options_.screenshotsDir; }

  Window* window() const { return window_.get(); }
  int frameWidth() const;
  int frameHeight() const;
  uint64_t framesRendered() const { return frames_; }
  // The last frame's draw calls (all passes, the 2D list included).
  int lastDrawCalls() const { return lastDrawCalls_; }
  // The last frame's mesh triangles (instances times their meshes', all passes): the software rasteriser's
  // setup work, which, unlike its time, does not depend on the machine's load.
  int64_t lastTriangles() const { return lastTriangles_; }
  // How long the last frame waited for the GPU to finish the frame before it (part of its render time).
  double lastGpuWaitSeconds() const { return lastGpuWait_; }

  int priority() const override { return kPriority; }
  void OnRender() override;

  Renderer();
  ~Renderer() override;

 private:
  bool Init(Runtime& rt, const RendererOptions& o, std::string* error);
  RendererOptions options_;
  std::unique_ptr<Window> window_;
  std::unique_ptr<SdlInputSource> input_;
  std::unique_ptr<RendererGl> gl_;
  Runtime* runtime_ = nullptr;
  uint64_t frames_ = 0;
  int lastDrawCalls_ = 0;
  int64_t lastTriangles_ = 0;
  double lastGpuWait_ = 0;
  void WaitForPreviousFrame();
};

}  // namespace engine
