// inkbrawl: the game's program. Parses the command line, builds the runtime, starts the game and runs frames.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <thread>

#include "AppOptions.h"
#include "app/autopilot/Autopilot.h"
#include "app/autopilot/AutopilotDataCheck.h"
#include "FrameStats.h"
#include "app/ReplayPlayback.h"
#include "app/ReplayRecorder.h"
#include "engine/content/ContentValidator.h"
#include "engine/content/Resources.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/core/Version.h"
#include "engine/audio/Audio.h"
#include "engine/audio/WavFileDevice.h"
#include "engine/platform/SdlAudioDevice.h"
#include "engine/platform/LogFile.h"
#include "engine/platform/Paths.h"
#include "engine/platform/Prefs.h"
#include "engine/core/Screen.h"
#include "engine/render/Renderer.h"
#include "flow/GameBootstrap.h"
#include "flow/GameManager.h"
#include "flow/LevelView.h"
#include "share/GifSharingManager.h"
#include "engine/content/Resources.h"
#include "game/studio/Language.h"
#include "game/studio/LocalizedContentCheck.h"
#include "samples/showcase/RenderShowcase.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr const char* kLogFileName = "inkbrawl.log";
constexpr int kGaveUp = 5;  // the autopilot lost a level as often as it may try it

// Returns the exit code. The autopilot's checks are registered before ValidateAll runs, and the
// localized texts are checked only once that has passed.
int ValidateContent() {
  autopilot::RegisterAutopilotDataChecks();
  auto r = engine::ContentValidator::ValidateAll();
  if (!r.ok) {
    std::fprintf(stderr, "content error: %s\n", r.error.c_str());
    return 1;
  }
  const auto texts = ZelvoGames::LocalizedContentCheck::CheckContent(engine::Resources::ContentRoot());
  for (const std::string& problem : texts) std::fprintf(stderr, "content error: %s\n", problem.c_str());
  if (!texts.empty()) return 1;
  std::printf("content ok: %d files in %s\n", r.filesChecked, engine::Resources::ContentRoot().c_str());
  return 0;
}

// "--set-pref key=value": integers are stored as integers, anything else as text.
bool ApplyPref(const std::string& kv) {
  // The first equals sign splits the pair, so "a=b=c" stores "b=c" under "a". The key must not be
  // empty, but the value may be.
  size_t eq = kv.find('=');
  if (eq == std::string::npos || eq == 0) return false;
  std::string key = kv.substr(0, eq), value = kv.substr(eq + 1);
  char* end = nullptr;
  long n = std::strtol(value.c_str(), &end, 10);
  // The number must reach the end of the value: "12" is stored as an integer, "12x" as text.
  if (!value.empty() && end && *end == '\0') engine::Prefs::SetInt(key, static_cast<int>(n));
  else engine::Prefs::SetString(key, value);
  return true;
}

// Writes the run's figures as JSON. A null pilot or replay just leaves its section out.
void WriteReport(const std::string& path, const engine::Runtime& rt, const FrameStats& stats,
                 const autopilot::Autopilot* pilot, const ReplayPlayback* replay) {
  auto summary = [](const FrameStats::Summary& s) {
    return nlohmann::json{{"p50", s.p50}, {"p95", s.p95}, {"p99", s.p99}, {"max", s.max}, {"mean", s.mean}};
  };
  // The const is cast away to reach scenes(); only reads follow.
  auto& scenes = const_cast<engine::Runtime&>(rt).scenes();
  nlohmann::json j{{"version", engine::kApplicationVersion},
                   {"frames", stats.frames()},
                   {"scenesLoaded", scenes.scenesLoaded()},
                   {"activeScene", scenes.activeScene() ? scenes.activeScene()->name() : ""},
                   {"activeSceneIndex", scenes.activeScene() ? scenes.activeScene()->buildIndex() : -1},
                   {"level", GameManager::get() && GameManager::get()->currentLevel()
                                 ? GameManager::get()->currentLevel()->gameObject()->name()
                                 : ""},
                   {"simulationMs", summary(stats.simulation())},
                   {"renderMs", summary(stats.rendering())},
                   {"gpuWaitMs", summary(stats.gpuWait())},
                   {"drawCalls", summary(stats.drawCalls())}};
  if (pilot) j["autoplay"] = pilot->Report();
  if (replay) j["replay"] = replay->Report();
  std::ofstream(path) << j.dump(2) << "\n";
}

// A data folder that lives as long as the run (a replay must not touch the player's progress).
struct ThrowawayFolder {
  std::string path;
  bool Make() {
    // mkdtemp writes the chosen name over the X characters, so this has to be a writable array and
    // not a pointer to a literal.
    char name[] = "/tmp/inkbrawl-replay-XXXXXX";
    if (!mkdtemp(name)) return false;
    // The path is set only after the folder exists, so the destructor removes nothing when Make
    // failed or was never called.
    path = name;
    return true;
  }
  ~ThrowawayFolder() {
    // With an error code, a failed removal is ignored instead of throwing out of a destructor,
    // which would end the program.
    std::error_code ec;
    if (!path.empty()) std::filesystem::remove_all(path, ec);
  }
};

}  // namespace

