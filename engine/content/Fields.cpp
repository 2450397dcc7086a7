/*
 * Reads the field types that need more than a plain conversion: numbers, colours, bounds, curves
 * and event bindings. Number and Numbers check range and count for the others and report faults
 * through the ReadContext, whose Fail is not expected to return. Bindings are read in two stages:
 * their values at once, their method and argument type in a deferred step, when the target
 * reference can be followed. CopyBindings serves cloning, where references must be mapped to the
 * copies.
 */
#include "engine/content/Fields.h"

#include <cmath>
#include <limits>

namespace engine {

namespace content_detail {

float Number(const Json& j, ReadContext& c) {
  if (!j.is_number()) c.Fail("expected a number");
  // Read as a double so the range can be tested before narrowing: 1e39 is a fine double but beyond
  // the largest float, about 3.4e38.
  const double d = j.get<double>();
  if (!std::isfinite(d) || std::fabs(d) > std::numeric_limits<float>::max())
    c.Fail("a number within the range of a float expected, not " + j.dump());
  return static_cast<float>(d);
}

// Both limits are inclusive; equal ones ask for an exact length and get a simpler message.
std::vector<float> Numbers(const Json& j, ReadContext& c, size_t minCount, size_t maxCount) {
  if (!j.is_array() || j.size() < minCount || j.size() > maxCount)
    c.Fail(minCount == maxCount ? "expected a list of " + std::to_string(minCount) + " numbers"
                                : "expected a list of " + std::to_string(minCount) + " to " +
                                      std::to_string(maxCount) + " numbers");
  std::vector<float> out;
  for (size_t i = 0; i < j.size(); ++i) {
    auto s = c.Enter(i);
    out.push_back(Number(j[i], c));
  }
  return out;
}

// Brings the spellings of an engine type to one name: "::engine::Foo" loses "::", then "engine::",
// and becomes "Foo". Other namespaces stay in the name.
std::string TypeName(const char* written) {
  std::string n = written;
  if (n.rfind("::", 0) == 0) n = n.substr(2);
  if (n.rfind("engine::", 0) == 0) n = n.substr(8);
  return n;
}

// Returns a value so that a static variable's initialiser can do the registering.
bool RegisterType(const ComponentType* t) {
  TypeRegistry::Get().Add(t);
  return true;
}

namespace {
const char* ArgName(MethodInfo::Arg a) {
  switch (a) {
    case MethodInfo::Arg::Bool: return "true or false";
    case MethodInfo::Arg::Int: return "a whole number";
    case MethodInfo::Arg::Float: return "a number";
    case MethodInfo::Arg::String: return "a text";
    case MethodInfo::Arg::Object: return "a reference";
    default: return "nothing";
  }
}
// Numbers serve int and float methods (an int one only within the int range).
bool ArgFits(MethodInfo::Arg given, MethodInfo::Arg wanted, bool fitsInt) {
  // `given` is Float for whatever number the JSON holds, so an int method has to accept it as
  // well.
  if (given == MethodInfo::Arg::Float) return wanted == MethodInfo::Arg::Float || (wanted == MethodInfo::Arg::Int && fitsInt);
  return given == wanted;
}
}  // namespace

void ReadBindings(const Json& j, std::vector<EventBinding>& out, ReadContext& c) {
  if (!j.is_array()) c.Fail("expected a list of bindings");
  out.clear();
  // Sized once before the loop: the deferred checks keep pointers to the elements, and growing the
  // list would move them. For the same reason `out` must not be resized or destroyed until the
  // deferred work has run.
  out.resize(j.size());
  for (size_t i = 0; i < j.size(); ++i) {
    auto s = c.Enter(i);
    const Json& b = j[i];
    if (!b.is_object() || !b.contains("target") || !b.contains("method"))
      c.Fail("a binding needs \"target\" and \"method\"");
    EventBinding* slot = &out[i];
    MethodInfo::Arg given = MethodInfo::Arg::None;
    bool fitsInt = true;
    // Keys come in no useful order, so "arg" may be read before "method". It is stored by its JSON
    // type and compared with the method's only later.
    for (auto it = b.begin(); it != b.end(); ++it) {
      auto sk = c.Enter(it.key());
      const std::string& k = it.key();
      if (k == "target") {
        ReadValue(it.value(), slot->target, c);
      } else if (k == "component") {
        ReadValue(it.value(), slot->component, c);
      } else if (k == "method") {
        ReadValue(it.value(), slot->method, c);
      } else if (k == "arg") {
        slot->hasArg = true;
        const Json& a = it.value();
        if (a.is_boolean()) {
          slot->arg.b = a.get<bool>();
          given = MethodInfo::Arg::Bool;
        } else if (a.is_number()) {
          // Both the float and the int are filled, as it is not yet known which the method takes.
          // For 1e30 the int is the largest one and `fitsInt` is false, so a float method accepts
          // the value and an int method is refused.
          slot->arg.f = Number(a, c);
          // Saturated: a float beyond the int range has no int value (1e30 would be undefined).
          const double d = a.get<double>();
          fitsInt = d >= std::numeric_limits<int>::min() && d <= std::numeric_limits<int>::max();
          slot->arg.i = fitsInt ? static_cast<int>(d) : (d < 0 ? std::numeric_limits<int>::min() : std::numeric_limits<int>::max());
          given = MethodInfo::Arg::Float;
        } else if (a.is_string() && a.get<std::string>().rfind('@', 0) == 0) {
          ReadValue(a, slot->arg.object, c);
          given = MethodInfo::Arg::Object;
        } else if (a.is_string()) {
          slot->arg.s = a.get<std::string>();
          given = MethodInfo::Arg::String;
        } else {
          c.Fail("an argument is a bool, a number, a text or a reference");
        }
      } else {
        c.Fail("unknown binding key \"" + k + "\"");
      }
    }
    // Checked once the target exists: the method must be there.
    c.Defer([slot, &c, given, fitsInt] {
      const MethodInfo* m = nullptr;
      if (!slot->FindReceiver(&m))
        c.Fail("no method \"" + slot->method + "\"" +
               (slot->component.empty() ? std::string() : " of " + slot->component) + " on the target");
      // The argument must be what the method takes: a number for a bool method would call it with false.
      if (m && slot->hasArg && m->arg != MethodInfo::Arg::None && !ArgFits(given, m->arg, fitsInt))
        c.Fail("the method \"" + slot->method + "\" takes " + ArgName(m->arg) + ", not " + ArgName(given));
    });
  }
}

// The plain assignment copies names and simple arguments but leaves both references pointing into
// the source; the loop then passes those through the remap table.
void CopyBindings(std::vector<EventBinding>& d, const std::vector<EventBinding>& s, const RemapTable& r) {
  d = s;
  for (size_t i = 0; i < s.size(); ++i) {
    CopyValue(d[i].target, s[i].target, r);
    CopyValue(d[i].arg.object, s[i].arg.object, r);
  }
}

}  // namespace content_detail

void FieldTraits<Color>::Read(const Json& j, Color& v, ReadContext& c) {
  if (j.is_string()) {
    const std::string s = j.get<std::string>();
    if (!Color::FromHex(s.c_str(), v))
      c.Fail("expected a colour \"#RRGGBB\" or \"#RRGGBBAA\", not \"" + s + "\"");
    return;
  }
  auto n = content_detail::Numbers(j, c, 3, 4);
  // Alpha is opaque when only three numbers are given.
  v = Color(n[0], n[1], n[2], n.size() == 4 ? n[3] : 1.f);
}

void FieldTraits<Bounds>::Read(const Json& j, Bounds& v, ReadContext& c) {
  if (!j.is_object() || !j.contains("center") || !j.contains("size")) c.Fail("expected {\"center\", \"size\"}");
  Vector3 center, size;
  {
    auto s = c.Enter("center");
    ReadValue(j["center"], center, c);
  }
  {
    auto s = c.Enter("size");
    ReadValue(j["size"], size, c);
  }
  v = Bounds(center, size);
}

// Given tangents count only if every key has them. A single key of two numbers sends the whole
// curve through AddKey, with time and value alone.
void FieldTraits<AnimationCurve>::Read(const Json& j, AnimationCurve& v, ReadContext& c) {
  if (!j.is_array()) c.Fail("expected a list of keys [time, value(, inTangent, outTangent)]");
  v = AnimationCurve();
  bool explicitTangents = true;
  std::vector<Keyframe> keys;
  for (size_t i = 0; i < j.size(); ++i) {
    auto s = c.Enter(i);
    auto n = content_detail::Numbers(j[i], c, 2, 4);
    // The length check above lets 2 to 4 through, but one tangent without the other is no valid
    // key.
    if (n.size() == 3) c.Fail("a key has 2 or 4 numbers");
    if (n.size() == 2) explicitTangents = false;
    Keyframe k;
    k.time = n[0];
    k.value = n[1];
    if (n.size() == 4) {
      k.inTangent = n[2];
      k.outTangent = n[3];
    }
    keys.push_back(k);
  }
  if (explicitTangents) {
    v = AnimationCurve(std::move(keys));
  } else {
    for (auto& k : keys) v.AddKey(k.time, k.value);
  }
}

}  // namespace engine
