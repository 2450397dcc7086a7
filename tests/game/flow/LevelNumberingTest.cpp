#include "game/flow/LevelNumbering.h"

#include <gtest/gtest.h>

#include <climits>

namespace {

// The repair as the level loop plays it: one advance at a time from the first level.
LevelIndices ReplayOneByOne(int shown, int count) {
  LevelIndices at;
  for (int i = 1; i < shown; ++i) at = LevelNumbering::Advance(at, count);
  return at;
}

TEST(LevelNumbering, ExamplesWithTenLevels) {
  struct Case {
    int shown;
    LevelIndices expected;
  };
  const Case cases[] = {
      {-3, {0, 0}}, {0, {0, 0}}, {1, {0, 0}}, {2, {1, 1}}, {10, {9, 9}},
      {11, {1, 11}},  // slot 0 is skipped after the first pass
      {19, {9, 19}}, {20, {1, 21}}, {29, {1, 31}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.shown);
    EXPECT_EQ(LevelNumbering::Replay(c.shown, 10), c.expected);
  }
}

TEST(LevelNumbering, ClosedFormMatchesAdvancingOneByOne) {
  for (int count : {1, 2, 3, 7, 10}) {
    for (int shown = -2; shown <= 60; ++shown) {
      SCOPED_TRACE(testing::Message() << "count " << count << " shown " << shown);
      EXPECT_EQ(LevelNumbering::Replay(shown, count), ReplayOneByOne(shown, count));
    }
  }
}

TEST(LevelNumbering, HugeStoredLevelSaturatesInsteadOfLooping) {
  LevelIndices r = LevelNumbering::Replay(INT_MAX, 10);
  EXPECT_GE(r.slot, 1);
  EXPECT_LE(r.slot, 9);
  EXPECT_EQ(r.real, INT_MAX);  // real grows faster than the shown level: saturated
  EXPECT_EQ(LevelNumbering::Replay(5, 0), LevelIndices{});
}

TEST(LevelNumbering, WrapNeverNegative) {
  EXPECT_EQ(LevelNumbering::Wrap(13, 10), 3);
  EXPECT_EQ(LevelNumbering::Wrap(-1, 10), 9);
  EXPECT_EQ(LevelNumbering::Wrap(-20, 10), 0);
  EXPECT_EQ(LevelNumbering::Wrap(4, 0), 0);
}

}  // namespace
