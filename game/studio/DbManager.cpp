/*
 * Decides at start-up whether the working database file can stay, must be updated or must be
 * reset, then serves remote settings and player tables from caches. Awake registers the component
 * and runs the check in a fixed order: damage first, then the total reset, then the update by
 * version. An update or a damaged file replaces the working copy but carries the first currency
 * amount and the user settings over, while a reset drops them along with the preferences. After a
 * replacement the caches must be forgotten before the next read, or they would still show rows of
 * the old file. State kept per runtime stops a second update in one run.
 */
#include "game/studio/DbManager.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>

#include "engine/content/Fields.h"
#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneManager.h"
#include "engine/platform/Prefs.h"
#include "game/studio/AppVersion.h"
#include "game/studio/DatabaseBuilder.h"
#include "game/studio/SQLManager.h"

namespace ZelvoGames {

ENGINE_DEFINE_COMPONENT(DbManager) {
  f.Field("minVersionToResetDB", &DbManager::minVersionToResetDB)
      .Field("applicationVersion", &DbManager::applicationVersion);
}

namespace {

// Per-runtime state of the database component: the singleton and what this run has done already.
struct DbManagerStatics {
  engine::Ref<DbManager> instance;
  bool updatedThisRun = false;
};

// Null when no runtime is current, so callers test the result before they use it.
DbManagerStatics* Statics() {
  engine::Runtime* rt = engine::Runtime::Current();
  return rt ? &rt->Statics<DbManagerStatics>() : nullptr;
}

// The same setting name that DatabaseBuilder stamps and checks; the two must stay equal.
constexpr const char* kDatabaseVersion = "DatabaseVersion";

}  // namespace

// Works even before Awake has registered an instance: it searches the scene objects and keeps what
// it finds for later calls.
DbManager* DbManager::get() {
  DbManagerStatics* s = Statics();
  if (!s) return nullptr;
  if (!s->instance) {
    if (DbManager* found = engine::GameObject::FindObjectOfType<DbManager>(true)) s->instance = found;
  }
  return s->instance.get();
}

// The first instance to register stays registered; a later one does not displace it.
void DbManager::Awake() {
  if (DbManagerStatics* s = Statics(); s && !s->instance) s->instance = this;
  CheckDBNeedToBeUpdated();
}

// Only the registered instance clears the entry, so destroying a duplicate leaves the registration
// in place.
void DbManager::OnDestroy() {
  if (DbManagerStatics* s = Statics(); s && s->instance.get() == this) s->instance.Reset();
}

float DbManager::applicationVersionNumber() const {
  return VersionNumber(applicationVersion.empty() ? engine::Application::version() : applicationVersion);
}

// ---- start-up check ----

std::optional<float> DbManager::StoredVersion() {
  // Goes through the cached settings, so as the first settings read of a run it can also count a
  // session. DatabaseBuilder::StoredVersion reads the file by path and leaves the caches alone.
  auto& all = gameSettings();
  auto it = all.find(kDatabaseVersion);
  if (it == all.end()) return std::nullopt;
  return it->second.value;
}

std::string DbManager::WorkingCopyDamage() {
  SQLManager* sql = sqlManager();
  // The file has to be opened first, since the checks below need the path of an existing working
  // copy.
  if (sql && !sql->isOpen()) sql->Initialize();
  if (!sql || !sql->isOpen()) return {};  // nothing opened: the reads report it
  const std::string path = sql->workingPath();
  const std::optional<double> version = DatabaseBuilder::StoredVersion(path);
  if (!version) return "its DatabaseVersion cannot be read";
  // The finite test is needed for NaN, which compares false with 0 and would otherwise pass as a
  // version.
  if (!std::isfinite(*version) || *version <= 0.0) return "its DatabaseVersion is " + FormatNumber(static_cast<float>(*version));
  std::string error;
  if (!DatabaseBuilder::Check(path, error)) return error;
  return {};
}

bool DbManager::CheckDBNeedToBeUpdated() {
  // Damage is not an older version: the total reset below would delete every preference for it.
  if (const std::string damage = WorkingCopyDamage(); !damage.empty()) {
    // sqlManager() is not null here: WorkingCopyDamage reports damage only after it has found and
    // opened one.
    engine::Debug::LogError("The working database " + sqlManager()->workingPath() + " is damaged (" + damage +
                            "); it is replaced by the shipped database, progress kept");
    ReplaceWorkingCopyKeepingProgress();
    // Without this stop a missing version would read as 0, fall below the reset threshold and lead
    // to the total reset that deletes the preferences.
    if (!StoredVersion()) {
      engine::Debug::LogError("The shipped database " + projectDbPath() + " holds no DatabaseVersion");
      versionUpdateChecked = true;
      return false;
    }
  }
  // A reset has already stamped the version, reloaded the tables and requested the scene, so
  // nothing is left to compare.
  if (CheckForTotalDbReset()) return false;

  const float app = applicationVersionNumber();
  const float stored = GetSetting(kDatabaseVersion);
  // With threshold 13, a stored 13.5 and application 14, no reset happens but an update starts.
  // With both at 14 the tables are just preloaded.
  if (app > stored) {
    DbManagerStatics* s = Statics();
    if (s && s->updatedThisRun) {
      // The fresh copy is still older than the application: updating again would reload scene 0 forever.
      engine::Debug::LogError("The shipped database's version " + FormatNumber(stored) +
                              " is below the application version " + FormatNumber(app) +
                              "; it is not updated again in this run");
    } else {
      // Set before UpdateDB requests scene 0, so that the check run by an Awake in the reloaded
      // scene finds it. It lives in the runtime's state because the component itself may not
      // outlive the scene.
      if (s) s->updatedThisRun = true;
      engine::Debug::Log("Updating DB because  App version: " + FormatNumber(app) +
                         " Database Version: " + FormatNumber(stored));
      UpdateDB(false);
      return true;
    }
  }
  versionUpdateChecked = true;
  PreloadTables();
  return false;
}

bool DbManager::CheckForTotalDbReset() {
  // A missing version row reads as 0, which is below any positive threshold.
  const float stored = GetSetting(kDatabaseVersion);
  if (stored < minVersionToResetDB) {
    const float app = applicationVersionNumber();
    // With threshold 13 and stored 12, application 14 resets, while application 12.5 only logs.
    // The caller then still compares versions and may update, since 12.5 is above 12.
    if (app >= minVersionToResetDB) {
      ResetDB();
      return true;
    }
    // The reset would stamp a version that is still below the threshold and so repeat on every start,
    // deleting the player's preferences each time.
    engine::Debug::LogError("minVersionToResetDB " + FormatNumber(minVersionToResetDB) +
                            " is above the application version " + FormatNumber(app) +
                            "; the total reset is skipped");
    return false;
  }
  versionUpdateChecked = true;
  return false;
}

// Starts over from the shipped database, with no progress carried. PreloadTables fills the
// settings cache before gameSettings() is called, so the reset does not count another session.
void DbManager::ResetDB() {
  engine::Debug::Log("RESET DB");
  CreateDatabase();
  ForgetCaches();
  engine::Prefs::DeleteAll();
  PreloadTables();
  // Raises the stored version to the application's, so the next start no longer finds it below the
  // threshold. The test avoids the error SetSetting logs for a missing row.
  if (gameSettings().count(kDatabaseVersion)) SetSetting(kDatabaseVersion, applicationVersionNumber());
  if (engine::Scene* active = engine::SceneManager::GetActiveScene()) LoadScene(active->buildIndex());
  versionUpdateChecked = true;
}

// Replaces the working copy and returns to scene 0. When forced, the remote "database_version" is
// read before the replacement and written back after it, because the new file brings its own
// value.
void DbManager::UpdateDB(bool forced) {
  // Rereads the rows from the old file, so what is carried over is what was stored.
  PreloadTables();
  const std::string remoteVersion = forced ? GetRemoteSetting("database_version") : std::string();
  ReplaceWorkingCopyKeepingProgress();
  // By name, not through the old row's id: ids of the fresh copy need not match the old ones.
  if (forced) SetRemoteSetting("database_version", remoteVersion);

  ForgetCaches();
  PreloadTables();
  LoadScene(0);
  versionUpdateChecked = true;
}

// The old rows are copied by value before CreateDatabase deletes their file and ForgetCaches drops
// the cached objects. If they could not be read, the shipped rows stay as they are.
void DbManager::ReplaceWorkingCopyKeepingProgress() {
  const std::vector<Currency> oldCurrencies = currencies();
  std::optional<UserSettings> oldUser;
  if (UserSettings* u = userSettings()) oldUser = *u;

  CreateDatabase();
  ForgetCaches();
  SQLManager* sql = sqlManager();
  if (auto fresh = GetTable<Currency>(); fresh && !fresh->empty() && !oldCurrencies.empty() && sql) {
    Currency& first = fresh->front();
    // Only the amount moves, into the fresh first row, so the other columns keep their shipped
    // values. With 250 stored and 100 shipped, the row ends at 250. Further currency rows are not
    // carried.
    first.amount = oldCurrencies.front().amount;
    first.Save(*sql);
  }
  if (oldUser && sql) {
    UserSettings carried = *oldUser;
    carried.Save(*sql);
  }
  // The saves above went to the file through separate copies, so cached rows must be read anew.
  ForgetCaches();
}

// Overwrites these five caches from the file whether or not they were loaded. The other caches
// keep their content, so ForgetCaches must come first after a file change.
void DbManager::PreloadTables() {
  auto states = GetTable<CurrentState>();
  _currentState.reset();
  if (states && !states->empty()) _currentState = states->front();
  _currencies = GetTable<Currency>().value_or(std::vector<Currency>{});
  _gameSettings = ReadSettingsDictionary();
  // An empty map counts as loaded: gameSettings() will neither retry the read nor count a session.
  if (!_gameSettings) _gameSettings.emplace();
  auto users = GetTable<UserSettings>();
  _userSettings.reset();
  if (users && !users->empty()) _userSettings = users->front();
  _remoteSettings = GetTable<RSettings>().value_or(std::vector<RSettings>{});
}

void DbManager::PrepareRetrocompatTest() {
  _userSettings.reset();
  _gameSettings.reset();
  _remoteSettings.reset();
  _currencies.reset();
}

// Ends the life of rows that the accessors handed out by pointer or reference; fetch them again
// afterwards.
void DbManager::ForgetCaches() {
  _gameSettings.reset();
  newSettings.reset();
  _userSettings.reset();
  _texts.reset();
  _remoteSettings.reset();
  _currencies.reset();
  _prizes.reset();
  _progressionUnlocks.reset();
  _currentState.reset();
}

void DbManager::LoadScene(int buildIndex) {
  // With three scenes in the build, indexes 0 to 2 pass, while -1 and 3 only log a warning.
  if (buildIndex < 0 || buildIndex >= engine::SceneManager::sceneCountInBuildSettings()) {
    engine::Debug::LogWarning("The game database cannot load scene " + std::to_string(buildIndex) +
                              ": there is no such scene");
    return;
  }
  engine::SceneManager::LoadScene(buildIndex);
}

// ---- remote settings ----

RSettings* DbManager::FindRemoteSetting(const std::string& name) {
  // The result points into the cached list, so it holds only until that cache is reloaded or
  // forgotten.
  for (RSettings& r : remoteSettings()) {
    if (r.name == name) return &r;
  }
  return nullptr;
}

std::string DbManager::GetRemoteSetting(const std::string& name) {
  if (const RSettings* r = FindRemoteSetting(name)) return r->value;
  engine::Debug::LogWarning("(Zelvo) Cannot find Value " + name + " on DB, check this out!");
  return {};
}

// A missing row gives defaultValue, but a row whose text is not an integer gives 0. " +42 " yields
// 42, while "12a" yields 0.
int DbManager::GetIntRemoteSetting(const std::string& name, int defaultValue) {
  const RSettings* r = FindRemoteSetting(name);
  if (!r) {
    engine::Debug::LogWarning("(Zelvo) Cannot find Value " + name + " on DB, check this out!");
    return defaultValue;
  }
  // A whole integer, surrounding white space allowed, as the settings are typed by hand.
  std::string_view text = r->value;
  while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front()))) text.remove_prefix(1);
  while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) text.remove_suffix(1);
  // std::from_chars accepts a minus sign but no plus sign.
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  int value = 0;
  const auto res = std::from_chars(text.data(), text.data() + text.size(), value);
  // The end pointer must reach the end of the text, which rejects trailing characters; a number
  // too large for int arrives as an error code.
  if (text.empty() || res.ec != std::errc() || res.ptr != text.data() + text.size()) {
    engine::Debug::LogWarning("(Zelvo) Value " + name + " is not an INT, check this out!");
    return 0;
  }
  return value;
}

