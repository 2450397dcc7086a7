// The screen (window or offscreen surface) size in pixels, and its density.
#pragma once

namespace engine {

struct ScreenState {
  int width = 540;
  int height = 960;
  float dpi = 160.f;
};

struct Screen {
  static int width();
  static int height();
  static float dpi();
  static void SetSize(int w, int h);
  static ScreenState& state();
};

}  // namespace engine
