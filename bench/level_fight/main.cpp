// level_fight: the game's own level loop (GameManager, HUD, cameras, waves) reached through the autopilot, then N
// more enemies from the shipped template around a monster that cannot die, and F frames timed. Prints one JSON
// line: frame, simulation and render times, frames per second, draw calls and the GPU wait.
//
//   level_fight --enemies 300                       # headless: the simulation of a full level frame
//   taskset -c 0,1 level_fight --enemies 100 --offscreen --dt 0.016667   # software GL at 540 x 960
//   level_fight --enemies 30 --mixed --offscreen --dt 0.016667 --screenshots DIR   # every kind, DIR/crowd.png
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <sys/resource.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "app/autopilot/Autopilot.h"
#include "bench/arena_chase/TempDataDir.h"
#include "engine/content/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/render/Renderer.h"
#include "game/combat/CharacterManager.h"
#include "game/combat/StickmanDefender.h"
#include "game/enemies/EnemyController.h"
#include "game/enemies/StickmanEnemy.h"
#include "game/flow/GameBootstrap.h"
#include "game/flow/GameManager.h"

namespace {

using Clock = std::chrono::steady_clock;

double Ms(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

double Percentile(std::vector<double> v, double p) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  size_t rank = static_cast<size_t>(std::ceil(p * static_cast<double>(v.size())));
  return v[std::clamp<size_t>(rank, 1, v.size()) - 1];
}

// CPU time of the whole process (the GL driver's threads too) or of the calling thread, in ms.
double CpuMs(int who) {
  rusage u{};
  getrusage(who, &u);
  return (u.ru_utime.tv_sec + u.ru_stime.tv_sec) * 1e3 + (u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e3;
}

double Mean(const std::vector<double>& v) {
  double s = 0;
  for (double x : v) s += x;
  return v.empty() ? 0 : s / static_cast<double>(v.size());
}

}  // namespace

int main(int argc, char** argv) {
  int enemies = 100, frames = 300, warmup = 60;
  bool offscreen = false, mixed = false;
  std::string screenshots;
  float dt = 0.02f;  // one physics step a frame
  uint64_t seed = 1;
  for (int i = 1; i < argc; ++i) {
    const char* a = argv[i];
    const char* v = i + 1 < argc ? argv[i + 1] : nullptr;
    if (!std::strcmp(a, "--offscreen")) offscreen = true;
    else if (!std::strcmp(a, "--mixed")) mixed = true;
    else if (v && !std::strcmp(a, "--screenshots")) screenshots = v, ++i;
    else if (v && !std::strcmp(a, "--enemies")) enemies = std::atoi(v), ++i;
    else if (v && !std::strcmp(a, "--frames")) frames = std::atoi(v), ++i;
    else if (v && !std::strcmp(a, "--warmup")) warmup = std::atoi(v), ++i;
    else if (v && !std::strcmp(a, "--dt")) dt = std::strtof(v, nullptr), ++i;
    else if (v && !std::strcmp(a, "--seed")) seed = std::strtoull(v, nullptr, 10), ++i;
    else {
      std::fprintf(stderr, "usage: level_fight [--enemies N] [--frames F] [--warmup W] [--dt S] [--seed S] [--offscreen]"
                   " [--mixed] [--screenshots DIR]\n");
      return 2;
    }
  }
  if (enemies < 0 || frames < 1 || warmup < 0 || !(dt > 0.f)) {
    std::fprintf(stderr, "level_fight: enemies >= 0, frames >= 1, warmup >= 0 and dt > 0\n");
    return 2;
  }
  if (!screenshots.empty() && !offscreen) {
    std::fprintf(stderr, "level_fight: --screenshots needs --offscreen\n");
    return 2;
  }

  TempDataDir data;
  engine::RuntimeOptions ro;
  ro.headless = !offscreen;
  ro.seed = seed;
  ro.dataDir = data.path();
  engine::Runtime rt(ro);
  engine::Renderer* renderer = nullptr;
  if (offscreen) {
    engine::RendererOptions render;
    render.offscreen = true;
    render.vsync = false;
    render.screenshotsDir = screenshots;
    renderer = engine::Renderer::Install(rt, render);
    if (!renderer) {
      std::fprintf(stderr, "no graphics device here\n");
      return 1;
    }
  }

  // Into the fight as a player gets there: draw, rig, arm, tap to start.
  StartGame(rt);
  autopilot::Autopilot pilot(rt, autopilot::AutopilotOptions{.levels = 1, .standStill = true});
  // The level is in play once tap to start was pressed (its panel gone), not when the monster is sent.
  StickmanDefender* monster = nullptr;
  bool started = false;
  engine::Subscription onStart;
  GameManager* watched = nullptr;
  for (int i = 0; i < 60 * 120 && !monster; ++i) {
    pilot.Tick();
    rt.Step(1.f / 60);
    GameManager* gm = GameManager::get();
    if (gm && gm != watched) {
      watched = gm;
      onStart = gm->OnGameStart.Subscribe([&started] { started = true; });
    }
    CharacterManager* cm = CharacterManager::get();
    if (started && gm && cm && gm->currentState == GameState::Playing) monster = cm->currentGroundDefender.get();
  }
  if (!monster) {
    std::fprintf(stderr, "the autopilot did not reach the fight\n");
    return 1;
  }
  for (int i = 0; i < 30; ++i) rt.Step(1.f / 60);  // the camera settles on the play view
  monster->health = monster->maxHealth = 1e9f;

  // A crowd in rings around the monster, each enemy too tough to die while timed. Mixed: the shipped
  // templates of every kind in turn, so neighbours differ and each kind shows in any slice of the ring.
  std::vector<engine::GameObject*> templates;
  for (const char* k : mixed ? std::vector<const char*>{"Stickman", "Boxer", "Pusher", "Jumper", "Mole", "Shooter",
                                                        "Aerial", "Bomb", "Plant", "Blob"}
                             : std::vector<const char*>{"Stickman"}) {
    engine::GameObject* t = engine::Resources::LoadTemplate(std::string("prefabs/enemies/") + k);
    if (!t) {
      std::fprintf(stderr, "level_fight: no template prefabs/enemies/%s\n", k);
      return 1;
    }
    templates.push_back(t);
  }
  const engine::Vector3 centre = monster->transform()->position();
  for (int i = 0; i < enemies; ++i) {
    const float ring = 4.f + static_cast<float>(i / 40) * 1.2f, angle = static_cast<float>(i % 40) * 0.157f;
    engine::Vector3 at{centre.x + ring * std::cos(angle), centre.y, centre.z + ring * std::sin(angle)};
    engine::GameObject* e = engine::Instantiate(templates[i % templates.size()], at, engine::Quaternion::identity());
    if (auto* s = e->GetComponent<StickmanEnemy>()) s->health = s->maxHealth = 1e9f;
  }

  for (int i = 0; i < warmup; ++i) rt.Step(dt);
  if (!screenshots.empty() && !engine::Renderer::CaptureScreenshot("crowd.png")) {
    std::fprintf(stderr, "level_fight: could not write %s/crowd.png\n", screenshots.c_str());
    return 1;
  }
  std::vector<double> frame, sim, render, wait, draws, triangles;
  const double cpu0 = CpuMs(RUSAGE_SELF), mainCpu0 = CpuMs(RUSAGE_THREAD);
  for (int i = 0; i < frames; ++i) {
    const auto t0 = Clock::now();
    rt.Step(dt);
    const double total = Ms(Clock::now() - t0), r = rt.lastRenderSeconds() * 1000.0;
    frame.push_back(total);
    sim.push_back(total - r);
    render.push_back(r);
    wait.push_back(renderer ? renderer->lastGpuWaitSeconds() * 1000.0 : 0.0);
    draws.push_back(renderer ? renderer->lastDrawCalls() : 0);
    triangles.push_back(renderer ? static_cast<double>(renderer->lastTriangles()) : 0.0);
  }
  if (renderer) renderer->Finish();  // the last frames' rasterising counts too
  const double cpuPerFrame = (CpuMs(RUSAGE_SELF) - cpu0) / frames, mainCpuPerFrame = (CpuMs(RUSAGE_THREAD) - mainCpu0) / frames;
  EnemyController* ec = EnemyController::get();
  const double mean = Mean(frame);
  nlohmann::json j{{"bench", "level_fight"},
                   {"enemies", enemies},
                   {"live", ec ? ec->LiveEnemies().size() : 0},
                   {"offscreen", offscreen},
                   {"width", renderer ? renderer->frameWidth() : 0},
                   {"height", renderer ? renderer->frameHeight() : 0},
                   {"dt", dt},
                   {"frames", frames},
                   {"frame_ms_mean", mean},
                   {"p50", Percentile(frame, 0.5)},
                   {"p95", Percentile(frame, 0.95)},
                   {"max", Percentile(frame, 1.0)},
                   {"fps", mean > 0 ? 1000.0 / mean : 0.0},
                   {"sim_ms_mean", Mean(sim)},
                   {"sim_ms_p50", Percentile(sim, 0.5)},
                   {"render_ms_mean", Mean(render)},
                   {"gpu_wait_ms_mean", Mean(wait)},
                   {"cpu_ms_per_frame", cpuPerFrame},
                   {"main_thread_cpu_ms_per_frame", mainCpuPerFrame},
                   {"draw_calls_mean", Mean(draws)},
                   {"draw_calls_max", Percentile(draws, 1.0)},
                   {"triangles_mean", Mean(triangles)}};
  std::printf("%s\n", j.dump().c_str());
  return 0;
}
