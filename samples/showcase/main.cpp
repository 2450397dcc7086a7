// showcase: the render showcase on its own, in a window or offscreen.
//   showcase [--offscreen] [--frames N] [--screenshots DIR]
// With --screenshots the last frame is written to DIR/showcase.png. Exits 77 when this machine has no GL
// device, so that a smoke run can tell "cannot draw here" from "drew wrong".
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>

#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/render/Renderer.h"
#include "samples/showcase/RenderShowcase.h"

int main(int argc, char** argv) {
  engine::RendererOptions render;
  render.title = "Inkbrawl showcase";
  int frames = -1;  // until the window closes
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    if (a == "--offscreen") {
      render.offscreen = true;
    } else if (a == "--frames" && i + 1 < argc) {
      frames = std::atoi(argv[++i]);
    } else if (a == "--screenshots" && i + 1 < argc) {
      render.screenshotsDir = argv[++i];
    } else {
      std::fprintf(stderr, "usage: %s [--offscreen] [--frames N] [--screenshots DIR]\n", argv[0]);
      return 2;
    }
  }
  if (render.offscreen && frames < 0) frames = 60;

  engine::RuntimeOptions ro;
  ro.headless = false;
  engine::Runtime rt(ro);
  rt.log().echoToStderr = true;
  render.vsync = !render.offscreen;
  if (!engine::Renderer::Install(rt, render)) {
    std::fprintf(stderr, "no graphics device here\n");
    return 77;
  }
  rt.scenes().RegisterScene(0, "Showcase", [](engine::Scene&, std::string&) {
    samples::BuildRenderShowcase();
    return true;
  });
  rt.scenes().LoadSceneImmediate(0);

  const auto frameTime = std::chrono::duration<double>(1.0 / 60.0);
  for (int frame = 0; frames < 0 || frame < frames; ++frame) {
    if (rt.application().quitRequested) break;
    auto start = std::chrono::steady_clock::now();
    rt.Step(1.f / 60.f);
    if (!render.offscreen) std::this_thread::sleep_until(start + frameTime);
  }
  if (!render.screenshotsDir.empty() && !engine::Renderer::CaptureScreenshot("showcase.png")) {
    std::fprintf(stderr, "cannot write %s/showcase.png\n", render.screenshotsDir.c_str());
    return 1;
  }
  return 0;
}
