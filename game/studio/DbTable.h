// Base of every database record: the `id` primary key, the record's column list and Save.
#pragma once

namespace ZelvoGames {

struct DbSchema;
class SQLManager;

class DbTable {
 public:
  int id = 0;  // primary key; SQLite assigns it on insert

  virtual ~DbTable() = default;
  virtual const DbSchema& schema() const = 0;

  // Updates the row whose id is this record's; when no row was updated, inserts the record as a new
  // row and takes the id SQLite gives it. Save() goes through the game database's manager.
  bool Save();
  bool Save(SQLManager& manager);
};

}  // namespace ZelvoGames
