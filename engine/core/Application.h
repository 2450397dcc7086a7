// The running program: version, developer mode, pause and focus events, quit requests.
#pragma once
#include <string>

#include "engine/core/Event.h"

namespace engine {

struct ApplicationState {
  bool isEditor = false;  // the program runs with --dev
  bool isPaused = false;
  bool isFocused = true;
  bool quitRequested = false;
  int quitCode = 0;
  Event<bool> pauseChanged;
  Event<bool> focusChanged;
};

struct Application {
  static std::string version();
  static bool isEditor();
  static bool isPlaying() { return true; }
  static void Quit(int code = 0);
  // Raised by the platform (window focus, minimise) or a test: calls OnApplicationPause/Focus on behaviours.
  static void SetPaused(bool paused);
  static void SetFocused(bool focused);
  static ApplicationState& state();
};

}  // namespace engine
