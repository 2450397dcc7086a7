// A headless game run from a fresh temporary data folder, played by the autopilot at the fixed step with a
// fixed seed, as `inkbrawl --headless --fixed-dt --seed S --autoplay N --autoplay-tries 1` plays it: each level
// is tried once, and a loss ends the run.
#pragma once
#include <cstdlib>
#include <memory>
#include <string>

#include "app/autopilot/Autopilot.h"
#include "engine/core/Runtime.h"
#include "engine/platform/Prefs.h"
#include "engine/render/Renderer.h"
#include "game/flow/GameBootstrap.h"
#include "tests/support/TempDir.h"

struct AutoplayRun {
  static constexpr float kDt = 1.f / 60.f;
  std::unique_ptr<TempDir> ownData;
  std::string dataDir;
  std::unique_ptr<engine::Runtime> rt;
  std::unique_ptr<autopilot::Autopilot> pilot;
  int frames = 0;

  // `dataDir` empty: a fresh temporary folder of its own; otherwise a folder kept by the caller (resuming).
  // `startLevel` above 1: the stored progress starts at that level (no kept monster). `standStill`: the
  // autopilot taps to start and never steers. `playerSeed`: the autopilot's own seed (its first drawing).
  // `dev`: a developer run (--dev), whose developer keys work. `drawn`: a runtime that renders (as
  // --offscreen), its renderer installed by StartRendering() when the test wants frames; until then no frame
  // is drawn, so the levels play as fast as headless.
  explicit AutoplayRun(int levels, uint64_t seed = 1, std::string data = {}, int startLevel = 1,
                       bool standStill = false, uint64_t playerSeed = 0, bool dev = false, bool drawn = false) {
    if (data.empty()) {
      ownData = std::make_unique<TempDir>();
      data = ownData->path;
    }
    dataDir = data;
    engine::RuntimeOptions o;
    o.headless = !drawn;
    o.seed = seed;
    o.dev = dev;
    o.dataDir = dataDir;
    o.contentDir = INKBRAWL_SOURCE_DIR "/content";
    rt = std::make_unique<engine::Runtime>(o);
    if (startLevel > 1) {
      engine::Prefs::SetInt("Current Fake Level", startLevel);
      engine::Prefs::SetInt("Current Level", startLevel - 1);
      engine::Prefs::SetInt("Real Level", startLevel - 1);
    }
    StartGame(*rt);
    pilot = std::make_unique<autopilot::Autopilot>(
        *rt, autopilot::AutopilotOptions{
                 .levels = levels, .triesPerLevel = 1, .seed = playerSeed, .standStill = standStill});
  }
  ~AutoplayRun() {
    pilot.reset();
    rt.reset();
  }

  // Frames until the autopilot is done, `stop` says so, or `maxFrames` pass; true when the autopilot finished.
  template <class Stop>
  bool PlayUntil(Stop stop, int maxFrames) {
    for (int i = 0; i < maxFrames && !pilot->finished() && !stop(); ++i, ++frames) {
      pilot->Tick();
      rt->Step(kDt);
      pilot->RecordFrame(0.0, 0.0);
    }
    return pilot->finished();
  }
  bool Play(int maxFrames = 60 * 60 * 20) {
    return PlayUntil([] { return false; }, maxFrames);
  }
  // Installs the offscreen renderer (the screen takes its size); false where the machine has no GL 3.3 device.
  bool StartRendering(int width = 540, int height = 960) {
    engine::RendererOptions render;
    render.offscreen = true;
    render.vsync = false;
    render.width = width;
    render.height = height;
    // $INKBRAWL_SHOTS: the folder for Renderer::CaptureScreenshot (to look at).
    if (const char* shots = std::getenv("INKBRAWL_SHOTS")) render.screenshotsDir = shots;
    return engine::Renderer::Install(*rt, render) != nullptr;
  }
};
