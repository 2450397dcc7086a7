/*
 * Makes showMaskGraphic settable from content; no clipping is done here.
 */
#include "engine/ui/Mask.h"

#include "engine/content/Fields.h"

namespace engine {

ENGINE_DEFINE_COMPONENT(Mask) { f.Field("showMaskGraphic", &Mask::showMaskGraphic); }

}  // namespace engine
