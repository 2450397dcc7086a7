/*
 * Finds the current runtime's render lists; Find returns null when there is no current runtime.
 */
#include "engine/render/RenderWorld.h"

#include "engine/platform/CurrentService.h"

namespace engine {

RenderWorld& RenderWorld::Get() { return CurrentService<RenderWorld>(); }

RenderWorld* RenderWorld::Find() {
  Runtime* rt = Runtime::Current();
  return rt ? rt->FindService<RenderWorld>() : nullptr;
}

}  // namespace engine
