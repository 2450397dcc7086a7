#include "engine/render/Renderer.h"

#include <chrono>
#include <filesystem>

#include "engine/content/Resources.h"
#include "engine/core/Debug.h"
#include "engine/core/Runtime.h"
#include "engine/core/Screen.h"
#include "engine/platform/Haptics.h"
#include "engine/platform/SdlGamepadRumble.h"
#include "engine/platform/SdlInputSource.h"
#include "engine/platform/Window.h"
#include "engine/render/Camera.h"
#include "engine/render/Draw2D.h"
#include "engine/render/FontLibrary.h"
#include "engine/render/RenderWorld.h"
#include "engine/render/RendererGl.h"

namespace engine {

Renderer::Renderer() = default;

Renderer::~Renderer() {
  if (runtime_ && input_) runtime_->input().RemoveSource(input_.get());
  if (gl_ && window_) {
    window_->MakeCurrent();
    gl_->Destroy();
  }
  gl_.reset();
  input_.reset();
  window_.reset();
}

Renderer* Renderer::Install(Runtime& rt, const RendererOptions& o) {
  auto r = std::make_unique<Renderer>();
  std::string error;
  Runtime* saved = Runtime::Current();
  rt.MakeCurrent();
  bool ok = r->Init(rt, o, &error);
  if (!ok) {
    Debug::LogError("Rendering is off: " + error);
    if (saved && saved != &rt) saved->MakeCurrent();
    return nullptr;
  }
  Renderer* raw = r.get();
  // The services the frame reads are made now, not in the middle of a frame's service walk.
  rt.GetService<RenderWorld>();
  rt.GetService<Draw2D>();
  rt.GetService<FontLibrary>();
  rt.SetService(std::move(r));
  if (saved && saved != &rt) saved->MakeCurrent();
  return raw;
}

Renderer* Renderer::Get() {
  Runtime* rt = Runtime::Current();
  return rt ? rt->FindService<Renderer>() : nullptr;
}

bool Renderer::Init(Runtime& rt, const RendererOptions& o, std::string* error) {
  options_ = o;
  runtime_ = &rt;
  WindowOptions wo;
  wo.width = o.width;
  wo.height = o.height;
  wo.title = o.title;
  wo.offscreen = o.offscreen;
  wo.vsync = o.vsync;
  window_ = Window::Create(wo, error);
  if (!window_) return false;
  gl_ = std::make_unique<RendererGl>();
  if (!gl_->Init(error)) return false;
  if (!o.screenshotsDir.empty()) {
    std::error_code ec;
    std::filesystem::create_directories(o.screenshotsDir, ec);
    if (ec) Debug::LogError("Screenshots folder cannot be created: " + o.screenshotsDir);
  }
  // The frame is the drawable (high-DPI pixels on a window; the asked size offscreen).
  if (o.offscreen)
    Screen::SetSize(o.width, o.height);
  else
    Screen::SetSize(window_->drawableWidth(), window_->drawableHeight());
  if (!o.offscreen) {
    input_ = std::make_unique<SdlInputSource>(window_.get());
    rt.input().AddSource(input_.get());
    Haptics::SetDevice(std::make_unique<SdlGamepadRumble>());  // the pads the input source opens rumble
  }
  return true;
}

int Renderer::frameWidth() const { return gl_ ? gl_->main.width : 0; }
int Renderer::frameHeight() const { return gl_ ? gl_->main.height : 0; }

void Renderer::OnRender() { RenderFrame(); }

void Renderer::RenderFrame() {
  if (!gl_ || !window_) return;
  window_->MakeCurrent();
  RendererGl& gl = *gl_;
  WaitForPreviousFrame();
  gl.drawCalls = 0;
  gl.triangles = 0;
  ++gl.frame;
  const int w = std::max(1, Screen::width()), h = std::max(1, Screen::height());
  RendererGl::EnsureTarget(gl.main, w, h);
  gl.main.lastFrame = gl.frame;

  // Render textures first (the UI may show them), then the screen, cameras in depth order.
  auto cams = Camera::allCameras();
  bool screenDrawn = false;
  for (Camera* c : cams) {
    if (!c->targetTexture) continue;
    GpuTarget& t = gl.renderTargets[c->targetTexture->id()];
    RendererGl::EnsureTarget(t, c->targetTexture->width(), c->targetTexture->height());
    t.lastFrame = gl.frame;
    gl.RenderCamera(*c, t);
  }
  glBindFramebuffer(GL_FRAMEBUFFER, gl.main.fbo);
  glViewport(0, 0, w, h);
  glClearColor(0, 0, 0, 1);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  for (Camera* c : cams) {
    if (c->targetTexture) continue;
    gl.RenderCamera(*c, gl.main);
    screenDrawn = true;
  }
  (void)screenDrawn;
  if (auto* d = runtime_->FindService<Draw2D>()) gl.RenderUi(*d, w, h);

  if (!window_->offscreen()) {
    gl.Blit(gl.main, window_->drawableWidth(), window_->drawableHeight());
    window_->Swap();
  }
  if (gl.frame % 120 == 0) gl.EvictUnused();
  // Nothing else waits for an offscreen frame: without these fences the driver queues frames without end (memory
  // climbs, and render time counts only their recording). The flush starts the GPU while the next frame is built.
  gl.fences[gl.frame % gl.fences.size()] = glFenceSync(GL_SYNC_GPU_COMMANDS_COMPLETE, 0);
  glFlush();
  lastDrawCalls_ = gl.drawCalls;
  lastTriangles_ = gl.triangles;
  ++frames_;
}

void Renderer::WaitForPreviousFrame() {
  RendererGl& gl = *gl_;
  lastGpuWait_ = 0;
  // The slot this frame's fence goes into holds the one of the frame before the last.
  GLsync& fence = gl.fences[(gl.frame + 1) % gl.fences.size()];
  if (!fence) return;
  const auto start = std::chrono::steady_clock::now();
  GLenum r = GL_TIMEOUT_EXPIRED;
  // In slices of a second, so that a lost context ends the wait instead of hanging the program.
  for (int tries = 0; tries < 10 && r == GL_TIMEOUT_EXPIRED; ++tries)
    r = glClientWaitSync(fence, GL_SYNC_FLUSH_COMMANDS_BIT, 1'000'000'000);
  if (r == GL_WAIT_FAILED || r == GL_TIMEOUT_EXPIRED) Debug::LogWarning("The GPU did not finish a frame; going on");
  glDeleteSync(fence);
  fence = nullptr;
  lastGpuWait_ = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

void Renderer::Finish() {
  if (!gl_ || !window_) return;
  window_->MakeCurrent();
  glFinish();
}

PixelImage Renderer::ReadPixels() const {
  if (!gl_ || !window_) return {};
  window_->MakeCurrent();
  return RendererGl::Read(gl_->main);
}

PixelImage Renderer::ReadPixels(const RenderTexture& texture) const {
  if (!gl_ || !window_) return {};
  auto it = gl_->renderTargets.find(texture.id());
  if (it == gl_->renderTargets.end() || !it->second.rendered) return {};
  window_->MakeCurrent();
  return RendererGl::Read(it->second);
}

bool Renderer::CaptureScreenshot(const std::string& fileName) {
  Renderer* r = Get();
  if (!r || r->options_.screenshotsDir.empty()) return false;
  // Only names inside the screenshots folder: no absolute paths, no "..".
  if (fileName.empty() || !Resources::IsSafeContentPath(fileName)) {
    Debug::LogError("Screenshot name refused: " + fileName);
    return false;
  }
  if (r->frames_ == 0) r->RenderFrame();
  PixelImage img = r->ReadPixels();
  std::filesystem::path path = std::filesystem::path(r->options_.screenshotsDir) / fileName;
  std::error_code ec;
  std::filesystem::create_directories(path.parent_path(), ec);
  if (!img.WritePng(path.string())) {
    Debug::LogError("Screenshot cannot be written: " + path.string());
    return false;
  }
  return true;
}

}  // namespace engine
