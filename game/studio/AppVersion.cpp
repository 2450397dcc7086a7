/*
 * Reads the leading decimal number of a version text and writes a float back as short text.
 */
#include "game/studio/AppVersion.h"

#include <cctype>
#include <charconv>
#include <cstdlib>

namespace ZelvoGames {

float VersionNumber(std::string_view text) {
  std::size_t end = 0;
  while (end < text.size() && std::isdigit(static_cast<unsigned char>(text[end]))) ++end;
  if (end == 0) return 0.0f;
  // A point counts only with a digit after it: "2." gives 2, and "1.2.0" stops at the second point
  // and gives 1.2.
  if (end + 1 < text.size() && text[end] == '.' && std::isdigit(static_cast<unsigned char>(text[end + 1]))) {
    ++end;
    while (end < text.size() && std::isdigit(static_cast<unsigned char>(text[end]))) ++end;
  }
  return std::strtof(std::string(text.substr(0, end)).c_str(), nullptr);
}

std::string FormatNumber(float value) {
  char buf[32];
  // to_chars writes no terminating zero, so the string is cut at res.ptr.
  const auto res = std::to_chars(buf, buf + sizeof buf, value);
  return std::string(buf, res.ptr);
}

}  // namespace ZelvoGames
