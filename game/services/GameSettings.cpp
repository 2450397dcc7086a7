/*
 * Pairs the content field names of the settings component with the members they fill, which is how
 * values in the stored asset reach the flags and ad intervals.
 */
#include "game/services/GameSettings.h"

#include "engine/content/Fields.h"

// Registered under its qualified name, so that content never mistakes it for the database row.
ENGINE_DEFINE_COMPONENT(CustomSettings::GameSettings) {
  using CustomSettings::GameSettings;
  // The strings must match the names used in the content, whatever the members are called.
  f.Field("overrideWithFirebase", &GameSettings::overrideWithFirebase)
      .Field("sendAnalyticsEvents", &GameSettings::sendAnalyticsEvents)
      .Field("allowAds", &GameSettings::allowAds)
      .Field("allowRewards", &GameSettings::allowRewards)
      .Field("hideAdElements", &GameSettings::hideAdElements)
      .Field("adFrequencySeconds", &GameSettings::adFrequencySeconds)
      .Field("adFrequencyLevels", &GameSettings::adFrequencyLevels)
      .Field("overrideNormalMode", &GameSettings::overrideNormalMode)
      .Field("disablePellwickSDK", &GameSettings::disablePellwickSDK);
}
