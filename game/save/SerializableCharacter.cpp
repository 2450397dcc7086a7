/*
 * Turns a character record into compact JSON text and back. On the way out, ToJson calls the
 * overloaded Write functions, which build a Json tree from the leaves up. On the way in, FromJson
 * checks the text's size, parses it and hands the tree to a Reader, which walks down it by member
 * name and passes along the path reached so far. A failed check throws Refused, which FromJson
 * turns into an empty result and a message, so no half-filled record gets out. The size limits
 * apply to reading; Write does not check them.
 */
#include "game/save/SerializableCharacter.h"

#include <cmath>
#include <cstdint>
#include <nlohmann/json.hpp>
#include <stdexcept>

using engine::Vector3;

namespace {

// Member order kept and floats stored as floats, so the text shows 0.1 rather than 0.10000000149011612.
using Json = nlohmann::basic_json<nlohmann::ordered_map, std::vector, std::string, bool, std::int64_t,
                                  std::uint64_t, float>;

// ---------------------------------------------------------------- writing

Json Write(const Vector3& v) { return Json{{"x", v.x}, {"y", v.y}, {"z", v.z}}; }

// The quoted names are the file format. Reader looks members up by the same strings, so changing a
// required name on one side alone makes reading refuse it as missing.
Json Write(const SerializableTransform& t) {
  return Json{{"transformPosition", Write(t.transformPosition)},
              {"transformRotation", Write(t.transformRotation)},
              {"transformScale", Write(t.transformScale)}};
}

Json Write(const SerializableBoxCollider& b) { return Json{{"center", Write(b.center)}, {"size", Write(b.size)}}; }

Json Write(const SerializableTubeShape& s) {
  // Starting from Json::array() makes a tube without points come out as [] rather than null, which
  // Reader would refuse as not an array.
  Json points = Json::array();
  for (const Vector3& p : s.points) points.push_back(Write(p));
  return Json{{"points", std::move(points)}, {"radius", s.radius}};
}

Json Write(const SerializableMeshRenderer& r) { return Json{{"materialName", r.materialName}}; }

Json Write(const SerializableBodyPart& p) {
  return Json{{"parentName", p.parentName},
              {"selfName", p.selfName},
              {"serializableTransform", Write(p.serializableTransform)},
              {"serializableTubeShape", Write(p.serializableTubeShape)},
              {"serializableMeshRenderer", Write(p.serializableMeshRenderer)}};
}

Json Write(const SerializableWeaponPart& p) {
  return Json{{"serializableTransform", Write(p.serializableTransform)},
              {"serializableTubeShape", Write(p.serializableTubeShape)},
              {"serializableMeshRenderer", Write(p.serializableMeshRenderer)}};
}

// Writes the members in full even when hasWeapon is false, although Reader stops after hasWeapon
// in that case.
Json Write(const SerializableWeapon& w) {
  Json parts = Json::array();
  for (const SerializableWeaponPart& p : w.weaponParts) parts.push_back(Write(p));
  return Json{{"hasWeapon", w.hasWeapon},
              {"parentName", w.parentName},
              {"selfName", w.selfName},
              {"serializableTransform", Write(w.serializableTransform)},
              {"current3DWeaponIsParent", w.current3DWeaponIsParent},
              {"current3DWeapon", w.current3DWeapon},
              {"current3DWeaponTransform", Write(w.current3DWeaponTransform)},
              {"weaponParts", std::move(parts)}};
}

// ---------------------------------------------------------------- reading

struct Refused : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// Reads members by name with their types checked; the path in a refusal names the member.
class Reader {
 public:
  explicit Reader(const SavedMonsterLimits& limits) : limits_(limits) {}

  SerializableCharacter Character(const Json& j) {
    // The empty path stands for the root: a fault here reads "the text: not an object", and the
    // members below get paths without a leading slash.
    Object(j, "");
    SerializableCharacter c;
    c.serializableTransform = Transform(Member(j, "", "serializableTransform"), "serializableTransform");
    c.serializableBoxCollider = Box(Member(j, "", "serializableBoxCollider"), "serializableBoxCollider");
    c.characterMovementCollider = Box(Member(j, "", "characterMovementCollider"), "characterMovementCollider");
    const Json& parts = Array(Member(j, "", "serializableBodyParts"), "serializableBodyParts");
    // The count is checked before any part is built. With the default limit, 256 parts pass and
    // 257 are refused.
    if (parts.size() > limits_.maxBodyParts)
      throw Refused("serializableBodyParts: " + std::to_string(parts.size()) + " parts, at most " +
                    std::to_string(limits_.maxBodyParts));
    for (size_t i = 0; i < parts.size(); ++i) c.serializableBodyParts.push_back(BodyPart(parts[i], Index("serializableBodyParts", i)));
    c.serializableWeapon = Weapon(Member(j, "", "serializableWeapon"), "serializableWeapon");
    return c;
  }

