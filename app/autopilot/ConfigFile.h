// Reads one of the autopilot's data files and hands its text to a parser; errors name the file.
#pragma once
#include <optional>
#include <string>

namespace autopilot {

// The whole file, or nullopt with "cannot read <path>" in `error`.
std::optional<std::string> ReadConfigText(const std::string& path, std::string* error);

// Parse(text, error) of the file at `path`; a parse error is prefixed with the path.
template <class T, class ParseFn>
std::optional<T> LoadConfigFile(const std::string& path, std::string* error, ParseFn parse) {
  std::optional<std::string> text = ReadConfigText(path, error);
  if (!text) return std::nullopt;
  std::optional<T> value = parse(*text, error);
  if (!value && error) *error = path + ": " + *error;
  return value;
}

}  // namespace autopilot
