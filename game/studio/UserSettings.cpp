/*
 * Holds the player's settings as one database record and turns language names into short codes.
 * Each setter changes its field and then calls Save, so the assignment must come first for the new
 * value to be the one saved. Volumes are clamped on the way in, while the other setters take their
 * value as given.
 */
#include "game/studio/UserSettings.h"

#include <algorithm>
#include <cctype>
#include <utility>

#include "game/studio/DbSchema.h"

namespace ZelvoGames {

const DbSchema& UserSettings::Schema() {
  // The strings are the column names in the table, without the underscore that ends the field
  // names. If one is renamed here but not in the table, Insert and Update fail, while Query only
  // skips the column.
  static const DbSchema schema{"UserSettings",
                               {
                                   Column("playFabDataVersion", &UserSettings::playFabDataVersion_),
                                   Column("language", &UserSettings::language_),
                                   Column("musicVolume", &UserSettings::musicVolume_),
                                   Column("totalPlayedTime", &UserSettings::totalPlayedTime_),
                                   Column("fxVolume", &UserSettings::fxVolume_),
                                   Column("musicMuted", &UserSettings::musicMuted_),
                                   Column("sessionNumber", &UserSettings::sessionNumber_),
                                   Column("partidaNumber", &UserSettings::partidaNumber_),
                                   Column("fxMuted", &UserSettings::fxMuted_),
                                   Column("qualityLevel", &UserSettings::qualityLevel_),
                                   Column("allowVibration", &UserSettings::allowVibration_),
                                   Column("lastLogin", &UserSettings::lastLogin_),
                                   Column("lastLoginQuest", &UserSettings::lastLoginQuest_),
                                   Column("lastGift", &UserSettings::lastGift_),
                                   Column("uniqueSessions", &UserSettings::uniqueSessions_),
                               }};
  return schema;
}

std::string UserSettings::ShortLanguageOf(std::string_view language) {
  std::string lower(language);
  // The unsigned char parameter matters because std::tolower is undefined for negative values,
  // which bytes of non-ASCII text can be where char is signed.
  std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
  static const std::pair<const char*, const char*> kCodes[] = {
      {"en", "en"},   {"english", "en"}, {"es", "es"},  {"spanish", "es"}, {"fr", "fr"},   {"de", "de"},
      {"it", "it"},   {"pt", "pt"},      {"ru", "ru"},  {"ja", "ja"},      {"zhs", "zhs"}, {"chineese", "zhs"},
      {"zhh", "zhh"}, {"cat", "cat"},
  };
  // The whole lowercased text must match: "Spanish" becomes "spanish" and gives es, but "en-US"
  // matches no entry.
  for (const auto& [name, code] : kCodes) {
    if (lower == name) return code;
  }
  // Unknown or empty text gives xx, which is not one of the language columns of LocalizedText.
  return "xx";
}

// Worked out from the stored text on each call, so it follows setLanguage without a second field
// to keep in step.
std::string UserSettings::shortLanguage() const { return ShortLanguageOf(language_); }

void UserSettings::setPlayFabDataVersion(int v) {
  playFabDataVersion_ = v;
  Save();
}
void UserSettings::setLanguage(const std::string& v) {
  language_ = v;
  Save();
}
void UserSettings::setMusicVolume(float v) {
  // Limits the volume to the range 0 to 1 before it is stored: 1.4 becomes 1.0 and -0.2 becomes
  // 0.0.
  musicVolume_ = std::clamp(v, 0.0f, 1.0f);
  Save();
}
void UserSettings::setTotalPlayedTime(float v) {
  totalPlayedTime_ = v;
  Save();
}
void UserSettings::setFxVolume(float v) {
  fxVolume_ = std::clamp(v, 0.0f, 1.0f);
  Save();
}
void UserSettings::setMusicMuted(bool v) {
  musicMuted_ = v;
  Save();
}
void UserSettings::setSessionNumber(int v) {
  sessionNumber_ = v;
  Save();
}
void UserSettings::setPartidaNumber(int v) {
  partidaNumber_ = v;
  Save();
}
void UserSettings::setFxMuted(bool v) {
  fxMuted_ = v;
  Save();
}
void UserSettings::setQualityLevel(int v) {
  qualityLevel_ = v;
  Save();
}
void UserSettings::setAllowVibration(bool v) {
  allowVibration_ = v;
  Save();
}
void UserSettings::setLastLogin(DbDateTime v) {
  lastLogin_ = v;
  Save();
}
void UserSettings::setLastLoginQuest(DbDateTime v) {
  lastLoginQuest_ = v;
  Save();
}
void UserSettings::setLastGift(DbDateTime v) {
  lastGift_ = v;
  Save();
}
void UserSettings::setUniqueSessions(int v) {
  uniqueSessions_ = v;
  Save();
}

}  // namespace ZelvoGames
