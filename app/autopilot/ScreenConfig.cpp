/*
 * Turns JSON text into a checked ScreenConfig, or into no config and a message about the first
 * problem met. Parse works section by section through small readers: optional fields keep their
 * header defaults when absent, required texts must be present and non-empty. Order matters in
 * places, since popups are checked against controls already read and the tactics limits are tested
 * after defaults and file values have merged. Load hands Parse to LoadConfigFile, while Paths and
 * Timeout answer lookups with a fallback for unknown names.
 */
#include "app/autopilot/ConfigFile.h"
#include "app/autopilot/ScreenConfig.h"

#include <nlohmann/json.hpp>

namespace autopilot {

using nlohmann::json;

namespace {

// Reads an optional field of the expected kind; a present field of the wrong kind is an error.
template <class T>
bool Read(const json& obj, const char* key, T& out, std::string* error) {
  // A missing key counts as success and leaves `out` untouched, which is how the struct's defaults
  // survive.
  auto it = obj.find(key);
  if (it == obj.end()) return true;
  try {
    // Numbers convert between kinds without an error: 8.7 read into an int field becomes 8.
    out = it->get<T>();
    return true;
  } catch (const json::exception&) {
    *error = std::string("\"") + key + "\" has the wrong type: " + it->dump();
    return false;
  }
}

// For fields without a usable default: a missing key, another type and an empty text all fail with
// the same message.
bool ReadString(const json& obj, const char* key, std::string& out, std::string* error) {
  auto it = obj.find(key);
  if (it == obj.end() || !it->is_string() || it->get<std::string>().empty()) {
    *error = std::string("\"") + key + "\" must be a non-empty text";
    return false;
  }
  out = it->get<std::string>();
  return true;
}

const json& Section(const json& root, const char* key) {
  // Static because the function returns a reference, which a local object would leave dangling. An
  // absent section therefore reads as an empty one: its optional fields keep their defaults and
  // its required ones fail in ReadString.
  static const json empty = json::object();
  auto it = root.find(key);
  return it != root.end() && it->is_object() ? *it : empty;
}

}  // namespace

// Logical names only; the paths behind them come from the file. Adding a name here makes Parse
// refuse existing files that do not define it.
const std::vector<std::string>& ScreenConfig::RequiredControls() {
  static const std::vector<std::string> names{
      "drawPanel",   "rigButton",  "riggingPanel", "weaponDrawPanel", "premadeWeaponsPanel", "drawWeaponButton",
      "playButton",  "tapToStart", "winPanel",     "rewardButton",    "losePanel",           "retryButton"};
  return names;
}

std::optional<ScreenConfig> ScreenConfig::Parse(const std::string& text, std::string* error) {
  std::string ignored;
  // The helpers write through `error` without testing it, so a null pointer is replaced by a local
  // string first.
  if (!error) error = &ignored;
  // With exceptions turned off, a syntax error comes back as a discarded value, tested on the next
  // line.
  json root = json::parse(text, nullptr, false);
  if (root.is_discarded() || !root.is_object()) {
    *error = "not a JSON object";
    return std::nullopt;
  }
  ScreenConfig c;
  if (!Read(root, "gameSceneIndex", c.gameSceneIndex, error)) return std::nullopt;

  const json& prefs = Section(root, "prefs");
  // The chain stops at the first failure, so the message of that field is not overwritten by a
  // later one.
  if (!ReadString(prefs, "coins", c.coinsKey, error) || !ReadString(prefs, "shownLevel", c.shownLevelKey, error) ||
      !ReadString(prefs, "slot", c.slotKey, error))
    return std::nullopt;

  auto controls = root.find("controls");
  if (controls == root.end() || !controls->is_object()) {
    *error = "\"controls\" must be an object";
    return std::nullopt;
  }
  for (const auto& [name, paths] : controls->items()) {
    std::vector<std::string> list;
    if (paths.is_string()) list.push_back(paths.get<std::string>());
    else if (paths.is_array())
      for (const auto& p : paths)
        if (p.is_string() && !p.get<std::string>().empty()) list.push_back(p.get<std::string>());
    // Unusable entries of an array were skipped above, so a shorter list reveals them: ["A", "",
    // 3] leaves 1 of 3 and is refused.
    if (list.empty() || (paths.is_array() && list.size() != paths.size())) {
      *error = "controls/" + name + " must be a path or a list of paths";
      return std::nullopt;
    }
    c.controls[name] = std::move(list);
  }
  // Runs once all controls are read, because the file may list them in any order.
  for (const auto& name : RequiredControls())
    if (!c.controls.count(name)) {
      *error = "controls/" + name + " is missing";
      return std::nullopt;
    }

  if (!Read(root, "premadeWeapons", c.premadeWeapons, error) ||
      !Read(root, "pickPremadeWeapon", c.pickPremadeWeapon, error) || !Read(root, "popups", c.popups, error))
    return std::nullopt;
  // A popup is a logical name, so a misspelt one is reported here instead of silently never being
  // found.
  for (const auto& name : c.popups)
    if (!c.controls.count(name)) {
      *error = "popups/" + name + " names no control";
      return std::nullopt;
    }
  const json& monster = Section(root, "monster");
  // The health bar path may be left out; SceneProbe then reads the HUD bar instead.
  if (!ReadString(monster, "layer", c.monsterLayer, error) || !Read(monster, "healthBar", c.monsterHealthBar, error) ||
      !Read(monster, "parkedBeyond", c.parkedBeyond, error))
    return std::nullopt;
  const json& enemies = Section(root, "enemies");
  if (!ReadString(enemies, "layer", c.enemyLayer, error) ||
      !Read(enemies, "searchRadius", c.enemySearchRadius, error))
    return std::nullopt;
  if (!Read(root, "shapes", c.shapes, error) || !Read(root, "weaponShape", c.weaponShape, error))
    return std::nullopt;
  // The default list is empty, so a file without the key is refused as well.
  if (c.shapes.empty()) {
    *error = "\"shapes\" must name at least one drawing";
    return std::nullopt;
  }

  const json& t = Section(root, "tactics");
  Tactics& k = c.tactics;
  // Read as plain number lists first; they are checked and turned into Vector2 further down.
  std::vector<std::vector<float>> anchors;
  if (!Read(t, "standRange", k.standRange, error) || !Read(t, "dodgeHealth", k.dodgeHealth, error) ||
      !Read(t, "resumeHealth", k.resumeHealth, error) || !Read(t, "dangerRadius", k.dangerRadius, error) ||
      !Read(t, "dodgeSeconds", k.dodgeSeconds, error) || !Read(t, "keepAway", k.keepAway, error) ||
      !Read(t, "backOffSeconds", k.backOffSeconds, error) || !Read(t, "attackWindow", k.attackWindow, error) || !Read(t, "homeRadius", k.homeRadius, error) ||
      !Read(t, "stuckSeconds", k.stuckSeconds, error) || !Read(t, "joystickRadiusPx", k.joystickRadiusPx, error) ||
      !Read(t, "invertControls", k.invertControls, error) || !Read(t, "joystickAnchors", anchors, error))
    return std::nullopt;
  if (auto kinds = t.find("kinds"); kinds != t.end() && kinds->is_object()) {
    for (const auto& [name, v] : kinds->items()) {
      // A fresh value for each kind, so fields one kind leaves out take the defaults and not the
      // previous kind's values.
      KindTactic kt;
      if (!v.is_object() || !Read(v, "keepAway", kt.keepAway, error) || !Read(v, "standAt", kt.standAt, error) ||
          !Read(v, "diagonal", kt.diagonal, error)) {
        // A failed Read has already written a more exact message, which is kept. An entry that is
        // no object reaches this point without one, provided the caller's string was empty at the
        // start.
        if (error->empty()) *error = "tactics/kinds/" + name + " must be an object";
        return std::nullopt;
      }
      k.kinds[name] = kt;
    }
  }
  if (!anchors.empty()) {
    // The file's anchors replace the built-in one instead of joining it; a missing or empty list
    // keeps it.
    k.joystickAnchors.clear();
    for (const auto& a : anchors) {
      // The size is tested first, so that a[0] and a[1] exist when they are compared. [0.5, 0.3]
      // passes, [90, 0.3] does not.
      if (a.size() != 2 || a[0] < 0.f || a[0] > 1.f || a[1] < 0.f || a[1] > 1.f) {
        *error = "tactics/joystickAnchors holds viewport points [x, y] in 0..1";
        return std::nullopt;
      }
      k.joystickAnchors.push_back({a[0], a[1]});
    }
  }
  // Tests the merged values: a file that sets only dodgeHealth to 0.8 is refused, because
  // resumeHealth keeps its default 0.75. Resuming below the dodge threshold would leave no gap
  // between the two states.
  if (k.standRange <= 0.f || k.joystickRadiusPx <= 0.f || k.resumeHealth < k.dodgeHealth) {
    *error = "tactics: standRange and joystickRadiusPx must be positive, resumeHealth at least dodgeHealth";
    return std::nullopt;
  }

  const json& p = Section(root, "pickups");
  // "pickups" is a top-level section of the file but is stored inside the tactics.
  PickupRules& r = k.pickups;
  if (!Read(p, "pickupLayer", r.pickupLayer, error) || !Read(p, "crateLayer", r.crateLayer, error) ||
      !Read(p, "safeRadius", r.safeRadius, error) || !Read(p, "reach", r.reach, error) ||
      !Read(p, "crateStand", r.crateStand, error) || !Read(p, "crateSafeRadius", r.crateSafeRadius, error) ||
      !Read(p, "minHealth", r.minHealth, error) || !Read(p, "powerupChild", r.powerupChild, error))
    return std::nullopt;

  const json& base = Section(root, "base");
  BaseConfig& b = c.base;
  // fightRadius and arriveRadius go into the nested tactics, the other fields into the base config
  // itself.
  if (!Read(base, "pileTag", b.pileTag, error) || !Read(base, "pileStock", b.pileStock, error) ||
      !Read(base, "plotTag", b.plotTag, error) || !Read(base, "plotCount", b.plotCount, error) ||
      !Read(base, "goalTag", b.goalTag, error) || !Read(base, "fightRadius", b.tactics.fightRadius, error) ||
      !Read(base, "arriveRadius", b.tactics.arriveRadius, error) || !Read(base, "towerTag", b.towerTag, error) ||
      !Read(base, "towerZone", b.towerZone, error) || !Read(base, "aimGain", b.aimGain, error) ||
      !Read(base, "leaveTowerSeconds", b.leaveTowerSeconds, error))
    return std::nullopt;

  const json& timing = Section(root, "timing");
  if (!Read(timing, "settleFrames", c.settleFrames, error) || !Read(timing, "strokeStepPx", c.strokeStepPx, error) ||
      !Read(timing, "midFightSeconds", c.midFightSeconds, error) ||
      !Read(timing, "retrySeconds", c.retrySeconds, error))
    return std::nullopt;
  if (!Read(root, "timeouts", c.timeouts, error)) return std::nullopt;
  // Zero and negative times are refused, so what Timeout returns after a successful Parse is
  // positive.
  for (const auto& [screen, seconds] : c.timeouts)
    if (!(seconds > 0.f)) {
      *error = "timeouts/" + screen + " must be positive";
      return std::nullopt;
    }
  return c;
}

std::optional<ScreenConfig> ScreenConfig::Load(const std::string& path, std::string* error) {
  return LoadConfigFile<ScreenConfig>(path, error, &Parse);
}

// An unknown name yields a shared empty list, for which FindByPaths returns null. The reference
// stays valid as long as the entry in `controls` does.
const std::vector<std::string>& ScreenConfig::Paths(const std::string& control) const {
  static const std::vector<std::string> none;
  auto it = controls.find(control);
  return it == controls.end() ? none : it->second;
}

float ScreenConfig::Timeout(const std::string& screen) const {
  auto it = timeouts.find(screen);
  return it == timeouts.end() ? 60.f : it->second;
}

}  // namespace autopilot
