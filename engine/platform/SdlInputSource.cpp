#include "engine/platform/SdlInputSource.h"

#include <SDL.h>

#include "engine/core/Application.h"
#include "engine/core/Screen.h"
#include "engine/platform/Window.h"

namespace engine {

KeyCode KeyFromSdl(int k) {
  if (k >= SDLK_a && k <= SDLK_z) return static_cast<KeyCode>(static_cast<int>(KeyCode::A) + (k - SDLK_a));
  if (k >= SDLK_0 && k <= SDLK_9) return static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha0) + (k - SDLK_0));
  if (k >= SDLK_F1 && k <= SDLK_F12) return static_cast<KeyCode>(static_cast<int>(KeyCode::F1) + (k - SDLK_F1));
  switch (k) {
    case SDLK_SPACE: return KeyCode::Space;
    case SDLK_RETURN: case SDLK_KP_ENTER: return KeyCode::Return;
    case SDLK_ESCAPE: return KeyCode::Escape;
    case SDLK_BACKSPACE: return KeyCode::Backspace;
    case SDLK_TAB: return KeyCode::Tab;
    case SDLK_DELETE: return KeyCode::Delete;
    case SDLK_LEFT: return KeyCode::LeftArrow;
    case SDLK_RIGHT: return KeyCode::RightArrow;
    case SDLK_UP: return KeyCode::UpArrow;
    case SDLK_DOWN: return KeyCode::DownArrow;
    case SDLK_LSHIFT: return KeyCode::LeftShift;
    case SDLK_RSHIFT: return KeyCode::RightShift;
    case SDLK_LCTRL: return KeyCode::LeftControl;
    case SDLK_RCTRL: return KeyCode::RightControl;
    case SDLK_LALT: return KeyCode::LeftAlt;
    case SDLK_RALT: return KeyCode::RightAlt;
    case SDLK_PLUS: case SDLK_KP_PLUS: case SDLK_EQUALS: return KeyCode::Plus;
    case SDLK_MINUS: case SDLK_KP_MINUS: return KeyCode::Minus;
    default: return KeyCode::None;
  }
}

SdlInputSource::SdlInputSource(Window* window) : window_(window) {}

Vector2 SdlInputSource::ToPixels(float x, float y) const {
  float sx = static_cast<float>(window_->drawableWidth()) / static_cast<float>(std::max(1, window_->width()));
  float sy = static_cast<float>(window_->drawableHeight()) / static_cast<float>(std::max(1, window_->height()));
  return {x * sx, static_cast<float>(window_->drawableHeight()) - y * sy};
}

Vector2 SdlInputSource::NormalisedToPixels(float x, float y) const {
  return {x * static_cast<float>(window_->drawableWidth()), (1.f - y) * static_cast<float>(window_->drawableHeight())};
}

int SdlInputSource::FreePointerId() const {
  for (int id = mouseDown_ ? 1 : 0;; ++id) {
    bool used = false;
    for (const auto& f : fingers_) used = used || f.pointer == id;
    if (!used) return id;
  }
}

void SdlInputSource::CancelAll(InputEvents& out) {
  if (mouseDown_) out.pointers.push_back({PointerEvent::Type::Cancel, 0, mousePos_});
  mouseDown_ = false;
  for (auto& f : fingers_)
    if (f.pointer >= 0) {
      out.pointers.push_back({PointerEvent::Type::Cancel, f.pointer, f.position});
      f.pointer = -1;
    }
}

void SdlInputSource::Poll(InputEvents& out, unsigned long long, double) {
  SDL_Event e;
  while (SDL_PollEvent(&e)) {
    switch (e.type) {
      case SDL_QUIT:
        Application::Quit(0);
        break;
      case SDL_WINDOWEVENT:
        switch (e.window.event) {
          case SDL_WINDOWEVENT_SIZE_CHANGED:
          case SDL_WINDOWEVENT_RESIZED:
            if (window_->RefreshSize()) Screen::SetSize(window_->drawableWidth(), window_->drawableHeight());
            break;
          case SDL_WINDOWEVENT_FOCUS_LOST:
            CancelAll(out);
            Application::SetFocused(false);
            Application::SetPaused(true);
            break;
          case SDL_WINDOWEVENT_MINIMIZED:
            CancelAll(out);
            Application::SetPaused(true);
            break;
          case SDL_WINDOWEVENT_FOCUS_GAINED:
            Application::SetFocused(true);
            Application::SetPaused(false);
            break;
          case SDL_WINDOWEVENT_RESTORED:
            if (Application::state().isFocused) Application::SetPaused(false);
            break;
          case SDL_WINDOWEVENT_CLOSE:
            Application::Quit(0);
            break;
          default:
            break;
        }
        break;
      case SDL_MOUSEBUTTONDOWN:
        if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
        mousePos_ = ToPixels(static_cast<float>(e.button.x), static_cast<float>(e.button.y));
        if (!mouseDown_) out.pointers.push_back({PointerEvent::Type::Down, 0, mousePos_});
        mouseDown_ = true;
        break;
      case SDL_MOUSEBUTTONUP:
        if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
        mousePos_ = ToPixels(static_cast<float>(e.button.x), static_cast<float>(e.button.y));
        if (mouseDown_) out.pointers.push_back({PointerEvent::Type::Up, 0, mousePos_});
        mouseDown_ = false;
        break;
      case SDL_MOUSEMOTION:
        if (e.motion.which == SDL_TOUCH_MOUSEID) break;
        mousePos_ = ToPixels(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y));
        if (mouseDown_) out.pointers.push_back({PointerEvent::Type::Move, 0, mousePos_});
        out.hasMousePosition = true;
        out.mousePosition = mousePos_;
        break;
      case SDL_MOUSEWHEEL:
        out.scrollDelta += Vector2(e.wheel.preciseX, e.wheel.preciseY);
        break;
      case SDL_FINGERDOWN: {
        Finger* slot = nullptr;
        for (auto& f : fingers_)
          if (f.pointer < 0) {
            slot = &f;
            break;
          }
        if (!slot) break;  // more fingers than we track: ignored
        slot->pointer = FreePointerId();
        slot->sdlId = static_cast<long long>(e.tfinger.fingerId);
        slot->position = NormalisedToPixels(e.tfinger.x, e.tfinger.y);
        out.pointers.push_back({PointerEvent::Type::Down, slot->pointer, slot->position});
        break;
      }
      case SDL_FINGERMOTION:
      case SDL_FINGERUP:
        for (auto& f : fingers_)
          if (f.pointer >= 0 && f.sdlId == static_cast<long long>(e.tfinger.fingerId)) {
            f.position = NormalisedToPixels(e.tfinger.x, e.tfinger.y);
            bool up = e.type == SDL_FINGERUP;
            out.pointers.push_back({up ? PointerEvent::Type::Up : PointerEvent::Type::Move, f.pointer, f.position});
            if (up) f.pointer = -1;
            break;
          }
        break;
      case SDL_KEYDOWN:
      case SDL_KEYUP: {
        if (e.key.repeat) break;
        KeyCode k = KeyFromSdl(e.key.keysym.sym);
        if (k != KeyCode::None) out.keys.push_back({k, e.type == SDL_KEYDOWN});
        break;
      }
      default:
        break;
    }
  }
}

}  // namespace engine