int main(int argc, char** argv) {
  AppOptions opt;
  // A value from Parse is an exit code and ends the program before anything is built.
  if (auto code = opt.Parse(argc, argv)) return *code;

  // Nobody watches an offscreen or headless autoplay: it runs on the fixed step, as fast as it can.
  if (opt.autoplayLevels > 0 && (opt.offscreen || opt.headless)) opt.fixedDt = true;

  ReplayPlayback playback;
  // Declared before the runtime and therefore destroyed after it: the folder must outlast the
  // runtime and the log file that use it.
  ThrowawayFolder replayData;
  const bool replaying = !opt.replayFile.empty();
  if (replaying) {
    std::string error;
    if (!playback.Load(opt.replayFile, opt.replayLevel, error)) {
      std::fprintf(stderr, "replay: %s\n", error.c_str());
      return 2;
    }
    // The recording's seed and dev flag replace those of the command line, and they must be in
    // place before the runtime options are filled below. Zero autoplay levels means that no
    // autopilot is built during a replay.
    opt.seed = playback.seed();
    opt.dev = playback.dev();
    opt.autoplayLevels = 0;
    if (!opt.gifOut.empty()) playback.PlayToEnd();
    if (opt.headless || opt.offscreen) opt.fixedDt = true;  // nobody watches: as fast as it goes
    // A folder named on the command line is used as it is and stays afterwards; only the temporary
    // one is removed.
    if (opt.dataDir.empty()) {
      if (!replayData.Make()) {
        std::fprintf(stderr, "replay: cannot make a temporary data folder\n");
        return 2;
      }
      opt.dataDir = replayData.path;
    }
  }

  engine::RuntimeOptions ro;
  ro.headless = opt.headless;
  ro.seed = opt.seed;
  ro.dev = opt.dev;
  ro.dataDir = opt.dataDir;
  engine::Runtime rt(ro);
  rt.log().echoToStderr = true;
  // Validation runs with a runtime but returns before the log file, the preferences, the renderer
  // and the game come into play.
  if (opt.validateContent) return ValidateContent();

  // The whole log goes to the data folder; the terminal gets what needs a look unless asked for more.
  rt.log().stderrFrom = opt.verbose ? engine::LogType::Log : engine::LogType::Warning;
  engine::LogFile logFile(rt.log(), engine::Paths::persistentDataPath() + "/" + kLogFileName);
  // Preferences are stored before StartGame, so that code reading them during startup finds the
  // new values. The first malformed pair ends the run, with the pairs before it already applied.
  for (auto& kv : opt.setPrefs)
    if (!ApplyPref(kv)) {
      std::fprintf(stderr, "--set-pref expects key=value, not \"%s\"\n", kv.c_str());
      return 2;
    }

  // A headless run installs no renderer, so the screen size is set directly.
  if (opt.headless) engine::Screen::SetSize(opt.width, opt.height);
  if (!opt.headless) {
    engine::RendererOptions render;
    render.offscreen = opt.offscreen;
    render.width = opt.width;
    render.height = opt.height;
    render.screenshotsDir = opt.screenshotsDir;
    // Fixed-step runs switch vsync off, because waiting for the display would hold them to its
    // refresh rate.
    render.vsync = !opt.fixedDt;
    // A failed install is not fatal. The frame loop and the final screenshot test Renderer::Get()
    // for null before using it.
    if (!engine::Renderer::Install(rt, render))
      std::fprintf(stderr, "no graphics device here: running without rendering\n");
  }

  // Sound: a file when asked for, the loudspeaker in a window, else the null device (nobody listens).
  if (!opt.audioOut.empty()) {
    auto file = engine::WavFileDevice::Create(opt.audioOut, engine::Audio::kSampleRate);
    // A sound file that was asked for but cannot be created ends the run before the game starts.
    if (!file) return 2;
    engine::Audio::SetDevice(std::move(file));
  } else if (!opt.headless && !opt.offscreen) {
    engine::Audio::SetDevice(engine::SdlAudioDevice::Open(engine::Audio::kSampleRate));
  }

  // Stays null in a replay and in the showcase, which is why the loop tests it before each use. It
  // is declared after the runtime, so it is destroyed first.
  std::unique_ptr<ReplayRecorder> recorder;
  if (replaying) {
    std::string error;
    // The replay is prepared once the runtime exists but before StartGame, and a failure here ends
    // the run with code 2.
    if (!playback.Prepare(rt, error)) {
      std::fprintf(stderr, "replay: %s\n", error.c_str());
      return 2;
    }
  } else if (!opt.showcase) {
    recorder = std::make_unique<ReplayRecorder>(
        rt, nlohmann::json{{"seed", opt.seed}, {"dev", opt.dev}, {"autoplay", opt.autoplayLevels}});
  }

  if (opt.showcase) {
    // The showcase registers its own scene at index 0 and loads it in place of StartGame. Both
    // branches then meet at the same test for an active scene.
    rt.scenes().RegisterScene(0, "Showcase", [](engine::Scene&, std::string&) {
      samples::BuildRenderShowcase();
      return true;
    });
    rt.scenes().LoadSceneImmediate(0);
  } else {
    StartGame(rt);
    if (!opt.language.empty() && !ZelvoGames::Language::Set(opt.language)) return 2;
  }
  if (!rt.scenes().activeScene()) {
    std::fprintf(stderr, "cannot load the first scene\n");
    return 1;
  }

  std::unique_ptr<autopilot::Autopilot> pilot;
  if (opt.autoplayLevels > 0)
    pilot = std::make_unique<autopilot::Autopilot>(
        rt, autopilot::AutopilotOptions{.levels = opt.autoplayLevels,
                                    .triesPerLevel = opt.autoplayTries,
                                    .screenshots = !opt.screenshotsDir.empty(),
                                    .fightShotEvery = opt.screenshotEvery,
                                    .seed = opt.seed,
                                    .standStill = opt.autoplayStandStill});

  FrameStats stats;
  const double targetFrame = 1.0 / 60.0;
  // Taken just before the loop, so the first live step does not include the startup time.
  auto last = Clock::now();
  // A negative frame count means no limit; 0 runs no frame at all.
  for (int frame = 0; opt.frames < 0 || frame < opt.frames; ++frame) {
    if (rt.application().quitRequested) break;
    auto start = Clock::now();
    // A replay is asked for the length of the coming frame, hence the + 1 before Step has run. A
    // fixed step is 1/60 s, about 16.7 ms. A live step is the time between the starts of two
    // frames, so it includes the sleep at the end of the last one.
    float dt = replaying     ? playback.StepFor(engine::Time::frameCount() + 1)
               : opt.fixedDt ? static_cast<float>(targetFrame)
                             : static_cast<float>(std::chrono::duration<double>(start - last).count());
    last = start;
    // The pilot acts before the step, while the recorder and the replay look at the frame after
    // it.
    if (pilot) pilot->Tick();
    rt.Step(dt);
    if (recorder) recorder->AfterStep();
    if (replaying && playback.AfterStep()) break;
    double totalMs = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
    // Rendering happens inside Step, so it is taken off the total: 9 ms with 4 ms of rendering
    // counts as 5 ms of simulation.
    double renderMs = rt.lastRenderSeconds() * 1000.0;
    const engine::Renderer* renderer = engine::Renderer::Get();
    stats.Add(totalMs - renderMs, renderMs, renderer ? renderer->lastGpuWaitSeconds() * 1000.0 : 0.0,
              renderer ? renderer->lastDrawCalls() : 0);
    if (pilot) {
      pilot->RecordFrame(totalMs - renderMs, renderMs);
      // Tested after the frame is recorded, so the pilot's last frame still counts in its figures.
      if (pilot->finished()) break;
    }
    // The live loop holds the frame rate; fixed-step runs go as fast as they can.
    if (!opt.fixedDt) std::this_thread::sleep_until(start + std::chrono::duration<double>(targetFrame));
  }
  // The last frame, so that a plain offscreen run leaves something to look at.
  if (!opt.screenshotsDir.empty() && engine::Renderer::Get()) engine::Renderer::CaptureScreenshot("last_frame.png");
  // Written before the exit code is chosen, so a replay that differs or a stuck pilot still leaves
  // a report.
  if (!opt.reportFile.empty()) WriteReport(opt.reportFile, rt, stats, pilot.get(), replaying ? &playback : nullptr);
  if (replaying && !opt.gifOut.empty()) {
    // The run's cache folder goes with the runtime: the GIF is copied out before.
    std::error_code ec;
    std::filesystem::copy_file(GifSharingManager::GifPath(), opt.gifOut,
                               std::filesystem::copy_options::overwrite_existing, ec);
    // A failed copy is only printed and does not change the exit code.
    if (ec) std::printf("replay: the run made no share GIF (%s)\n", ec.message().c_str());
    else std::printf("replay: the share GIF is in %s\n", opt.gifOut.c_str());
  }
  if (replaying) {
    std::printf("%s\n", playback.Summary().c_str());
    // For a replay the exit code depends on the match alone; the game's own quit code is not used.
    return playback.matched() ? 0 : ReplayPlayback::kDiffers;
  }
  if (pilot) std::printf("%s\n", pilot->Summary().c_str());
  // Being stuck comes before giving up, and both come before the game's own quit code.
  if (pilot && pilot->stuck()) return 3;
  if (pilot && pilot->gaveUp()) return kGaveUp;
  return rt.application().quitCode;
}
