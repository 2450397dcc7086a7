// A headless runtime on the real content with a temporary data folder, for the HUD tests.
#pragma once
#include <memory>
#include <string>

#include "engine/content/Resources.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneManager.h"
#include "tests/support/HeadlessWorld.h"

inline const std::string kHudContentDir = kShippedContentDir;

struct HudTestWorld : HeadlessWorld {

  void LoadGameScene() {
    engine::Resources::RegisterContentScenes();
    rt->scenes().LoadSceneImmediate(1);
  }

  void RunSeconds(float seconds, float dt = 0.02f) { HeadlessWorld::RunSeconds(seconds, dt); }
};
