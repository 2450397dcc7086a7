/*
 * Turns clip JSON into an AnimationClip and answers what value a track has at a given time. Load
 * wraps LoadOrThrow, which looks in a cache held by the current runtime, then parses the file and
 * hands it to FromJson. FromJson checks every value as it reads and reports a bad one through the
 * ReadContext, whose Enter scopes build the JSON path for the message. Later code leans on what is
 * enforced here: no track without keys, key times that never decrease, and events sorted by time
 * within the clip.
 */
#include "engine/anim/AnimationClip.h"

#include <algorithm>
#include <map>
#include <nlohmann/json.hpp>

#include "engine/anim/AnimJson.h"
#include "engine/content/ContentLoader.h"
#include "engine/content/ReadContext.h"
#include "engine/content/Resources.h"
#include "engine/core/Debug.h"
#include "engine/core/Runtime.h"
#include "engine/math/Mathf.h"

namespace engine {

using Json = nlohmann::json;

// Needs at least one key, which ReadKeys guarantees. Times outside the keys hold the first or last
// value, so the search below always has a key on both sides.
Vector3 BoneTrack::Evaluate(float time) const {
  if (keys.size() == 1 || time <= keys.front().time) return keys.front().value;
  if (time >= keys.back().time) return keys.back().value;
  // Finds the first key strictly later than time. Where two keys share a time, the search passes
  // both, so the later one becomes lo and the value jumps there instead of blending.
  auto hi = std::upper_bound(keys.begin(), keys.end(), time, [](float t, const BoneKey& k) { return t < k.time; });
  auto lo = hi - 1;
  float span = hi->time - lo->time;
  float u = span > 0.f ? (time - lo->time) / span : 1.f;
  // Eases in and out with zero slope at both keys. With keys at 0 and 0.4 and time 0.1, u goes
  // from 0.25 to about 0.156.
  if (smooth) u = u * u * (3.f - 2.f * u);
  return Vector3::LerpUnclamped(lo->value, hi->value, u);
}

namespace {

std::vector<BoneKey> ReadKeys(const Json& j, ReadContext& c) {
  if (!j.is_array() || j.empty()) c.Fail("expected a list of [time, [x, y, z]] keys");
  std::vector<BoneKey> keys;
  for (size_t i = 0; i < j.size(); ++i) {
    auto s = c.Enter(i);
    const Json& k = j[i];
    if (!k.is_array() || k.size() != 2) c.Fail("expected [time, [x, y, z]]");
    BoneKey key;
    key.time = anim_json::Number(k[0], c);
    key.value = anim_json::Vec3(k[1], c);
    // Equal times are allowed, since they make a sudden jump. A decreasing time would break the
    // binary search in Evaluate.
    if (!keys.empty() && key.time < keys.back().time) c.Fail("key times must not decrease");
    keys.push_back(key);
  }
  return keys;
}

// Reads one event with at most one argument. The time is only checked to be a number here;
// FromJson checks it against the clip's length.
AnimationEvent ReadEvent(const Json& j, ReadContext& c) {
  anim_json::Object(j, c, {"time", "function", "bool", "int", "float", "string"});
  AnimationEvent e;
  e.time = anim_json::Number(anim_json::Required(j, "time", c), c);
  const Json& f = anim_json::Required(j, "function", c);
  if (!f.is_string() || f.get<std::string>().empty()) {
    auto s = c.Enter("function");
    c.Fail("expected a method name");
  }
  e.function = f.get<std::string>();
  int args = 0;
  if (j.contains("bool")) {
    auto s = c.Enter("bool");
    if (!j["bool"].is_boolean()) c.Fail("expected true or false");
    e.arg.b = j["bool"].get<bool>();
    ++args;
  }
  if (j.contains("int")) {
    auto s = c.Enter("int");
    if (!j["int"].is_number_integer()) c.Fail("expected a whole number");
    e.arg.i = j["int"].get<int>();
    // The whole number is stored as a float too, so a receiver that reads the float gets the same
    // value.
    e.arg.f = static_cast<float>(e.arg.i);
    ++args;
  }
  if (j.contains("float")) {
    auto s = c.Enter("float");
    e.arg.f = anim_json::Number(j["float"], c);
    ++args;
  }
  if (j.contains("string")) {
    auto s = c.Enter("string");
    if (!j["string"].is_string()) c.Fail("expected a text");
    e.arg.s = j["string"].get<std::string>();
    ++args;
  }
  if (args > 1) c.Fail("an event takes at most one argument");
  // Without an argument the event is still valid, and the animator then passes an empty MethodArg.
  e.hasArg = args == 1;
  return e;
}

}  // namespace

// The length is read first because the event times are checked against it. Unknown fields are
// refused, so a misspelt key fails instead of being ignored.
std::shared_ptr<AnimationClip> AnimationClip::FromJson(const Json& j, ReadContext& c, std::string name) {
  anim_json::Object(j, c, {"length", "loop", "tracks", "events"});
  auto clip = std::make_shared<AnimationClip>();
  clip->name = std::move(name);
  {
    auto s = c.Enter("length");
    clip->length = anim_json::Number(anim_json::Required(j, "length", c), c);
    if (clip->length < 0.f) c.Fail("length must not be negative");
  }
  if (j.contains("loop")) {
    auto s = c.Enter("loop");
    if (!j["loop"].is_boolean()) c.Fail("expected true or false");
    clip->loop = j["loop"].get<bool>();
  }
  if (j.contains("tracks")) {
    auto s = c.Enter("tracks");
    if (!j["tracks"].is_array()) c.Fail("expected a list");
    for (size_t i = 0; i < j["tracks"].size(); ++i) {
      auto si = c.Enter(i);
      const Json& t = j["tracks"][i];
      anim_json::Object(t, c, {"bone", "position", "rotation", "scale", "interpolation", "relative"});
      // Stays empty when no bone is given, which means the animator's own object.
      std::string bone;
      if (t.contains("bone")) {
        auto sb = c.Enter("bone");
        if (!t["bone"].is_string()) c.Fail("expected a bone path");
        bone = t["bone"].get<std::string>();
      }
      bool smooth = true;
      if (t.contains("interpolation")) {
        auto sm = c.Enter("interpolation");
        const Json& m = t["interpolation"];
        if (m == "linear") smooth = false;
        else if (m != "smooth") c.Fail("expected \"smooth\" or \"linear\"");
      }
      bool relative = false;
      if (t.contains("relative")) {
        auto sr = c.Enter("relative");
        if (!t["relative"].is_boolean()) c.Fail("expected true or false");
        relative = t["relative"].get<bool>();
      }
      int found = 0;
      for (auto [key, prop] : {std::pair{"position", BoneProperty::Position},
                               std::pair{"rotation", BoneProperty::Rotation}, std::pair{"scale", BoneProperty::Scale}}) {
        if (!t.contains(key)) continue;
        auto sk = c.Enter(key);
        // One JSON track may animate several properties. Each becomes its own BoneTrack with the
        // same bone, interpolation and relative setting, so an entry with position and rotation
        // adds two.
        clip->tracks.push_back({bone, prop, smooth, relative, ReadKeys(t[key], c)});
        ++found;
      }
      if (!found) c.Fail("a track needs \"position\", \"rotation\" or \"scale\" keys");
    }
  }
  if (j.contains("events")) {
    auto s = c.Enter("events");
    if (!j["events"].is_array()) c.Fail("expected a list");
    for (size_t i = 0; i < j["events"].size(); ++i) {
      auto si = c.Enter(i);
      AnimationEvent e = ReadEvent(j["events"][i], c);
      if (e.time < 0.f || e.time > clip->length) c.Fail("event time must lie within the clip");
      clip->events.push_back(std::move(e));
    }
    // The stable sort keeps events with the same time in file order, which is also the order they
    // fire in.
    std::stable_sort(clip->events.begin(), clip->events.end(),
                     [](const AnimationEvent& a, const AnimationEvent& b) { return a.time < b.time; });
  }
  return clip;
}

namespace {
struct ClipCache {
  std::map<std::string, std::shared_ptr<const AnimationClip>> clips;
};
}  // namespace

// The cache key is the path without ".json". Without a current runtime nothing is cached and the
// file is parsed on each call.
std::shared_ptr<const AnimationClip> AnimationClip::LoadOrThrow(const std::string& path) {
  Runtime* rt = Runtime::Current();
  ClipCache* cache = rt ? &rt->Statics<ClipCache>() : nullptr;
  if (cache) {
    auto it = cache->clips.find(path);
    if (it != cache->clips.end()) return it->second;
  }
  const std::string rel = path + ".json";
  if (!Resources::IsSafeContentPath(rel)) throw ContentError(rel + ": not a path inside the content folder");
  Json j = ContentLoader::ParseFile(Resources::ContentRoot() + "/" + rel);
  ReadContext ctx(rel);
  // The clip is named after the last part of the path. Without a slash, find_last_of gives npos,
  // and adding 1 wraps to 0, so the whole path is used.
  std::shared_ptr<const AnimationClip> clip = FromJson(j, ctx, path.substr(path.find_last_of('/') + 1));
  // Reached only after a successful read, so a broken file is not remembered and the next call
  // tries it again.
  if (cache) cache->clips[path] = clip;
  return clip;
}

// Only ContentError becomes a logged error and a null result; other exceptions pass through.
std::shared_ptr<const AnimationClip> AnimationClip::Load(const std::string& path) {
  try {
    return LoadOrThrow(path);
  } catch (const ContentError& e) {
    Debug::LogError(e.what());
    return nullptr;
  }
}

}  // namespace engine
