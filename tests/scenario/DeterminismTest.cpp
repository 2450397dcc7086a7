// A scripted fight at the fixed step with a fixed seed ends in the same state every time: the autopilot plays
// level 1 for a fixed number of frames and the positions (rounded), health values and balance are hashed.
#include <gtest/gtest.h>

#include <cmath>
#include <algorithm>
#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/platform/Prefs.h"
#include "game/combat/Stickman.h"
#include "tests/scenario/AutoplayRun.h"

namespace {

// FNV-1a over the text of the state, so a failure can print what was hashed.
uint64_t Fnv(const std::string& s) {
  uint64_t h = 1469598103934665603ull;
  for (unsigned char c : s) h = (h ^ c) * 1099511628211ull;
  return h;
}

std::string Round(float v) {
  char b[32];
  std::snprintf(b, sizeof b, "%.2f", std::round(v * 100.f) / 100.f + 0.f);
  return b;
}

// Every fighter (monster and enemies) by name and position, its health, then the balance; sorted so that the
// order objects were made in does not count.
std::string StateText() {
  std::vector<std::string> fighters;
  for (Stickman* s : engine::GameObject::FindObjectsOfType<Stickman>(false)) {
    engine::Vector3 p = s->transform()->position();
    fighters.push_back(s->gameObject()->name() + " " + Round(p.x) + " " + Round(p.y) + " " + Round(p.z) + " " +
                       Round(s->health));
  }
  std::sort(fighters.begin(), fighters.end());
  std::string text;
  for (const auto& f : fighters) text += f + "\n";
  return text + "coins " + std::to_string(engine::Prefs::GetInt("Coins", 0)) + "\n";
}

struct Outcome {
  std::string text;
  uint64_t hash;
};

Outcome Fight(uint64_t seed) {
  AutoplayRun run(1, seed);
  // To the fight, then 20 s of it.
  run.PlayUntil([&] { return run.pilot->screen() == autopilot::Screen::Fight; }, 60 * 120);
  EXPECT_EQ(run.pilot->screen(), autopilot::Screen::Fight) << run.pilot->Report().dump(1);
  run.PlayUntil([] { return false; }, 60 * 20);
  std::string text = StateText();
  return {text, Fnv(text)};
}

// The value of this build's fight; a change in the game's rules or content changes it (update it then,
// after checking that two runs agree).
constexpr uint64_t kExpected = 3232000054419953882ull;

TEST(Determinism, TwoRunsOfTheSameFightEndAlike) {
  Outcome a = Fight(7), b = Fight(7);
  EXPECT_EQ(a.text, b.text);
  EXPECT_EQ(a.hash, b.hash);
  EXPECT_NE(a.text.find("coins"), std::string::npos);
  EXPECT_EQ(a.hash, kExpected) << "state:\n" << a.text;
}

}  // namespace
