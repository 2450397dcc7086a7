/*
 * Opens the working database on demand and passes record reads and writes on to the SqlDatabase it
 * holds. Awake opens it early, yet the operations also go through EnsureOpen, so they can run
 * before Awake or after a close. Failed writes are logged from the database's last error, while a
 * failed query only returns false.
 */
#include "game/studio/SQLManager.h"

#include "engine/content/Fields.h"
#include "engine/core/Debug.h"
#include "engine/platform/Paths.h"

namespace ZelvoGames {

ENGINE_DEFINE_COMPONENT(SQLManager) {
  f.Field("sourcePath", &SQLManager::sourcePath)
      .Field("workingName", &SQLManager::workingName)
      .Field("workingFolder", &SQLManager::workingFolder);
}

std::string SQLManager::workingPath() const {
  const std::string folder = workingFolder.empty() ? engine::Paths::persistentDataPath() : workingFolder;
  return folder + "/" + workingName;
}

void SQLManager::Awake() { Initialize(false); }

bool SQLManager::Initialize(bool forceCopy) {
  if (sourcePath.empty()) {
    engine::Debug::LogError("SQLManager has no source database");
    return false;
  }
  return db_.Open(sourcePath, workingPath(), forceCopy);
}

bool SQLManager::EnsureOpen() { return db_.isOpen() || Initialize(false); }

void SQLManager::DeleteWorkingFile() {
  // Closing first lets go of the file before it is removed. The next operation finds no working
  // copy and makes a fresh one from the source.
  db_.Close();
  SqlDatabase::RemoveFiles(workingPath());
}

void SQLManager::LogFailure() { engine::Debug::LogError("SQL error: " + db_.lastError()); }

bool SQLManager::QueryRecords(const DbSchema& schema, const std::string& sql, const std::vector<DbValue>& params,
                              const std::function<DbTable&()>& append) {
  return EnsureOpen() && db_.Query(schema, sql, params, append);
}

bool SQLManager::Insert(DbTable& record) {
  if (!EnsureOpen()) return false;
  if (db_.Insert(record)) return true;
  LogFailure();
  return false;
}

int SQLManager::InsertRecords(const std::vector<DbTable*>& records) {
  if (!EnsureOpen()) return 0;
  // A savepoint rather than BEGIN, so that this also works inside a caller's transaction.
  if (db_.Execute("SAVEPOINT insert_all") < 0) {
    LogFailure();
    return 0;
  }
  for (DbTable* r : records) {
    if (!db_.Insert(*r)) {
      // Logged before the rollback, since a failing Execute would overwrite the last error.
      LogFailure();
      // ROLLBACK TO undoes the rows but keeps the savepoint, so RELEASE must follow to take it off
      // the stack.
      db_.Execute("ROLLBACK TO insert_all");
      db_.Execute("RELEASE insert_all");
      return 0;
    }
  }
  if (db_.Execute("RELEASE insert_all") < 0) {
    LogFailure();
    return 0;
  }
  // An empty list also gives 0, the same answer as a failure.
  return static_cast<int>(records.size());
}

int SQLManager::Update(const DbTable& record) {
  if (!EnsureOpen()) return -1;
  const int changed = db_.Update(record);
  if (changed < 0) LogFailure();
  return changed;
}

int SQLManager::Execute(const std::string& sql) {
  if (!EnsureOpen()) return -1;
  const int changed = db_.Execute(sql);
  if (changed < 0) LogFailure();
  return changed;
}

// Only the sign counts here: -1 is failure, and zero or more is success.
bool SQLManager::BeginTransaction() { return Execute("BEGIN") >= 0; }
bool SQLManager::Commit() { return Execute("COMMIT") >= 0; }
bool SQLManager::Rollback() { return Execute("ROLLBACK") >= 0; }

}  // namespace ZelvoGames
