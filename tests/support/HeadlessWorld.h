// The world every test and benchmark runs in: a headless runtime on the shipped content, seeded, with a data
// folder of its own (never a player's) and scripted input attached. Module worlds build their rooms on it.
#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/Runtime.h"
#include "engine/input/ScriptedInput.h"
#include "tests/support/TempDir.h"

inline const std::string kShippedContentDir = INKBRAWL_SOURCE_DIR "/content";

struct HeadlessWorld {
  struct Options {
    uint64_t seed = 1;
    bool dev = false;
    bool headless = true;  // false: the caller installs an (offscreen) renderer
    std::string contentDir = kShippedContentDir;
  };

  TempDir data;  // outlives the runtime
  std::unique_ptr<engine::Runtime> rt;
  engine::ScriptedInput input;

  HeadlessWorld() : HeadlessWorld(Options{}) {}
  explicit HeadlessWorld(Options o) {
    engine::RuntimeOptions ro;
    ro.headless = o.headless;
    ro.seed = o.seed;
    ro.dev = o.dev;
    ro.dataDir = data.path;
    ro.contentDir = std::move(o.contentDir);
    rt = std::make_unique<engine::Runtime>(ro);
    rt->input().AddSource(&input);
  }
  ~HeadlessWorld() {
    if (rt) rt->input().RemoveSource(&input);
  }
  HeadlessWorld(const HeadlessWorld&) = delete;
  HeadlessWorld& operator=(const HeadlessWorld&) = delete;

  // An empty scene of that name, active: objects made from now on belong to it.
  void LoadEmptyScene(const std::string& name) {
    rt->scenes().RegisterScene(0, name, [](engine::Scene&, std::string&) { return true; });
    rt->scenes().LoadSceneImmediate(0);
  }
  // Frames of `dt` until `seconds` have passed.
  void RunSeconds(float seconds, float dt) { rt->Run(static_cast<int>(seconds / dt + 0.5f), dt); }
};
