/*
 * Writes the fighters and the coin balance as lines of text and hashes that text, so that two runs
 * compare by one number and, where it differs, the text shows which line changed.
 */
#include "flow/GameStateHash.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/platform/Prefs.h"
#include "game/combat/Stickman.h"

namespace {

std::string Round(float v) {
  char b[32];
  // Adding 0.f turns negative zero into plain zero: -0.001 rounds to -0 and would otherwise print
  // as "-0.00", giving a different hash.
  std::snprintf(b, sizeof b, "%.2f", std::round(v * 100.f) / 100.f + 0.f);
  return b;
}

}  // namespace

uint64_t GameStateHash::Fnv(const std::string& s) {
  uint64_t h = 1469598103934665603ull;
  for (unsigned char c : s) h = (h ^ c) * 1099511628211ull;
  return h;
}

GameStateHash GameStateHash::Now() {
  std::vector<std::string> fighters;
  for (Stickman* s : engine::GameObject::FindObjectsOfType<Stickman>(false)) {
    engine::Vector3 p = s->transform()->position();
    fighters.push_back(s->gameObject()->name() + " " + Round(p.x) + " " + Round(p.y) + " " + Round(p.z) + " " +
                       Round(s->health));
  }
  std::sort(fighters.begin(), fighters.end());
  GameStateHash out;
  for (const auto& f : fighters) out.text += f + "\n";
  out.text += "coins " + std::to_string(engine::Prefs::GetInt("Coins", 0)) + "\n";
  out.hash = Fnv(out.text);
  return out;
}

std::string GameStateHash::hex() const {
  char b[20];
  std::snprintf(b, sizeof b, "%016llx", static_cast<unsigned long long>(hash));
  return b;
}
