/*
 * Presses the Button on the same object when a listed key goes down, provided the component was
 * also updated in the frame before. The frame number of the last update is the state that decides
 * this.
 */
#include "engine/ui/KeyShortcut.h"

#include <algorithm>

#include "engine/content/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"

// The keys a shortcut may name in content.
ENGINE_ENUM_NAMES(engine::KeyCode, {"Space", static_cast<int>(engine::KeyCode::Space)},
                  {"Return", static_cast<int>(engine::KeyCode::Return)},
                  {"Escape", static_cast<int>(engine::KeyCode::Escape)},
                  {"Backspace", static_cast<int>(engine::KeyCode::Backspace)},
                  {"GamepadA", static_cast<int>(engine::KeyCode::GamepadA)},
                  {"GamepadB", static_cast<int>(engine::KeyCode::GamepadB)},
                  {"GamepadStart", static_cast<int>(engine::KeyCode::GamepadStart)})

namespace engine {

ENGINE_DEFINE_COMPONENT(KeyShortcut) { f.Field("keys", &KeyShortcut::keys); }

void KeyShortcut::Update() {
  const uint64_t frame = Time::frameCount();
  // If updates stop after frame 41 and resume in frame 50, a key is ignored in 50 and accepted
  // from 51.
  const bool shownLastFrame = lastFrame_ != 0 && lastFrame_ + 1 == frame;
  // Recorded before the early return below; otherwise the next frame could not count as following
  // this one.
  lastFrame_ = frame;
  if (!shownLastFrame) return;
  if (!std::any_of(keys.begin(), keys.end(), [](KeyCode k) { return Input::GetKeyDown(k); })) return;
  if (auto* button = GetComponent<Button>()) button->Press();
}

}  // namespace engine
