/*
 * Forwards to the PrefsStore that CurrentService returns, looked up on every call.
 */
#include "engine/platform/Prefs.h"

#include "engine/platform/CurrentService.h"

namespace engine {

PrefsStore& Prefs::store() { return CurrentService<PrefsStore>(); }

}  // namespace engine
