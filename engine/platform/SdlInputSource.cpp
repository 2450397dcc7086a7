/*
 * Drains SDL's event queue on each poll and sorts what it finds. Window events go through
 * ApplyWindowEvent or update the screen size, mouse and finger positions become bottom-left pixels
 * for the pointer tracker, and keys and wheel steps go straight to the output. Window and pointer
 * events share that tracker, so a focus loss cancels the touches that earlier events began. The
 * gamepads are polled last, into the same output. The window is used on every conversion and has
 * to outlive this object.
 */
#include "engine/platform/SdlInputSource.h"

#include <SDL.h>

#include "engine/core/Screen.h"
#include "engine/platform/Window.h"
#include "engine/platform/WindowEvents.h"

namespace engine {

KeyCode KeyFromSdl(int k) {
  // The three range tests need KeyCode to list its letters, digits and function keys in unbroken
  // runs, as SDL does: SDLK_c is 2 past SDLK_a and so becomes KeyCode::A + 2.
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
    // SDL names a key without regard to Shift, so the plus key of a US keyboard arrives as
    // SDLK_EQUALS.
    case SDLK_PLUS: case SDLK_KP_PLUS: case SDLK_EQUALS: return KeyCode::Plus;
    case SDLK_MINUS: case SDLK_KP_MINUS: return KeyCode::Minus;
    default: return KeyCode::None;
  }
}

SdlInputSource::SdlInputSource(Window* window) : window_(window) {}

Vector2 SdlInputSource::ToPixels(float x, float y) const {
  // Scales points to pixels, then flips y. With a 540 x 960 window on a 1080 x 1920 drawable the
  // scale is 2, and point (100, 60) becomes (200, 1800). The max keeps a window of size 0 from
  // dividing by zero.
  float sx = static_cast<float>(window_->drawableWidth()) / static_cast<float>(std::max(1, window_->width()));
  float sy = static_cast<float>(window_->drawableHeight()) / static_cast<float>(std::max(1, window_->height()));
  return {x * sx, static_cast<float>(window_->drawableHeight()) - y * sy};
}

Vector2 SdlInputSource::NormalisedToPixels(float x, float y) const {
  // Fractions need no point scale: (0.25, 0.25) on a 1080 x 1920 drawable becomes (270, 1440).
  return {x * static_cast<float>(window_->drawableWidth()), (1.f - y) * static_cast<float>(window_->drawableHeight())};
}

void SdlInputSource::Poll(InputEvents& out, unsigned long long frame, double time) {
  SDL_Event e;
  while (SDL_PollEvent(&e)) {
    switch (e.type) {
      case SDL_QUIT:
        ApplyWindowEvent(WindowEvent::CloseRequested, pointers_, out);
        break;
      case SDL_WINDOWEVENT:
        switch (e.window.event) {
          case SDL_WINDOWEVENT_SIZE_CHANGED:
          case SDL_WINDOWEVENT_RESIZED:
            // SDL can send both events for one resize; RefreshSize then finds the second one
            // already stored, and the screen size is not set again.
            if (window_->RefreshSize()) Screen::SetSize(window_->drawableWidth(), window_->drawableHeight());
            break;
          case SDL_WINDOWEVENT_FOCUS_LOST: ApplyWindowEvent(WindowEvent::FocusLost, pointers_, out); break;
          case SDL_WINDOWEVENT_MINIMIZED: ApplyWindowEvent(WindowEvent::Minimised, pointers_, out); break;
          case SDL_WINDOWEVENT_FOCUS_GAINED: ApplyWindowEvent(WindowEvent::FocusGained, pointers_, out); break;
          case SDL_WINDOWEVENT_RESTORED: ApplyWindowEvent(WindowEvent::Restored, pointers_, out); break;
          case SDL_WINDOWEVENT_CLOSE: ApplyWindowEvent(WindowEvent::CloseRequested, pointers_, out); break;
          default:
            break;
        }
        break;
      case SDL_MOUSEBUTTONDOWN:
      case SDL_MOUSEBUTTONUP:
        // Mouse events that SDL makes up from touches are skipped, since the finger events already
        // carry them and one touch would count twice.
        if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
        if (e.type == SDL_MOUSEBUTTONDOWN)
          pointers_.MouseDown(ToPixels(static_cast<float>(e.button.x), static_cast<float>(e.button.y)), out);
        else
          pointers_.MouseUp(ToPixels(static_cast<float>(e.button.x), static_cast<float>(e.button.y)), out);
        break;
      case SDL_MOUSEMOTION:
        if (e.motion.which == SDL_TOUCH_MOUSEID) break;
        pointers_.MouseMove(ToPixels(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)), out);
        break;
      case SDL_MOUSEWHEEL:
        // Added up, because several wheel events can arrive in one poll: steps of 1 and 0.5 give
        // 1.5.
        out.scrollDelta += Vector2(e.wheel.preciseX, e.wheel.preciseY);
        break;
      case SDL_FINGERDOWN:
        pointers_.FingerDown(static_cast<long long>(e.tfinger.fingerId), NormalisedToPixels(e.tfinger.x, e.tfinger.y), out);
        break;
      case SDL_FINGERMOTION:
        pointers_.FingerMove(static_cast<long long>(e.tfinger.fingerId), NormalisedToPixels(e.tfinger.x, e.tfinger.y), out);
        break;
      case SDL_FINGERUP:
        pointers_.FingerUp(static_cast<long long>(e.tfinger.fingerId), NormalisedToPixels(e.tfinger.x, e.tfinger.y), out);
        break;
      case SDL_KEYDOWN:
      case SDL_KEYUP: {
        // Auto-repeat is dropped, so a held key gives one down and, later, one up.
        if (e.key.repeat) break;
        KeyCode k = KeyFromSdl(e.key.keysym.sym);
        if (k != KeyCode::None) out.keys.push_back({k, e.type == SDL_KEYDOWN});
        break;
      }
      default:
        break;
    }
  }
  gamepads_.Poll(out, frame, time);
}

}  // namespace engine
