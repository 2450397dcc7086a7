// The game database component: the start-up version check (reset or update of the working file),
// remote settings, and the cached player tables.
#pragma once
#include <string>
#include <vector>

#include "game/studio/Currency.h"
#include "game/studio/CurrentState.h"
#include "game/studio/DbManagerBase.h"
#include "game/studio/Prize.h"
#include "game/studio/ProgressionUnlock.h"
#include "game/studio/RSettings.h"

namespace ZelvoGames {

// API
//   get()                                          the registered instance, else the one in the loaded scenes
//   minVersionToResetDB (13), applicationVersion   configuration (content); the version text defaults to the build's
//   GetRemoteSetting, GetIntRemoteSetting, CheckRemoteSetting, SetRemoteSetting, OverrideRemoteSettings
//   allowAds(), showAdsUiElements(), showSocialNetworks(), allowRewardedVideos()
//   remoteSettings(), currencies(), prizes(), progressionUnlocks(), currentState()   lazily loaded caches
//   CheckDBNeedToBeUpdated(), CheckForTotalDbReset(), UpdateDB(forced), ResetDB()   the start-up check (Awake)
//   PreloadTables(), PrepareRetrocompatTest()
//
// The start-up check never loops and never wipes progress by mistake: a reset is refused when the
// application's own version is below minVersionToResetDB (it would repeat on every start), and a second
// update in one run is refused when the shipped database is older than the application.
class DbManager : public DbManagerBase {
  ENGINE_COMPONENT(DbManager, DbManagerBase)
 public:
  static DbManager* get();

  bool versionUpdateChecked = false;  // true once the start-up check has finished, by any path
  float minVersionToResetDB = 13.0f;
  // The application version text the check compares with; empty: the build's version.
  std::string applicationVersion;

  void Awake() override;      // registers the instance and runs the start-up check
  void OnDestroy() override;  // unregisters it

  // RSettings by name (the first row of that name).
  std::string GetRemoteSetting(const std::string& name);
  int GetIntRemoteSetting(const std::string& name, int defaultValue);
  bool CheckRemoteSetting(const std::string& name, const std::string& value);
  void SetRemoteSetting(const std::string& name, const std::string& value);
  void OverrideRemoteSettings(const std::vector<std::string>& names, const std::vector<std::string>& values);

  bool allowAds();
  bool showAdsUiElements();
  bool showSocialNetworks();
  bool allowRewardedVideos();

  std::vector<RSettings>& remoteSettings();
  std::vector<Currency>& currencies();
  std::vector<Prize>& prizes();
  std::vector<ProgressionUnlock>& progressionUnlocks();
  CurrentState* currentState();  // the first row; null when the table has none

  bool CheckDBNeedToBeUpdated();  // true when an update was started
  bool CheckForTotalDbReset();    // true when a reset was done
  void UpdateDB(bool forced);
  void ResetDB();
  void PreloadTables();
  void PrepareRetrocompatTest();

  float applicationVersionNumber() const;

 private:
  std::optional<std::vector<RSettings>> _remoteSettings;
  std::optional<std::vector<Currency>> _currencies;
  std::optional<std::vector<Prize>> _prizes;
  std::optional<std::vector<ProgressionUnlock>> _progressionUnlocks;
  std::optional<CurrentState> _currentState;

  RSettings* FindRemoteSetting(const std::string& name);  // silent; null when no row has the name
  std::optional<float> StoredVersion();                    // none when the working database has no version
  // Why the working copy is damaged (its version unreadable or not positive, a table or column of the game's
  // records missing); empty when it is sound. A damaged copy is replaced, never reset.
  std::string WorkingCopyDamage();
  // The shipped copy replaces the working one; the coins and the user's settings that could be read go over.
  void ReplaceWorkingCopyKeepingProgress();
  void ForgetCaches();
  void LoadScene(int buildIndex);
};

}  // namespace ZelvoGames
