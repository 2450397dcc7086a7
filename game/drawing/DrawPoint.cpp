/*
 * Registers the DrawPoint component and binds its bodyPart field by name.
 */
#include "game/drawing/DrawPoint.h"

#include "game/common/EnumFieldNames.h"

ENGINE_DEFINE_COMPONENT(DrawPoint) { f.Field("bodyPart", &DrawPoint::bodyPart); }
