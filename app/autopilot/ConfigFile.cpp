/*
 * Copies a file's text into a string in one go; an empty file gives an empty string, not nullopt.
 */
#include "app/autopilot/ConfigFile.h"

#include <fstream>
#include <sstream>

namespace autopilot {

std::optional<std::string> ReadConfigText(const std::string& path, std::string* error) {
  std::ifstream in(path);
  if (!in) {
    if (error) *error = "cannot read " + path;
    return std::nullopt;
  }
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

}  // namespace autopilot
