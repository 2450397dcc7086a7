// The record types the game maps to tables of the game database, as a list of their schemas.
#pragma once
#include <vector>

namespace ZelvoGames {

struct DbSchema;

// GameSettings, RSettings, EaseConfig, UserSettings, Currency, CurrentState, Prize, ProgressionUnlock,
// LocalizedText, Level and DB_Collectable.
const std::vector<const DbSchema*>& AllRecordSchemas();

}  // namespace ZelvoGames
