/*
 * Moves the stored language through the list of PlayerSettings. Step changes just the setting; the
 * label follows through Refresh, subscribed to the change event in Awake.
 */
#include "game/settings/LanguageSwitch.h"

#include <algorithm>

#include "engine/content/Fields.h"
#include "engine/ui/Text.h"
#include "game/settings/PlayerSettings.h"

ENGINE_DEFINE_COMPONENT(LanguageSwitch) {
  f.Field("nameLabel", &LanguageSwitch::nameLabel)
      .Method("Next", &LanguageSwitch::Next)
      .Method("Previous", &LanguageSwitch::Previous)
      .Method("Refresh", &LanguageSwitch::Refresh);
}

void LanguageSwitch::Awake() {
  onChange_ = PlayerSettings::changed().Subscribe([this] { Refresh(); });
}

void LanguageSwitch::Step(int by) {
  const auto& all = PlayerSettings::Languages();
  const int n = static_cast<int>(all.size());
  const auto it = std::find(all.begin(), all.end(), PlayerSettings::language());
  // A stored language not in the list counts as the first.
  const int at = it == all.end() ? 0 : static_cast<int>(it - all.begin());
  // Adding n keeps the index from going negative: with 3 languages, Previous from 0 gives (-1 + 3)
  // % 3 = 2.
  PlayerSettings::SetLanguage(all[static_cast<size_t>(((at + by) % n + n) % n)]);
}

void LanguageSwitch::Refresh() {
  if (nameLabel) nameLabel->text = PlayerSettings::LanguageName(PlayerSettings::language());
}
