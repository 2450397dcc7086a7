// The program's command line.
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

struct AppOptions {
  bool headless = false;      // no window, no rendering
  bool offscreen = false;     // rendering without a window
  int frames = -1;            // stop after N frames (-1: run until quit)
  bool fixedDt = false;       // every frame advances 1/60 s, whatever the wall clock says
  uint64_t seed = 0;
  std::string dataDir;
  std::string reportFile;
  std::string screenshotsDir;
  double screenshotEvery = 0;  // with --autoplay and --screenshots: a fight shot every this many seconds too
  std::string audioOut;       // every mixed sample goes to this WAV file instead of the loudspeaker
  bool validateContent = false;
  bool dev = false;
  bool verbose = false;       // every log line on stderr, not only warnings and errors
  bool showcase = false;      // the renderer's test scene instead of the game
  int autoplayLevels = 0;     // levels to pass; a lost level is retried
  int autoplayTries = 10;     // a level lost this many times in a row ends the autoplay (exit 5)
  bool autoplayStandStill = false;  // the autopilot never steers after the tap to start
  std::string language;        // a language code stored before start, as the settings screen would
  std::vector<std::string> setPrefs;  // "key=value" written to the preference store before start
  std::string replayFile;  // play a recorded run back instead of playing
  int replayLevel = 0;     // the shown level whose end the replay checks; 0: the last recorded
  std::string gifOut;      // with --replay: play to the end and copy the share GIF the run made to this file
  int width = 540;         // screen (window, offscreen surface or headless screen) in pixels
  int height = 960;

  // Parses argv; returns an exit code when the program should stop at once (help, bad flags).
  std::optional<int> Parse(int argc, char** argv);
  // "540x1170" into w and h; false (and both untouched) for anything else or a side outside 64..8192.
  static bool ParseSize(const std::string& text, int& w, int& h);
};
