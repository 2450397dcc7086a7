// Project-wide navigation settings from content/settings/navigation.json: the bake and the crowd.
#pragma once
#include <string>

#include "engine/content/ComponentMacros.h"
#include "engine/nav/NavCrowd.h"
#include "engine/nav/NavMeshBuildSettings.h"

namespace engine {

struct NavigationSettings {
  ENGINE_RECORD(NavigationSettings)
  NavMeshBuildSettings bake;  // used by every surface that does not override it
  NavCrowdSettings crowd;

  // Reads <content>/settings/navigation.json: {"bake": {...}, "crowd": {...}}. A missing file gives the defaults;
  // a broken one the defaults with a warning that names the file and the bad value.
  static NavigationSettings FromContent();
  // Reads and checks one settings file; throws ContentError naming the file and the bad value (the validator).
  static NavigationSettings Load(const std::string& file);
};

}  // namespace engine
