/*
 * Stores a record by trying an update first and inserting only when no row was updated. The
 * overload without an argument finds the manager through DbManager and hands over to the other.
 */
#include "game/studio/DbTable.h"

#include "engine/core/Debug.h"
#include "game/studio/DbManager.h"
#include "game/studio/DbSchema.h"
#include "game/studio/SQLManager.h"

namespace ZelvoGames {

bool DbTable::Save() {
  DbManager* db = DbManager::get();
  SQLManager* sql = db ? db->sqlManager() : nullptr;
  if (!sql) {
    engine::Debug::LogError("Cannot save " + schema().table + ": there is no game database");
    return false;
  }
  return Save(*sql);
}

bool DbTable::Save(SQLManager& manager) {
  const int updated = manager.Update(*this);
  // A negative count means the update failed; inserting then could add a second row for a stored
  // record.
  if (updated < 0) return false;
  if (updated > 0) return true;
  return manager.Insert(*this);
}

}  // namespace ZelvoGames
