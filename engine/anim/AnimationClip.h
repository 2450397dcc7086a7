// A procedural animation clip: keyframed local position, rotation (euler degrees) and scale of named bones
// below the animator, plus timed events that call a registered method on the animator's object.
//
// Clip JSON (content/animators/clips/<Name>.json, or inline in a controller's "clips"):
//   {
//     "length": 0.8,                    seconds (> 0; 0 gives a still pose)
//     "loop": true,                     wrap around (default false: hold the last pose)
//     "tracks": [
//       {"bone": "Body/ArmR",           path below the animator's object ("" = the object itself)
//        "rotation": [[0, [0, 0, -20]], [0.4, [0, 0, 20]], [0.8, [0, 0, -20]]],
//        "position": [[0, [0, 1, 0]], [0.4, [0, 1.05, 0]]],
//        "scale":    [[0, [1, 1, 1]]],
//        "interpolation": "smooth",     "smooth" (ease in and out between keys, default) or "linear"
//        "relative": true}              values are offsets from the bone's rest pose (position added, rotation
//                                       turned after the rest rotation, scale multiplied); default false
//                                       (absolute local values). Relative clips fit rigs of any proportions.
//     ],
//     "events": [{"time": 0.35, "function": "DoRangedAttack"},
//                {"time": 0.5, "function": "SetSpeed", "float": 2}]   optional "bool"/"int"/"float"/"string"
//   }
// Keys are [time, [x, y, z]] in increasing time; before the first key the first value holds, after the last
// the last. Rotations are interpolated through their euler angles, so a key may swing past 180 degrees.
#pragma once
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <vector>

#include "engine/core/ComponentType.h"
#include "engine/math/Vector3.h"

namespace engine {

class ReadContext;

enum class BoneProperty { Position, Rotation, Scale };

struct BoneKey {
  float time = 0.f;
  Vector3 value;
};

struct BoneTrack {
  std::string bone;
  BoneProperty property = BoneProperty::Rotation;
  bool smooth = true;
  bool relative = false;
  std::vector<BoneKey> keys;  // at least one, increasing time

  Vector3 Evaluate(float time) const;
};

struct AnimationEvent {
  float time = 0.f;
  std::string function;
  bool hasArg = false;
  MethodArg arg;
};

class AnimationClip {
 public:
  std::string name;
  float length = 0.f;
  bool loop = false;
  std::vector<BoneTrack> tracks;
  std::vector<AnimationEvent> events;  // sorted by time

  // Reads a clip; throws ContentError naming the file and JSON path.
  static std::shared_ptr<AnimationClip> FromJson(const nlohmann::json& j, ReadContext& ctx, std::string name);
  // content/<path>.json, read once per runtime; null with an error logged when missing or broken.
  static std::shared_ptr<const AnimationClip> Load(const std::string& path);
  // The same, throwing ContentError instead of logging.
  static std::shared_ptr<const AnimationClip> LoadOrThrow(const std::string& path);
};

}  // namespace engine
