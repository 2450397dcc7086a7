// A headless runtime on the real content with a temporary data folder, for the HUD tests.
#pragma once
#include <memory>
#include <string>

#include "engine/content/Resources.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneManager.h"
#include "tests/support/TempDir.h"

inline const std::string kHudContentDir = INKBRAWL_SOURCE_DIR "/content";

struct HudTestWorld {
  TempDir data;  // outlives the runtime
  std::unique_ptr<engine::Runtime> rt;

  HudTestWorld() {
    engine::RuntimeOptions o;
    o.headless = true;
    o.seed = 1;
    o.dataDir = data.path;
    o.contentDir = kHudContentDir;
    rt = std::make_unique<engine::Runtime>(o);
  }

  void LoadGameScene() {
    engine::Resources::RegisterContentScenes();
    rt->scenes().LoadSceneImmediate(1);
  }

  void RunSeconds(float seconds, float dt = 0.02f) { rt->Run(static_cast<int>(seconds / dt + 0.5f), dt); }
};
