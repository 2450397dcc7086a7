// The object-relational core over one SQLite file: records in, records out, by their column lists.
#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "game/studio/DbSchema.h"

namespace ZelvoGames {

class DbTable;

class SqlDatabase {
 public:
  // Opens `workingPath`, copying `sourcePath` over it first when it is absent or `forceCopy` is set.
  // A working file that SQLite cannot open, that fails its integrity check or that holds no table is
  // replaced by a fresh copy of the source, with a logged error. False when no usable file results.
  bool Open(const std::string& sourcePath, const std::string& workingPath, bool forceCopy);
  // Opens an existing file for reading only (a shipped database, as it is); false when SQLite cannot.
  bool OpenReadOnly(const std::string& path);
  void Close();
  bool isOpen() const;

  // Runs `sql` with `params` bound to its "?" marks in order and fills one record per row, in SQLite's
  // order; `append` adds a fresh record and returns it. Columns match by name; a result column the
  // record lacks is skipped.
  bool Query(const DbSchema& schema, const std::string& sql, const std::vector<DbValue>& params,
             const std::function<DbTable&()>& append);
  // The same for rows of plain cells, in column order: for questions no record answers (a file's shape).
  bool QueryRows(const std::string& sql, const std::vector<DbValue>& params,
                 std::vector<std::vector<DbValue>>& rows);
  bool Insert(DbTable& record);             // sets record.id
  int Update(const DbTable& record);        // rows changed (0 when no row has the id), -1 on failure
  int Execute(const std::string& sql);      // rows changed, -1 on failure
  bool BeginTransaction();
  bool Commit();
  bool Rollback();

  const std::string& lastError() const { return lastError_; }

  // Removes a database file and the journal files SQLite may have left beside it.
  static void RemoveFiles(const std::string& path);

  SqlDatabase();
  ~SqlDatabase();
  SqlDatabase(const SqlDatabase&) = delete;
  SqlDatabase& operator=(const SqlDatabase&) = delete;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
  std::string lastError_;
};

}  // namespace ZelvoGames
