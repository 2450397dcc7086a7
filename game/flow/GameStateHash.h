// The game's state in a few numbers that two runs of the same input must share: every fighter (monster and
// enemies) by name, position and health, then the coin balance, as text and as its FNV-1a hash. The text is
// sorted so that the order objects were made in does not count; positions are rounded to the centimetre.
#pragma once
#include <cstdint>
#include <string>

struct GameStateHash {
  std::string text;
  uint64_t hash = 0;

  static GameStateHash Now();
  static uint64_t Fnv(const std::string& s);
  std::string hex() const;  // 16 hex digits
};
