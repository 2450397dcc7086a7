// Level numbering: the shown level number, the template slot and the real index, and how they advance.
// After the first pass through the level list slot 0 (the introductory level) is skipped: later passes
// run from slot 1 to the last slot, and the real index counts the skipped slot too.
#pragma once

struct LevelIndices {
  int slot = 0;  // "Current Level"
  int real = 0;  // "Real Level"
  bool operator==(const LevelIndices&) const = default;
};

// The level being played, as the level loop keeps it and stores it: the number the player sees, the template
// slot and the real index.
struct LevelProgress {
  int shown = 1;  // "Current Fake Level"
  int slot = 0;   // "Current Level"
  int real = 0;   // "Real Level"
  bool operator==(const LevelProgress&) const = default;
};

struct LevelNumbering {
  // One advance from `from` in a list of `count` templates.
  static LevelIndices Advance(LevelIndices from, int count);
  // The indices of the shown level `shownLevel` (1 for the first level), as if played from the first level:
  // shownLevel - 1 advances from slot 0, real 0. Shown levels below 2 give slot 0, real 0. Computed in
  // closed form, so that a huge stored number costs nothing; results beyond an int saturate.
  static LevelIndices Replay(int shownLevel, int count);
  // index + 1, held at the largest int: a stored level number never wraps to a negative one.
  static int Next(int index);
  // Non-negative remainder: a corrupt negative index still names an entry of the list.
  static int Wrap(int index, int count);
};
