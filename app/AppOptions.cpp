/*
 * Turns argv into the fields of AppOptions. CLI11 writes straight into the members, so an option
 * that is left off keeps the default from its declaration; only --size takes a detour through a
 * local string and ParseSize. Rules that CLI11 does not check here, the size range and the clash
 * of two modes, are tested after parsing. An empty result means the program goes on, a number is
 * its exit code.
 */
#include "AppOptions.h"

#include <CLI/CLI.hpp>
#include <cstdio>

bool AppOptions::ParseSize(const std::string& text, int& w, int& h) {
  int pw = 0, ph = 0;
  char x = 0, rest = 0;
  // The last %c catches anything behind the height. "540x1170" converts three items, "540x1170p"
  // four and "540x" only two, so exactly three means a complete size and nothing else.
  if (std::sscanf(text.c_str(), "%d%c%d%c", &pw, &x, &ph, &rest) != 3 || (x != 'x' && x != 'X')) return false;
  // Both sides are tested before the first assignment, so a bad height cannot leave a new width
  // behind.
  if (pw < 64 || ph < 64 || pw > 8192 || ph > 8192) return false;
  w = pw;
  h = ph;
  return true;
}

std::optional<int> AppOptions::Parse(int argc, char** argv) {
  CLI::App app{"Inkbrawl: draw a monster, then fight with it."};
  app.add_flag("--headless", headless, "No window and no rendering");
  app.add_flag("--offscreen", offscreen, "Render without a window (screenshots, GIFs)");
  app.add_option("--frames", frames, "Stop after N frames");
  app.add_flag("--fixed-dt", fixedDt, "Advance every frame by 1/60 s");
  app.add_option("--seed", seed, "Random seed");
  app.add_option("--data-dir", dataDir, "Persistent data folder (default: the XDG data home)");
  app.add_option("--report", reportFile, "Write a JSON summary of the run to FILE");
  app.add_option("--screenshots", screenshotsDir, "Write screenshots as PNG files into DIR");
  app.add_option("--screenshot-every", screenshotEvery,
                 "With --autoplay --screenshots: also a fight shot every S seconds of play (fight_SSS.Ss)")
      ->check(CLI::NonNegativeNumber);
  app.add_option("--audio-out", audioOut,
                 "Write what would be heard to a WAV file (48 kHz mono), frame by frame; no loudspeaker");
  app.add_flag("--validate-content", validateContent, "Load every content file and report the first error");
  app.add_flag("--dev", dev, "Developer mode: developer keys and panel");
  app.add_flag("--verbose", verbose, "Every log line on stderr (the log file in the data folder always has them all)");
  app.add_flag("--showcase", showcase, "Show the renderer's test scene (lit primitives, tube, particles, HUD)");
  app.add_option("--autoplay", autoplayLevels, "Let the autopilot pass N levels (a lost level is retried)");
  app.add_option("--autoplay-tries", autoplayTries,
                 "With --autoplay: give up after a level is lost this many times in a row (default 10)")
      ->check(CLI::PositiveNumber);
  app.add_flag("--autoplay-stand-still", autoplayStandStill,
               "The autopilot taps to start and then never moves the monster");
  app.add_option("--language", language, "Play in this language: en es fr de it pt ru ja zhs zhh cat");
  app.add_option("--set-pref", setPrefs, "Store key=value in the preferences before start (integers or texts)");
  app.add_option("--replay", replayFile, "Play a recorded run (data folder's replays/) back and check its end");
  app.add_option("--replay-level", replayLevel, "With --replay: check the end of this shown level (default: the last)");
  app.add_option("--gif", gifOut, "With --replay --offscreen: play to the end and keep the share GIF the run made");
  std::string size;
  app.add_option("--size", size, "Screen size WxH in pixels (default 540x960): a phone's shape, e.g. 540x1170");
  try {
    // CLI11 throws for --help as well as for bad flags and failed checks. app.exit prints the
    // fitting text and gives the code, which is 0 for help.
    app.parse(argc, argv);
  } catch (const CLI::ParseError& e) {
    return app.exit(e);
  }
  // An empty string means that --size was not given, and width and height stay at 540x960.
  if (!size.empty() && !ParseSize(size, width, height)) {
    std::fprintf(stderr, "--size expects WxH with each side 64 to 8192, not \"%s\"\n", size.c_str());
    return 2;
  }
  if (headless && offscreen) {
    std::fprintf(stderr, "--headless and --offscreen exclude each other\n");
    return 2;
  }
  return std::nullopt;
}