 private:
  // Held by reference, so the limits must outlive the Reader. FromJson creates and uses its Reader
  // within one expression.
  const SavedMonsterLimits& limits_;
  // Points of the tubes read so far, body and weapon together. It is not reset, so each text needs
  // a fresh Reader.
  size_t totalPoints_ = 0;

  // Path and Index build the address shown in a refusal, such as
  // "serializableBodyParts/2/serializableTubeShape/points/5/x"; list positions count from 0.
  static std::string Path(const std::string& at, const char* name) { return at.empty() ? name : at + "/" + name; }
  static std::string Index(const std::string& at, size_t i) { return at + "/" + std::to_string(i); }

  static const Json& Object(const Json& j, const std::string& at) {
    if (!j.is_object()) throw Refused((at.empty() ? "the text" : at) + ": not an object");
    return j;
  }
  static const Json& Array(const Json& j, const std::string& at) {
    if (!j.is_array()) throw Refused(at + ": not an array");
    return j;
  }
  // Callers check with Object first, because find on a value that is no object also comes back
  // empty and would be reported as a missing member. The returned reference points into the parsed
  // tree and lives as long as that tree. A member present as null passes here and fails the type
  // check that follows.
  static const Json& Member(const Json& j, const std::string& at, const char* name) {
    auto it = j.find(name);
    if (it == j.end()) throw Refused(Path(at, name) + ": missing");
    return *it;
  }

  // Whole numbers are accepted as well as fractions. The limit holds in both directions and
  // includes its ends: by default -10000 passes and 10001 is refused.
  float Number(const Json& j, const std::string& at) const {
    if (!j.is_number()) throw Refused(at + ": not a number");
    const float v = j.get<float>();
    if (!std::isfinite(v) || std::fabs(v) > limits_.maxCoordinate) throw Refused(at + ": out of range");
    return v;
  }
  static bool Bool(const Json& j, const std::string& at) {
    if (!j.is_boolean()) throw Refused(at + ": not true or false");
    return j.get<bool>();
  }
  static std::string Text(const Json& j, const std::string& at) {
    if (!j.is_string()) throw Refused(at + ": not a text");
    return j.get<std::string>();
  }

  Vector3 Vec(const Json& j, const std::string& at) const {
    Object(j, at);
    return Vector3(Number(Member(j, at, "x"), Path(at, "x")), Number(Member(j, at, "y"), Path(at, "y")),
                   Number(Member(j, at, "z"), Path(at, "z")));
  }

  SerializableTransform Transform(const Json& j, const std::string& at) const {
    Object(j, at);
    // Braced values are evaluated left to right, so position is checked before rotation and scale.
    // They fill the struct by position, so their order must match its declaration.
    return {Vec(Member(j, at, "transformPosition"), Path(at, "transformPosition")),
            Vec(Member(j, at, "transformRotation"), Path(at, "transformRotation")),
            Vec(Member(j, at, "transformScale"), Path(at, "transformScale"))};
  }

  SerializableBoxCollider Box(const Json& j, const std::string& at) const {
    Object(j, at);
    return {Vec(Member(j, at, "center"), Path(at, "center")), Vec(Member(j, at, "size"), Path(at, "size"))};
  }

  // Not const like Vec and Box, because it adds to the running total of points. Both limits are
  // tested before memory is reserved for the points. An empty list is accepted.
  SerializableTubeShape Tube(const Json& j, const std::string& at) {
    Object(j, at);
    const std::string pointsAt = Path(at, "points");
    const Json& points = Array(Member(j, at, "points"), pointsAt);
    if (points.size() > limits_.maxPointsPerTube)
      throw Refused(pointsAt + ": " + std::to_string(points.size()) + " points, at most " +
                    std::to_string(limits_.maxPointsPerTube));
    // The total stops many tubes that are each within their own limit. By default 48 tubes of 4096
    // points make 196608 and pass; a 49th brings the sum to 200704, above 200000, and is refused.
    totalPoints_ += points.size();
    if (totalPoints_ > limits_.maxTotalPoints)
      throw Refused(pointsAt + ": more than " + std::to_string(limits_.maxTotalPoints) + " points in all");
    SerializableTubeShape s;
    s.points.reserve(points.size());
    for (size_t i = 0; i < points.size(); ++i) s.points.push_back(Vec(points[i], Index(pointsAt, i)));
    s.radius = Number(Member(j, at, "radius"), Path(at, "radius"));
    // Number has already bounded the size in both directions, so this leaves a radius from 0 to
    // maxCoordinate.
    if (s.radius < 0.f) throw Refused(Path(at, "radius") + ": negative");
    return s;
  }

  // Checks just that the name is a string. Whether it is a usable list position is left to whoever
  // resolves it.
  static SerializableMeshRenderer Renderer(const Json& j, const std::string& at) {
    Object(j, at);
    return {Text(Member(j, at, "materialName"), Path(at, "materialName"))};
  }

