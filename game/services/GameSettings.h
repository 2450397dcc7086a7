// The game's settings asset, read-only, loaded from the resources under "Zelvo Games/GameSettings".
// Not to be confused with ZelvoGames::GameSettings, the database row of a numeric setting.
#pragma once
#include "engine/content/ComponentMacros.h"
#include "engine/core/Component.h"

namespace CustomSettings {

class GameSettings : public engine::Component {
  ENGINE_COMPONENT(GameSettings, engine::Component)
 public:
  bool overrideWithFirebase = true;
  // When false, the progress log lines ("<b>[Velka Events] </b>...") are printed instead of being sent.
  bool sendAnalyticsEvents = false;
  bool allowAds = false;
  bool allowRewards = false;
  bool hideAdElements = false;
  int adFrequencySeconds = 0;
  int adFrequencyLevels = 0;
  bool overrideNormalMode = false;
  // When true, the steps that would show an ad are skipped or replaced.
  bool disablePellwickSDK = false;
};

}  // namespace CustomSettings
