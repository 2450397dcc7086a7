/*
 * Gathers the schemas of the record types in one list, so that code can go through the tables
 * without naming each class. The list is built on the first call.
 */
#include "game/studio/DbRecords.h"

#include "game/studio/Currency.h"
#include "game/studio/CurrentState.h"
#include "game/studio/DB_Collectable.h"
#include "game/studio/EaseConfig.h"
#include "game/studio/GameSettings.h"
#include "game/studio/Level.h"
#include "game/studio/LocalizedText.h"
#include "game/studio/Prize.h"
#include "game/studio/ProgressionUnlock.h"
#include "game/studio/RSettings.h"
#include "game/studio/UserSettings.h"

namespace ZelvoGames {

const std::vector<const DbSchema*>& AllRecordSchemas() {
  // Holds addresses, not copies, so each Schema() must return a reference to an object that lives
  // as long as this list.
  static const std::vector<const DbSchema*> all{
      &GameSettings::Schema(), &RSettings::Schema(),     &EaseConfig::Schema(),
      &UserSettings::Schema(), &Currency::Schema(),      &CurrentState::Schema(),
      &Prize::Schema(),        &ProgressionUnlock::Schema(), &LocalizedText::Schema(),
      &Level::Schema(),        &DB_Collectable::Schema(),
  };
  return all;
}

}  // namespace ZelvoGames
