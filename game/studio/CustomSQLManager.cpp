/*
 * Registers the component with no content fields of its own.
 */
#include "game/studio/CustomSQLManager.h"

#include "engine/content/Fields.h"

namespace ZelvoGames {

ENGINE_DEFINE_COMPONENT(CustomSQLManager) {}

}  // namespace ZelvoGames
