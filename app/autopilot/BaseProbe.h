// What the autopilot sees of a base-building level, read through the engine only: rock piles, build plots and
// finish lines by tag, a pile's stock by its shown sizes, a plot's need by its counter, the bag by the HUD's.
#pragma once
#include <optional>
#include <string>

#include "app/autopilot/BaseBrain.h"
#include "app/autopilot/ScreenConfig.h"

namespace autopilot {

// Piles, plots and goals of the loaded scenes (none of them: not a base level, nullopt). `carriedText` is the
// HUD's bag counter ("" when not shown: 0).
std::optional<BaseView> ReadBaseView(const BaseConfig& config, const engine::Vector3& monster,
                                     const std::string& carriedText);

}  // namespace autopilot
