/*
 * Writes the number it is given into the linked text as plain decimal digits, and does nothing
 * when no text is linked.
 */
#include "game/base/BuildDisplay.h"

#include <string>

#include "engine/content/Fields.h"
#include "engine/ui/Text.h"

ENGINE_DEFINE_COMPONENT(BuildDisplay) {
  f.Field("buildDisplayText", &BuildDisplay::buildDisplayText).Method("UpdateCount", &BuildDisplay::UpdateCount);
}

void BuildDisplay::UpdateCount(int displayRequirements) {
  if (buildDisplayText) buildDisplayText->text = std::to_string(displayRequirements);
}
