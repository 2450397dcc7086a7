// The player's settings (table UserSettings, one row). Every setter stores the value and saves the row at once.
#pragma once
#include <string>
#include <string_view>

#include "game/studio/DbDateTime.h"
#include "game/studio/DbTable.h"

namespace ZelvoGames {

class UserSettings : public DbTable {
 public:
  // Reads; each has a setter setX(value) that saves the row.
  int playFabDataVersion() const { return playFabDataVersion_; }
  const std::string& language() const { return language_; }  // a code ("en") or an English name ("english")
  float musicVolume() const { return musicVolume_; }          // 0..1; the setter clamps
  float totalPlayedTime() const { return totalPlayedTime_; }
  float fxVolume() const { return fxVolume_; }                // 0..1; the setter clamps
  bool musicMuted() const { return musicMuted_; }
  int sessionNumber() const { return sessionNumber_; }
  int partidaNumber() const { return partidaNumber_; }
  bool fxMuted() const { return fxMuted_; }
  int qualityLevel() const { return qualityLevel_; }
  bool allowVibration() const { return allowVibration_; }
  DbDateTime lastLogin() const { return lastLogin_; }
  DbDateTime lastLoginQuest() const { return lastLoginQuest_; }
  DbDateTime lastGift() const { return lastGift_; }
  int uniqueSessions() const { return uniqueSessions_; }

  // The language's short code, the LocalizedText column it reads: "en", "es", ... or "xx" when unknown.
  std::string shortLanguage() const;
  static std::string ShortLanguageOf(std::string_view language);

  void setPlayFabDataVersion(int v);
  void setLanguage(const std::string& v);
  void setMusicVolume(float v);
  void setTotalPlayedTime(float v);
  void setFxVolume(float v);
  void setMusicMuted(bool v);
  void setSessionNumber(int v);
  void setPartidaNumber(int v);
  void setFxMuted(bool v);
  void setQualityLevel(int v);
  void setAllowVibration(bool v);
  void setLastLogin(DbDateTime v);
  void setLastLoginQuest(DbDateTime v);
  void setLastGift(DbDateTime v);
  void setUniqueSessions(int v);

  static const DbSchema& Schema();
  const DbSchema& schema() const override { return Schema(); }

 private:
  int playFabDataVersion_ = 0;
  std::string language_;
  float musicVolume_ = 0.0f;
  float totalPlayedTime_ = 0.0f;
  float fxVolume_ = 0.0f;
  bool musicMuted_ = false;
  int sessionNumber_ = 0;
  int partidaNumber_ = 0;
  bool fxMuted_ = false;
  int qualityLevel_ = 0;
  bool allowVibration_ = false;
  DbDateTime lastLogin_{};
  DbDateTime lastLoginQuest_{};
  DbDateTime lastGift_{};
  int uniqueSessions_ = 0;
};

}  // namespace ZelvoGames
