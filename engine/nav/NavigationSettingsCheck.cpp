// The content validator reads settings/navigation.json the strict way.
#include "engine/content/ContentValidator.h"
#include "engine/nav/NavigationSettings.h"

namespace {
[[maybe_unused]] const bool kRegistered = engine::ContentValidator::AddChecker(
    "settings/navigation.json", [](const std::string& file) { engine::NavigationSettings::Load(file); });
}
