/*
 * Keeps a label's wording in step with the last used input device. Update polls the device and
 * calls Show when it differs from the one shown; Show picks that device's text key and writes the
 * localized text.
 */
#include "game/ui/DeviceHint.h"

#include "engine/content/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "game/studio/AutoLocalizedText.h"

ENGINE_DEFINE_COMPONENT(DeviceHint) {
  f.Field("touchText", &DeviceHint::touchText)
      .Field("keyboardText", &DeviceHint::keyboardText)
      .Field("gamepadText", &DeviceHint::gamepadText);
}

void DeviceHint::OnEnable() {
  // Forgetting the shown device makes the Update below write the label again on enabling, even if
  // the device is the same.
  known_ = false;
  Update();
}

void DeviceHint::Update() {
  const engine::InputDevice now = engine::Input::lastDevice();
  if (known_ && now == shown_) return;
  Show(now);
}

void DeviceHint::Show(engine::InputDevice device) {
  auto* text = gameObject()->GetComponent<engine::Text>();
  if (!text) return;
  // Recorded only once a text component is found; without one known_ stays false and Update tries
  // again.
  shown_ = device;
  known_ = true;
  const std::string& key = device == engine::InputDevice::Keyboard  ? keyboardText
                           : device == engine::InputDevice::Gamepad ? gamepadText
                                                                    : touchText;
  // The wordings are text keys; a key the texts table lacks shows as written.
  ZelvoGames::AutoLocalizedText::Show(text, key, {}, key);
}
