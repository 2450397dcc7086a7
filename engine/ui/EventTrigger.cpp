/*
 * Exposes the nine scene events of EventTrigger as content fields under their member names, so
 * listeners can be bound to them in content. The handlers that raise the events are inline in the
 * class.
 */
#include "engine/ui/EventTrigger.h"

#include "engine/content/Fields.h"

namespace engine {

ENGINE_DEFINE_COMPONENT(EventTrigger) {
  f.Field("onPointerEnter", &EventTrigger::onPointerEnter)
      .Field("onPointerExit", &EventTrigger::onPointerExit)
      .Field("onPointerDown", &EventTrigger::onPointerDown)
      .Field("onPointerUp", &EventTrigger::onPointerUp)
      .Field("onPointerClick", &EventTrigger::onPointerClick)
      .Field("onBeginDrag", &EventTrigger::onBeginDrag)
      .Field("onDrag", &EventTrigger::onDrag)
      .Field("onEndDrag", &EventTrigger::onEndDrag)
      .Field("onDrop", &EventTrigger::onDrop);
}

}  // namespace engine
