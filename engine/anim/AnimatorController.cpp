/*
 * Turns controller JSON into an AnimatorController whose cross-references are list indices instead
 * of names. FromJson runs the section readers in dependency order, each appending to the same
 * controller and looking names up in what earlier ones added. Problems are raised through
 * ReadContext::Fail, with Enter marking the place in the document being read. ReadFile wraps this
 * for a content path; Load adds a per-runtime cache and turns a ContentError into a logged null,
 * while Validate lets the error reach its caller.
 */
#include "engine/anim/AnimatorController.h"

#include <cctype>
#include <charconv>
#include <map>
#include <nlohmann/json.hpp>

#include "engine/anim/AnimJson.h"
#include "engine/content/ContentLoader.h"
#include "engine/content/ReadContext.h"
#include "engine/content/Resources.h"
#include "engine/core/Debug.h"
#include "engine/core/Runtime.h"

namespace engine {

using Json = nlohmann::json;
using Mode = AnimatorCondition::Mode;

// Returns the position in `states`, the number transitions and `defaultState` store, or -1.
// ReadStates refuses duplicate names, so in a parsed controller the first match is the sole one.
int AnimatorController::FindState(std::string_view n) const {
  for (size_t i = 0; i < states.size(); ++i)
    if (states[i].name == n) return static_cast<int>(i);
  return -1;
}

int AnimatorController::FindParameter(std::string_view n) const {
  for (size_t i = 0; i < parameters.size(); ++i)
    if (parameters[i].name == n) return static_cast<int>(i);
  return -1;
}

namespace {

std::string Trim(std::string_view s) {
  // Narrows [a, b) from both ends; text of nothing but spaces ends with a == b and gives an empty
  // string. The unsigned char casts matter because std::isspace is undefined for negative char
  // values.
  size_t a = 0, b = s.size();
  while (a < b && std::isspace(static_cast<unsigned char>(s[a]))) ++a;
  while (b > a && std::isspace(static_cast<unsigned char>(s[b - 1]))) --b;
  return std::string(s.substr(a, b - a));
}

// "IsWalking", "!IsWalking", "Speed > 0.1", "Count == 2".
AnimatorCondition ParseCondition(const std::string& text, const AnimatorController& ac, ReadContext& c) {
  // Tries the comparison operators first and falls back to a bare or negated name. "Speed > 0.1"
  // splits into parameter "Speed", mode Greater and threshold 0.1; "!IsWalking" holds no operator
  // and becomes IfNot on "IsWalking".
  AnimatorCondition cond;
  static const std::pair<const char*, Mode> ops[] = {
      {"==", Mode::Equals}, {"!=", Mode::NotEqual}, {">", Mode::Greater}, {"<", Mode::Less}};
  std::string name;
  bool comparison = false;
  // Operators are tried in table order, and the first one found anywhere in the text decides the
  // split.
  for (auto [op, mode] : ops) {
    size_t at = text.find(op);
    if (at == std::string::npos) continue;
    name = Trim(std::string_view(text).substr(0, at));
    std::string number = Trim(std::string_view(text).substr(at + std::char_traits<char>::length(op)));
    const char* end = number.data() + number.size();
    auto [ptr, ec] = std::from_chars(number.data(), end, cond.threshold);
    // Requiring ptr == end rejects trailing text. It also catches ">=": "Speed >= 0.1" matches
    // ">", leaving "= 0.1", which is not a number.
    if (number.empty() || ec != std::errc() || ptr != end) c.Fail("\"" + text + "\": expected a number after " + op);
    cond.mode = mode;
    comparison = true;
    break;
  }
  if (!comparison) {
    name = Trim(text);
    cond.mode = Mode::If;
    if (!name.empty() && name[0] == '!') {
      cond.mode = Mode::IfNot;
      // Trimmed again so that "! IsWalking" works too.
      name = Trim(std::string_view(name).substr(1));
    }
  }
  cond.parameter = ac.FindParameter(name);
  if (cond.parameter < 0) c.Fail("unknown parameter \"" + name + "\"");
  // Relies on Fail not returning, since an unknown parameter would index with -1 here.
  auto type = ac.parameters[cond.parameter].type;
  bool ok = false;
  switch (cond.mode) {
    case Mode::If: ok = type == AnimatorParameterType::Bool || type == AnimatorParameterType::Trigger; break;
    // Triggers can be tested for being set but not for being unset.
    case Mode::IfNot: ok = type == AnimatorParameterType::Bool; break;
    case Mode::Greater:
    case Mode::Less: ok = type == AnimatorParameterType::Float || type == AnimatorParameterType::Int; break;
    case Mode::Equals:
    // Equality is for Int alone; a Float parameter has to use > or <.
    case Mode::NotEqual: ok = type == AnimatorParameterType::Int; break;
  }
  if (!ok) c.Fail("\"" + text + "\" does not suit the type of parameter \"" + name + "\"");
  return cond;
}

AnimatorParameterType ParameterType(const Json& j, ReadContext& c) {
  std::string t = anim_json::Text(j, c);
  if (t == "bool") return AnimatorParameterType::Bool;
  if (t == "trigger") return AnimatorParameterType::Trigger;
  if (t == "float") return AnimatorParameterType::Float;
  if (t == "int") return AnimatorParameterType::Int;
  c.Fail("expected \"bool\", \"trigger\", \"float\" or \"int\"");
}

int StateIndex(const Json& j, const AnimatorController& ac, ReadContext& c) {
  std::string n = anim_json::Text(j, c);
  int i = ac.FindState(n);
  if (i < 0) c.Fail("unknown state \"" + n + "\"");
  return i;
}

void ReadParameters(const Json& j, AnimatorController& ac, ReadContext& c) {
  auto s = c.Enter("parameters");
  if (!j.is_array()) c.Fail("expected a list");
  for (size_t i = 0; i < j.size(); ++i) {
    auto si = c.Enter(i);
    anim_json::Object(j[i], c, {"name", "type", "default"});
    AnimatorParameter p;
    {
      auto sn = c.Enter("name");
      p.name = anim_json::Text(anim_json::Required(j[i], "name", c), c);
      if (p.name.empty()) c.Fail("a parameter needs a name");
      // `p` is not in the list yet, so a hit here is an earlier entry with the same name.
      if (ac.FindParameter(p.name) >= 0) c.Fail("parameter \"" + p.name + "\" is declared twice");
    }
    {
      auto st = c.Enter("type");
      p.type = ParameterType(anim_json::Required(j[i], "type", c), c);
    }
    if (j[i].contains("default")) {
      auto sd = c.Enter("default");
      const Json& d = j[i]["default"];
      // The type must be read before the default, because it decides which JSON values are
      // accepted. Every kind ends up in one float: true is stored as 1, false as 0, and the whole
      // number 3 as 3.0.
      switch (p.type) {
        case AnimatorParameterType::Bool:
        case AnimatorParameterType::Trigger:
          if (!d.is_boolean()) c.Fail("expected true or false");
          p.defaultValue = d.get<bool>() ? 1.f : 0.f;
          break;
        case AnimatorParameterType::Int:
          if (!d.is_number_integer()) c.Fail("expected a whole number");
          p.defaultValue = static_cast<float>(d.get<int>());
          break;
        case AnimatorParameterType::Float: p.defaultValue = anim_json::Number(d, c); break;
      }
    }
    ac.parameters.push_back(std::move(p));
  }
}

using ClipMap = std::map<std::string, std::shared_ptr<const AnimationClip>>;

void ReadStates(const Json& j, const ClipMap& clips, AnimatorController& ac, ReadContext& c) {
  auto s = c.Enter("states");
  if (!j.is_array() || j.empty()) c.Fail("expected a list of at least one state");
  for (size_t i = 0; i < j.size(); ++i) {
    auto si = c.Enter(i);
    anim_json::Object(j[i], c, {"name", "clip", "speed", "speedParameter"});
    AnimatorState st;
    {
      auto sn = c.Enter("name");
      st.name = anim_json::Text(anim_json::Required(j[i], "name", c), c);
      // "Any" is reserved because ReadTransitions reads it in "from" as every state, so a state of
      // that name could not be told apart.
      if (st.name.empty() || st.name == "Any") c.Fail("a state needs a name other than \"Any\"");
      if (ac.FindState(st.name) >= 0) c.Fail("state \"" + st.name + "\" is declared twice");
    }
    // The clip is optional; a state without one keeps its default `clip`.
    if (j[i].contains("clip")) {
      auto sc = c.Enter("clip");
      std::string ref = anim_json::Text(j[i]["clip"], c);
      // Clips defined inside the controller win over content paths of the same name. States naming
      // the same inline clip share one object.
      if (auto it = clips.find(ref); it != clips.end()) {
        st.clip = it->second;
      } else {
        try {
          st.clip = AnimationClip::LoadOrThrow(ref);
        } catch (const ContentError& e) {
          // Raised again through the context so the message also tells which state asked for the
          // clip.
          c.Fail(std::string("clip \"") + ref + "\": " + e.what());
        }
      }
    }
    if (j[i].contains("speed")) {
      auto sp = c.Enter("speed");
      st.speed = anim_json::Number(j[i]["speed"], c);
    }
    if (j[i].contains("speedParameter")) {
      auto sp = c.Enter("speedParameter");
      std::string n = anim_json::Text(j[i]["speedParameter"], c);
      st.speedParameter = ac.FindParameter(n);
      // The -1 test has to come first, as it keeps the lookup from indexing out of range.
      if (st.speedParameter < 0 || ac.parameters[st.speedParameter].type != AnimatorParameterType::Float)
        c.Fail("\"" + n + "\" is not a float parameter");
    }
    // A state's index is its place in the file's list, so reordering states there renumbers them.
    ac.states.push_back(std::move(st));
  }
}

void ReadTransitions(const Json& j, AnimatorController& ac, ReadContext& c) {
  auto s = c.Enter("transitions");
  if (!j.is_array()) c.Fail("expected a list");
  for (size_t i = 0; i < j.size(); ++i) {
    auto si = c.Enter(i);
    const Json& t = j[i];
    anim_json::Object(t, c, {"from", "to", "when", "duration", "exitTime", "canTransitionToSelf"});
    AnimatorTransition tr;
    {
      auto sf = c.Enter("from");
      const Json& from = anim_json::Required(t, "from", c);
      // -1 stands for any state. FindState also uses -1 for "not found", but StateIndex fails on
      // that, so the two never mix.
      tr.from = from == "Any" ? -1 : StateIndex(from, ac, c);
    }
    {
      auto st = c.Enter("to");
      tr.to = StateIndex(anim_json::Required(t, "to", c), ac, c);
    }
    if (t.contains("when")) {
      auto sw = c.Enter("when");
      if (!t["when"].is_array()) c.Fail("expected a list of conditions");
      for (size_t k = 0; k < t["when"].size(); ++k) {
        auto sk = c.Enter(k);
        tr.conditions.push_back(ParseCondition(anim_json::Text(t["when"][k], c), ac, c));
      }
    }
    if (t.contains("duration")) {
      auto sd = c.Enter("duration");
      tr.duration = anim_json::Number(t["duration"], c);
      if (tr.duration < 0.f) c.Fail("duration must not be negative");
    }
    if (t.contains("exitTime")) {
      auto se = c.Enter("exitTime");
      tr.exitTime = anim_json::Number(t["exitTime"], c);
      if (tr.exitTime < 0.f) c.Fail("exitTime must not be negative");
    }
    if (t.contains("canTransitionToSelf")) {
      auto sc = c.Enter("canTransitionToSelf");
      if (!t["canTransitionToSelf"].is_boolean()) c.Fail("expected true or false");
      tr.canTransitionToSelf = t["canTransitionToSelf"].get<bool>();
    }
    // A given exitTime was already checked to be at least 0, so a negative one here means it was
    // left out. With no conditions either, nothing would say when to leave the state.
    if (tr.conditions.empty() && tr.exitTime < 0.f) c.Fail("a transition needs conditions or an exit time");
    ac.transitions.push_back(std::move(tr));
  }
}

// Keyed by the path as passed to Load, without ".json". Null entries stand for files that failed
// to load.
struct ControllerCache {
  std::map<std::string, std::shared_ptr<const AnimatorController>> controllers;
};

// Reads from disk on each call and throws ContentError for a path outside the content folder,
// which is checked before the file is opened.
std::shared_ptr<AnimatorController> ReadFile(const std::string& path) {
  const std::string rel = path + ".json";
  if (!Resources::IsSafeContentPath(rel)) throw ContentError(rel + ": not a path inside the content folder");
  Json j = ContentLoader::ParseFile(Resources::ContentRoot() + "/" + rel);
  ReadContext ctx(rel);
  // The name is the last path segment: in "animators/Stickman" the slash is at 9, so the name
  // starts at 10, "Stickman". With no slash, npos + 1 wraps to 0 and the whole path is kept.
  return AnimatorController::FromJson(j, ctx, path.substr(path.find_last_of('/') + 1));
}

}  // namespace

// The order of the sections is fixed: states look up parameters and inline clips, while the
// default state and transitions look up states. Only "states" is required.
std::shared_ptr<AnimatorController> AnimatorController::FromJson(const Json& j, ReadContext& c, std::string name) {
  anim_json::Object(j, c, {"parameters", "defaultState", "states", "clips", "transitions"});
  auto ac = std::make_shared<AnimatorController>();
  ac->name = std::move(name);
  if (j.contains("parameters")) ReadParameters(j["parameters"], *ac, c);
  ClipMap clips;
  if (j.contains("clips")) {
    auto s = c.Enter("clips");
    if (!j["clips"].is_object()) c.Fail("expected an object of named clips");
    for (auto it = j["clips"].begin(); it != j["clips"].end(); ++it) {
      auto sc = c.Enter(it.key());
      clips[it.key()] = AnimationClip::FromJson(it.value(), c, it.key());
    }
  }
  ReadStates(anim_json::Required(j, "states", c), clips, *ac, c);
  if (j.contains("defaultState")) {
    auto s = c.Enter("defaultState");
    ac->defaultState = StateIndex(j["defaultState"], *ac, c);
  }
  if (j.contains("transitions")) ReadTransitions(j["transitions"], *ac, c);
  return ac;
}

// Without a current Runtime there is no cache, so each call reads the file again. With one,
// callers share a single controller per path, and later edits to the file are not picked up
// through that cache.
std::shared_ptr<const AnimatorController> AnimatorController::Load(const std::string& path) {
  Runtime* rt = Runtime::Current();
  ControllerCache* cache = rt ? &rt->Statics<ControllerCache>() : nullptr;
  if (cache) {
    auto it = cache->controllers.find(path);
    // A null entry counts as a hit, so a failed path is not tried again.
    if (it != cache->controllers.end()) return it->second;
  }
  std::shared_ptr<const AnimatorController> ac;
  try {
    ac = ReadFile(path);
  } catch (const ContentError& e) {
    Debug::LogError(e.what());
  }
  if (cache) cache->controllers[path] = ac;  // a broken file is reported once
  return ac;
}

// Parses and discards the result, leaving the cache untouched, so it always checks the file as it
// is on disk now.
void AnimatorController::Validate(const std::string& path) { ReadFile(path); }

}  // namespace engine