bool DbManager::CheckRemoteSetting(const std::string& name, const std::string& value) {
  const RSettings* r = FindRemoteSetting(name);
  return r && r->value == value;
}

// Changes existing rows only: an unknown name is ignored without a log. The cached row changes
// first and is then saved.
void DbManager::SetRemoteSetting(const std::string& name, const std::string& value) {
  RSettings* r = FindRemoteSetting(name);
  if (!r) return;
  r->value = value;
  if (SQLManager* sql = sqlManager()) r->Save(*sql);
}

void DbManager::OverrideRemoteSettings(const std::vector<std::string>& names, const std::vector<std::string>& values) {
  if (names.size() != values.size()) {
    engine::Debug::LogError("OverrideRemoteSettings: " + std::to_string(names.size()) + " names and " +
                            std::to_string(values.size()) + " values; the extra ones are ignored");
  }
  SQLManager* sql = sqlManager();
  // Groups the saves into one transaction. If none could be begun, the values are still saved one
  // by one and no Commit follows.
  const bool inTransaction = sql && sql->BeginTransaction();
  const std::size_t count = std::min(names.size(), values.size());
  for (std::size_t i = 0; i < count; ++i) SetRemoteSetting(names[i], values[i]);
  if (inTransaction) sql->Commit();
}

