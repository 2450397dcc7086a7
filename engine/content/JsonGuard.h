// Checks content JSON text before it is built into a document: syntax, numbers a double cannot hold (1e400, a
// 310-digit integer) and nesting deeper than the loaders go, each reported with the JSON path where it stands.
#pragma once
#include <cstddef>
#include <string>
#include <string_view>

namespace engine {

// API
//   JsonGuard::Check(text) -> ""          the text parses, every number is finite, nesting within kMaxDepth
//                          -> "/a/3/b: why"   the JSON path of the first fault and what it is
struct JsonGuard {
  static constexpr std::size_t kMaxDepth = 128;  // arrays and objects inside one another
  static std::string Check(std::string_view text);
};

}  // namespace engine
