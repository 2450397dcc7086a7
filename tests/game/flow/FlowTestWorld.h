// A headless runtime on the real content with a temporary data folder, for the level-loop tests.
#pragma once
#include <memory>
#include <string>

#include "engine/content/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneManager.h"
#include "tests/support/TempDir.h"

inline const std::string kFlowContentDir = INKBRAWL_SOURCE_DIR "/content";

struct FlowTestWorld {
  TempDir data;  // outlives the runtime
  std::unique_ptr<engine::Runtime> rt;

  explicit FlowTestWorld(bool dev = false, std::string contentDir = kFlowContentDir) {
    engine::RuntimeOptions o;
    o.headless = true;
    o.seed = 1;
    o.dev = dev;
    o.dataDir = data.path;
    o.contentDir = std::move(contentDir);
    rt = std::make_unique<engine::Runtime>(o);
  }

  // The game scene loaded now, without the loading scene in front of it.
  void LoadGameScene() {
    engine::Resources::RegisterContentScenes();
    rt->scenes().LoadSceneImmediate(1);
  }

  int activeIndex() const {
    engine::Scene* s = rt->scenes().activeScene();
    return s ? s->buildIndex() : -1;
  }

  // Frames of `dt` until `seconds` of real time have passed.
  void RunSeconds(float seconds, float dt = 0.05f) {
    int frames = static_cast<int>(seconds / dt + 0.5f);
    rt->Run(frames, dt);
  }
};