// Compares remote text exactly, so "yes" does not allow ads. The three switches below read
// GameSettings instead, where the value must be 1.
bool DbManager::allowAds() { return CheckRemoteSetting("Allow_Ads", "Yes"); }
bool DbManager::showAdsUiElements() { return IsSettingTrue("ShowAdsUiElements"); }
bool DbManager::showSocialNetworks() { return IsSettingTrue("ShowSocialNetworks"); }
bool DbManager::allowRewardedVideos() { return IsSettingTrue("AllowRewardedVideos"); }

// ---- cached tables ----

std::vector<RSettings>& DbManager::remoteSettings() {
  // A failed read is cached as an empty list, so it is not tried again until the cache is dropped.
  // The next three accessors do the same.
  if (!_remoteSettings) _remoteSettings = GetTable<RSettings>().value_or(std::vector<RSettings>{});
  return *_remoteSettings;
}

std::vector<Currency>& DbManager::currencies() {
  if (!_currencies) _currencies = GetTable<Currency>().value_or(std::vector<Currency>{});
  return *_currencies;
}

std::vector<Prize>& DbManager::prizes() {
  if (!_prizes) _prizes = GetTable<Prize>().value_or(std::vector<Prize>{});
  return *_prizes;
}

std::vector<ProgressionUnlock>& DbManager::progressionUnlocks() {
  if (!_progressionUnlocks) _progressionUnlocks = GetTable<ProgressionUnlock>().value_or(std::vector<ProgressionUnlock>{});
  return *_progressionUnlocks;
}

CurrentState* DbManager::currentState() {
  // Unlike the lists, an absent row is not cached, so each call queries again until one is found.
  if (!_currentState) {
    auto rows = GetTable<CurrentState>();
    if (rows && !rows->empty()) _currentState = rows->front();
  }
  return _currentState ? &*_currentState : nullptr;
}

}  // namespace ZelvoGames
