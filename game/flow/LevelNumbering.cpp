#include "game/flow/LevelNumbering.h"

#include <algorithm>
#include <climits>
#include <cstdint>

namespace {
int Saturate(int64_t v) { return static_cast<int>(std::clamp<int64_t>(v, INT_MIN, INT_MAX)); }
}  // namespace

LevelIndices LevelNumbering::Advance(LevelIndices from, int count) {
  if (count <= 0) return from;
  LevelIndices to{(from.slot + 1) % count, from.real + 1};
  if (to.slot == 0 && to.real / count >= 1) to = {1, from.real + 2};
  return to;
}

LevelIndices LevelNumbering::Replay(int shownLevel, int count) {
  if (shownLevel < 2 || count <= 0) return {};
  const int64_t n = count;
  const int64_t advances = static_cast<int64_t>(shownLevel) - 1;
  if (n == 1) return {1, Saturate(2 * advances)};  // every advance skips the only slot
  // First pass: slot k, real k, up to the last slot.
  if (advances <= n - 1) return {static_cast<int>(advances), static_cast<int>(advances)};
  // The next advance skips slot 0 and lands on slot 1, real n + 1; each later pass runs n - 1 slots and the
  // real index grows by n per pass (the skipped slot included).
  const int64_t after = advances - n;  // advances after landing on slot 1 of the second pass
  const int64_t passes = after / (n - 1);
  const int64_t rest = after % (n - 1);
  return {static_cast<int>(1 + rest), Saturate(n + 1 + passes * n + rest)};
}

int LevelNumbering::Next(int index) { return index == INT_MAX ? INT_MAX : index + 1; }

int LevelNumbering::Wrap(int index, int count) {
  if (count <= 0) return 0;
  int r = index % count;
  return r < 0 ? r + count : r;
}
