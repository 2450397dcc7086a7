/*
 * Reads the project's navigation settings in two ways. Load is strict and throws on the first bad
 * value; FromContent wraps it for the running game and falls back to defaults, so a broken file
 * costs a warning instead of a failed start.
 */
#include "engine/nav/NavigationSettings.h"

#include <filesystem>

#include "engine/content/ContentLoader.h"
#include "engine/content/Fields.h"
#include "engine/content/Resources.h"
#include "engine/core/Debug.h"

namespace engine {

void NavigationSettings::DeclareFields(FieldList<NavigationSettings>& f) {
  f.Field("bake", &NavigationSettings::bake).Field("crowd", &NavigationSettings::crowd);
}

NavigationSettings NavigationSettings::Load(const std::string& file) {
  ReadContext ctx(file);
  NavigationSettings read;
  ReadValue(ContentLoader::ParseFile(file), read, ctx);
  if (std::string bad = read.bake.Validate(); !bad.empty()) throw ContentError(file + ": bake: " + bad);
  if (read.crowd.maxAgents < 1) throw ContentError(file + ": crowd: maxAgents must be at least 1");
  // The negated comparison also rejects NaN, which would pass a test for <= 0.
  if (!(read.crowd.maxAgentRadius > 0.f)) throw ContentError(file + ": crowd: maxAgentRadius must be positive");
  return read;
}

NavigationSettings NavigationSettings::FromContent() {
  const std::string file = Resources::ContentRoot() + "/settings/navigation.json";
  std::error_code ec;
  // With the error code, a failed lookup counts as a missing file instead of throwing.
  if (!std::filesystem::exists(file, ec)) return {};
  try {
    return Load(file);
  } catch (const ContentError& e) {
    Debug::LogWarning(std::string("Navigation: ") + e.what() + "; using the default settings");
  }
  return {};
}

}  // namespace engine
