/*
 * Opens an SDL window with an OpenGL context and tracks its size in points and in pixels. Create
 * depends on its order: hints before video starts, GL attributes before the window, the context
 * after it, and the swap interval once the context is current. Offscreen windows take the same
 * path but stay hidden, are never swapped, and count one point as one pixel.
 */
#include "engine/platform/Window.h"

#include <SDL.h>

namespace engine {

namespace {
// Appends SDL's last error, so it has to run before any clean-up call that could replace that
// text. A null error pointer is allowed.
void Fail(std::string* error, const std::string& what) {
  if (error) *error = what + ": " + SDL_GetError();
}
}  // namespace

std::unique_ptr<Window> Window::Create(const WindowOptions& o, std::string* error) {
  // Touches come to us as touches; SDL must not turn them into mouse events (or the other way round).
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
  // The driver is chosen when video starts; a window after an offscreen run in one process needs the hint gone.
  if (o.offscreen)
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
  else
    SDL_ResetHint(SDL_HINT_VIDEODRIVER);
  if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    Fail(error, "SDL video cannot start");
    return nullptr;
  }
  // SDL reads these attributes while creating the window and the context; set later, they would
  // not affect either.
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  Uint32 flags = SDL_WINDOW_OPENGL;
  if (o.offscreen) {
    flags |= SDL_WINDOW_HIDDEN;
  } else {
    if (o.resizable) flags |= SDL_WINDOW_RESIZABLE;
    if (o.highDpi) flags |= SDL_WINDOW_ALLOW_HIGHDPI;
  }
  // The constructor is private, so std::make_unique cannot be used here.
  std::unique_ptr<Window> w(new Window());
  w->options_ = o;
  w->window_ = SDL_CreateWindow(o.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, o.width, o.height,
                                flags);
  if (!w->window_) {
    Fail(error, "window cannot be created");
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    return nullptr;
  }
  w->context_ = SDL_GL_CreateContext(static_cast<SDL_Window*>(w->window_));
  if (!w->context_) {
    Fail(error, "OpenGL 3.3 core context cannot be created");
    return nullptr;  // the destructor closes the window and SDL
  }
  SDL_GL_MakeCurrent(static_cast<SDL_Window*>(w->window_), w->context_);
  // An interval of -1 asks for adaptive vsync, where a late frame is shown at once instead of
  // waiting for the next refresh. Drivers without it refuse, and plain vsync is used.
  if (!o.offscreen && o.vsync && SDL_GL_SetSwapInterval(-1) != 0) SDL_GL_SetSwapInterval(1);
  if (o.offscreen) SDL_GL_SetSwapInterval(0);
  w->RefreshSize();
  return w;
}

Window::~Window() {
  // The context goes before the window it was made for, and SDL's video last.
  if (context_) SDL_GL_DeleteContext(context_);
  if (window_) SDL_DestroyWindow(static_cast<SDL_Window*>(window_));
  SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

void Window::MakeCurrent() { SDL_GL_MakeCurrent(static_cast<SDL_Window*>(window_), context_); }

void Window::Swap() {
  if (!options_.offscreen) SDL_GL_SwapWindow(static_cast<SDL_Window*>(window_));
}

bool Window::RefreshSize() {
  int dw = 0, dh = 0;
  auto* sw = static_cast<SDL_Window*>(window_);
  SDL_GetWindowSize(sw, &pointsW_, &pointsH_);
  if (options_.offscreen) {
    dw = pointsW_, dh = pointsH_;
  } else {
    SDL_GL_GetDrawableSize(sw, &dw, &dh);
  }
  bool changed = dw != drawableW_ || dh != drawableH_;
  // A drawable size of 0 is stored as 1, so code that divides by the width or height never meets
  // zero.
  drawableW_ = dw > 0 ? dw : 1;
  drawableH_ = dh > 0 ? dh : 1;
  return changed;
}

void Window::SetTitle(const std::string& title) { SDL_SetWindowTitle(static_cast<SDL_Window*>(window_), title.c_str()); }

unsigned Window::windowId() const { return SDL_GetWindowID(static_cast<SDL_Window*>(window_)); }

void Window::SetOffscreenSize(int width, int height) {
  if (!options_.offscreen) return;
  SDL_SetWindowSize(static_cast<SDL_Window*>(window_), width > 0 ? width : 1, height > 0 ? height : 1);
  // Read back at once, so drawableWidth and drawableHeight are current on return without waiting
  // for a resize event.
  RefreshSize();
}

}  // namespace engine
