// The object-relational manager component: a shipped source database, its working copy, and record I/O on it.
#pragma once
#include <optional>
#include <string>
#include <vector>

#include "engine/content/ComponentMacros.h"
#include "engine/core/Behaviour.h"
#include "game/studio/DbTable.h"
#include "game/studio/SqlDatabase.h"

namespace ZelvoGames {

// API
//   sourcePath, workingName, workingFolder      where the shipped copy is and where the working copy goes
//   Initialize(forceCopy)                       open the working copy (copying the source when absent or forced)
//   Query<T>(sql, params)                       records of type T, or none when the statement fails;
//                                               params are bound to the statement's "?" marks
//   Insert(record), InsertAll(records)          new rows; ids assigned by SQLite
//   Update(record)                              the row with the record's id; rows changed
//   Execute(sql), BeginTransaction(), Commit(), Rollback()
//   DeleteWorkingFile()                         close and remove the working copy
// Every operation opens the working copy first when it is not open. Failed writes log an error;
// failed queries only answer none (the caller names the statement).
class SQLManager : public engine::Behaviour {
  ENGINE_COMPONENT(SQLManager, engine::Behaviour)
 public:
  std::string sourcePath;              // the shipped database file; the database component fills it when empty
  std::string workingName = "cache.tmp";
  std::string workingFolder;           // empty: the persistent data folder

  std::string workingPath() const;

  void Awake() override;  // opens the working copy at once

  bool Initialize(bool forceCopy = false);
  bool isOpen() const { return db_.isOpen(); }
  void Close() { db_.Close(); }
  void DeleteWorkingFile();

  template <class T>
  std::optional<std::vector<T>> Query(const std::string& sql, const std::vector<DbValue>& params = {}) {
    std::vector<T> rows;
    if (!QueryRecords(T::Schema(), sql, params, [&rows]() -> DbTable& { return rows.emplace_back(); })) {
      return std::nullopt;
    }
    return rows;
  }
  bool QueryRecords(const DbSchema& schema, const std::string& sql, const std::vector<DbValue>& params,
                    const std::function<DbTable&()>& append);

  bool Insert(DbTable& record);
  template <class T>
  int InsertAll(std::vector<T>& records) {
    std::vector<DbTable*> all;
    all.reserve(records.size());
    for (T& r : records) all.push_back(&r);
    return InsertRecords(all);
  }
  int InsertRecords(const std::vector<DbTable*>& records);  // all or none; rows inserted
  int Update(const DbTable& record);
  int Execute(const std::string& sql);
  bool BeginTransaction();
  bool Commit();
  bool Rollback();

  const std::string& lastError() const { return db_.lastError(); }

 private:
  SqlDatabase db_;
  bool EnsureOpen();
  void LogFailure();
};

}  // namespace ZelvoGames
