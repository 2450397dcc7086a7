// The content validator's checks of the autopilot's data files: each is read by the autopilot's own reader.
#pragma once

namespace autopilot {

// Adds the checks of "autopilot/screens.json" and "autopilot/shapes.json" to the content validator.
void RegisterAutopilotDataChecks();

}  // namespace autopilot
