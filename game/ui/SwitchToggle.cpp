/*
 * Ties a button's click to a boolean, its check mark and a change event, with SetIsOnWithoutNotify
 * as the common setter.
 */
#include "game/ui/SwitchToggle.h"

#include "engine/content/Fields.h"
#include "engine/ui/Button.h"
#include "game/common/Shown.h"

ENGINE_DEFINE_COMPONENT(SwitchToggle) {
  f.Field("isOn", &SwitchToggle::isOn)
      .Field("checkmark", &SwitchToggle::checkmark)
      .Field("onValueChanged", &SwitchToggle::onValueChanged)
      .Method("Flip", &SwitchToggle::Flip);
}

void SwitchToggle::Awake() {
  if (auto* button = GetComponent<engine::Button>()) click_ = button->onClick.Subscribe([this] { Flip(); });
  SetShown(checkmark, isOn);
}

void SwitchToggle::OnDestroy() { click_ = {}; }

void SwitchToggle::SetIsOn(bool on) {
  if (on == isOn) return;
  // The value and the mark change before the event, so a listener reading isOn sees the new state.
  SetIsOnWithoutNotify(on);
  onValueChanged.Invoke(on);
}

void SwitchToggle::SetIsOnWithoutNotify(bool on) {
  isOn = on;
  SetShown(checkmark, on);
}
