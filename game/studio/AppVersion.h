// Version texts as the decimal numbers the game database compares: "1.2.0" reads as 1.2.
#pragma once
#include <string>
#include <string_view>

namespace ZelvoGames {

// The leading decimal number of a version text (digits, then optionally one point and digits);
// 0 when the text does not start with a digit. The builder of the shipped database uses the same rule.
float VersionNumber(std::string_view text);

// Shortest text that reads back as the same number: 1 for 1.0, 1.5, 13.
std::string FormatNumber(float value);

}  // namespace ZelvoGames
