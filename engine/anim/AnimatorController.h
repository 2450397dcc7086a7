// The state machine an Animator runs: parameters, states playing clips, and transitions guarded by conditions.
//
// Controller JSON (content/animators/<Name>.json):
//   {
//     "parameters": [{"name": "IsWalking", "type": "bool"},          bool | trigger | float | int
//                    {"name": "WalkSpeed", "type": "float", "default": 1}],
//     "defaultState": "Idle",                                        default: the first state
//     "states": [{"name": "Idle", "clip": "animators/clips/StickIdle"},  a clip file, or a name in "clips"
//                {"name": "Walk", "clip": "Walk", "speed": 1.2, "speedParameter": "WalkSpeed"}],
//     "clips": {"Walk": { ...clip, see AnimationClip.h... }},
//     "transitions": [
//       {"from": "Idle", "to": "Walk", "when": ["IsWalking"], "duration": 0.15},
//       {"from": "Walk", "to": "Idle", "when": ["!IsWalking"]},
//       {"from": "Any", "to": "Victory", "when": ["Victory"]},          a trigger is used up by the transition
//       {"from": "Throw", "to": "Idle", "exitTime": 1}                   once normalized time reaches 1
//     ]
//   }
// Conditions: "P" (bool true / trigger set), "!P" (bool false), "P > 0.5", "P < 0.5" (float, int),
// "P == 2", "P != 2" (int). A transition needs all its conditions, and its exit time when given.
// "duration" is the cross-fade in seconds (default 0.1; 0 cuts). "Any" transitions are checked first and do not
// re-enter the state already playing unless "canTransitionToSelf" is true.
#pragma once
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/AnimationClip.h"

namespace engine {

class ReadContext;

enum class AnimatorParameterType { Bool, Trigger, Float, Int };

struct AnimatorParameter {
  std::string name;
  AnimatorParameterType type = AnimatorParameterType::Bool;
  float defaultValue = 0.f;  // bools and triggers: 0 or 1; ints: whole numbers
};

struct AnimatorCondition {
  enum class Mode { If, IfNot, Greater, Less, Equals, NotEqual };
  int parameter = -1;
  Mode mode = Mode::If;
  float threshold = 0.f;
};

struct AnimatorTransition {
  int from = -1;  // -1: any state
  int to = 0;
  std::vector<AnimatorCondition> conditions;
  float duration = 0.1f;
  float exitTime = -1.f;  // normalized time; < 0: none
  bool canTransitionToSelf = false;
};

struct AnimatorState {
  std::string name;
  std::shared_ptr<const AnimationClip> clip;  // null: holds the rest pose
  float speed = 1.f;
  int speedParameter = -1;  // a float parameter multiplying the speed
};

class AnimatorController {
 public:
  std::string name;
  std::vector<AnimatorParameter> parameters;
  std::vector<AnimatorState> states;
  std::vector<AnimatorTransition> transitions;
  int defaultState = 0;

  [[nodiscard]] int FindState(std::string_view name) const;
  [[nodiscard]] int FindParameter(std::string_view name) const;

  // Reads a controller; clip files it names are loaded through AnimationClip::Load. Throws ContentError.
  static std::shared_ptr<AnimatorController> FromJson(const nlohmann::json& j, ReadContext& ctx, std::string name);
  // content/<path>.json, read once per runtime; null with an error logged when missing or broken.
  static std::shared_ptr<const AnimatorController> Load(const std::string& path);
  // Reads content/<path>.json and every clip file it names; throws ContentError on the first problem.
  static void Validate(const std::string& path);
};

}  // namespace engine
