// The program's window (SDL2) with an OpenGL 3.3 core context: portrait 540 x 960 by default, resizable,
// high-DPI aware, vsync. Offscreen: the same context on SDL's offscreen (EGL) driver, with no window shown,
// for screenshots, GIF frames and render tests on machines without a display.
#pragma once
#include <memory>
#include <string>

namespace engine {

struct WindowOptions {
  int width = 540;   // window points (pixels on a normal display)
  int height = 960;
  std::string title = "Inkbrawl";
  bool offscreen = false;
  bool vsync = true;
  bool resizable = true;
  bool highDpi = true;
};

class Window {
 public:
  // The window and its GL context, current on this thread; null with `error` set when either cannot be made.
  static std::unique_ptr<Window> Create(const WindowOptions& options, std::string* error = nullptr);
  ~Window();
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  void MakeCurrent();
  void Swap();  // shows the frame (nothing offscreen)

  bool offscreen() const { return options_.offscreen; }
  // Size of the GL drawable in pixels, and of the window in points (mouse and touch coordinates).
  int drawableWidth() const { return drawableW_; }
  int drawableHeight() const { return drawableH_; }
  int width() const { return pointsW_; }
  int height() const { return pointsH_; }
  // Re-reads the sizes (after a resize event); returns whether the drawable size changed.
  bool RefreshSize();
  void SetTitle(const std::string& title);
  unsigned windowId() const;  // SDL's id, to match window events
  // Offscreen only: a new drawable size (the window is never shown, so it can be any size).
  void SetOffscreenSize(int width, int height);

 private:
  Window() = default;
  WindowOptions options_;
  void* window_ = nullptr;   // SDL_Window*
  void* context_ = nullptr;  // SDL_GLContext
  int drawableW_ = 0, drawableH_ = 0, pointsW_ = 0, pointsH_ = 0;
};

}  // namespace engine
