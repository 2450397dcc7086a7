// A headless runtime on the real content with a temporary data folder, for the level-loop tests.
#pragma once
#include <memory>
#include <string>

#include "engine/content/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneManager.h"
#include "tests/support/HeadlessWorld.h"

inline const std::string kFlowContentDir = kShippedContentDir;

struct FlowTestWorld : HeadlessWorld {
  explicit FlowTestWorld(bool dev = false, std::string contentDir = kFlowContentDir)
      : HeadlessWorld(Options{.dev = dev, .contentDir = std::move(contentDir)}) {}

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
  void RunSeconds(float seconds, float dt = 0.05f) { HeadlessWorld::RunSeconds(seconds, dt); }
};
