/*
 * Registers two checkers with the content validator, each parsing its file through the autopilot's
 * loader. A failed load is rethrown as a ContentError made of the file name and the loader's
 * message; a successfully loaded value is simply dropped.
 */
#include "app/autopilot/AutopilotDataCheck.h"

#include <string>

#include "app/autopilot/ScreenConfig.h"
#include "app/autopilot/ShapeLibrary.h"
#include "engine/content/ContentValidator.h"
#include "engine/content/ReadContext.h"

namespace autopilot {

namespace {
void CheckScreens(const std::string& file) {
  std::string error;
  if (!ScreenConfig::Load(file, &error)) throw engine::ContentError(file + ": " + error);
}
void CheckShapes(const std::string& file) {
  std::string error;
  if (!ShapeLibrary::Load(file, &error)) throw engine::ContentError(file + ": " + error);
}
}  // namespace

void RegisterAutopilotDataChecks() {
  engine::ContentValidator::AddChecker("autopilot/screens.json", CheckScreens);
  engine::ContentValidator::AddChecker("autopilot/shapes.json", CheckShapes);
}

}  // namespace autopilot