  SerializableBodyPart BodyPart(const Json& j, const std::string& at) {
    Object(j, at);
    SerializableBodyPart p;
    p.parentName = Text(Member(j, at, "parentName"), Path(at, "parentName"));
    p.selfName = Text(Member(j, at, "selfName"), Path(at, "selfName"));
    p.serializableTransform = Transform(Member(j, at, "serializableTransform"), Path(at, "serializableTransform"));
    p.serializableTubeShape = Tube(Member(j, at, "serializableTubeShape"), Path(at, "serializableTubeShape"));
    p.serializableMeshRenderer =
        Renderer(Member(j, at, "serializableMeshRenderer"), Path(at, "serializableMeshRenderer"));
    return p;
  }

  SerializableWeaponPart WeaponPart(const Json& j, const std::string& at) {
    Object(j, at);
    SerializableWeaponPart p;
    p.serializableTransform = Transform(Member(j, at, "serializableTransform"), Path(at, "serializableTransform"));
    p.serializableTubeShape = Tube(Member(j, at, "serializableTubeShape"), Path(at, "serializableTubeShape"));
    p.serializableMeshRenderer =
        Renderer(Member(j, at, "serializableMeshRenderer"), Path(at, "serializableMeshRenderer"));
    return p;
  }

  SerializableWeapon Weapon(const Json& j, const std::string& at) {
    Object(j, at);
    SerializableWeapon w;
    w.hasWeapon = Bool(Member(j, at, "hasWeapon"), Path(at, "hasWeapon"));
    // Without a weapon the other members are not read: a writer may leave them empty.
    if (!w.hasWeapon) return w;
    w.parentName = Text(Member(j, at, "parentName"), Path(at, "parentName"));
    // The one member that may be absent when there is a weapon; the name then stays empty. If
    // present, it must still be a string.
    if (auto it = j.find("selfName"); it != j.end()) w.selfName = Text(*it, Path(at, "selfName"));
    w.serializableTransform = Transform(Member(j, at, "serializableTransform"), Path(at, "serializableTransform"));
    w.current3DWeaponIsParent = Bool(Member(j, at, "current3DWeaponIsParent"), Path(at, "current3DWeaponIsParent"));
    w.current3DWeapon = Text(Member(j, at, "current3DWeapon"), Path(at, "current3DWeapon"));
    w.current3DWeaponTransform =
        Transform(Member(j, at, "current3DWeaponTransform"), Path(at, "current3DWeaponTransform"));
    const std::string partsAt = Path(at, "weaponParts");
    const Json& parts = Array(Member(j, at, "weaponParts"), partsAt);
    if (parts.size() > limits_.maxWeaponParts)
      throw Refused(partsAt + ": " + std::to_string(parts.size()) + " parts, at most " +
                    std::to_string(limits_.maxWeaponParts));
    // These tubes draw on the same point total as the body parts, which Character reads before the
    // weapon.
    for (size_t i = 0; i < parts.size(); ++i) w.weaponParts.push_back(WeaponPart(parts[i], Index(partsAt, i)));
    return w;
  }
};

}  // namespace

std::string ToJson(const SerializableCharacter& c) {
  Json parts = Json::array();
  for (const SerializableBodyPart& p : c.serializableBodyParts) parts.push_back(Write(p));
  const Json root{{"serializableTransform", Write(c.serializableTransform)},
                  {"serializableBoxCollider", Write(c.serializableBoxCollider)},
                  {"characterMovementCollider", Write(c.characterMovementCollider)},
                  {"serializableBodyParts", std::move(parts)},
                  {"serializableWeapon", Write(c.serializableWeapon)}};
  // Without an indent argument, dump puts everything on one line with no white space between
  // members.
  return root.dump();
}

std::optional<SerializableCharacter> FromJson(const std::string& text, const SavedMonsterLimits& limits,
                                              std::string* error) {
  // Shared exit for each refusal. The caller may pass a null error to ignore the reason; on
  // success *error is left untouched, so the returned optional is what tells the outcome.
  auto refuse = [&](const std::string& why) -> std::optional<SerializableCharacter> {
    if (error) *error = why;
    return std::nullopt;
  };
  if (text.empty()) return refuse("the text is empty");
  // Tested before parsing, so an oversized text never becomes a tree. The default allows 2097152
  // bytes (2 << 20), that size included.
  if (text.size() > limits.maxTextBytes)
    return refuse(std::to_string(text.size()) + " bytes, at most " + std::to_string(limits.maxTextBytes));
  // The last argument turns parse exceptions off; broken input gives a discarded value instead,
  // which the next line tests.
  const Json j = Json::parse(text, nullptr, false);
  if (j.is_discarded()) return refuse("not JSON (truncated or broken)");
  // Catches refusals by the Reader alone; other exceptions, such as running out of memory, go on
  // to the caller.
  try {
    return Reader(limits).Character(j);
  } catch (const Refused& r) {
    return refuse(r.what());
  }
}
