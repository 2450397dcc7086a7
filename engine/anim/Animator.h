// Plays an AnimatorController on the bones below its object: parameters pick states through transitions,
// states play procedural clips with cross-fades, and clip events call registered methods on this object.
//
// Ticks in AnimatorSystem (Service::OnUpdate): after every Update of the frame, before routines and LateUpdate,
// by game time (or real time with `unscaledTime`). Works headless. Formats: AnimatorController.h, AnimationClip.h,
// docs/animation_format.md.
//
// Bones are found by path (Transform::Find) when the controller is first used; their local pose at that moment is
// the rest pose, which every bone a clip leaves alone returns to. Call Rebind() after rebuilding the hierarchy.
// Parameters and the playing state survive disabling; a disabled animator does not move or fire events.
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "engine/content/ComponentMacros.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace engine {

class AnimatorController;
class AnimationClip;
class Transform;

struct AnimatorStateInfo {
  std::string name;
  float normalizedTime = 0.f;  // time / clip length; goes past 1 (whole loops, or held at the end)
  float length = 0.f;          // clip seconds
  float speed = 1.f;
  bool loop = false;
  bool IsName(std::string_view n) const { return name == n; }
};

class Animator : public Behaviour {
  ENGINE_COMPONENT(Animator, Behaviour)
 public:
  std::string controller;     // content path of the controller, e.g. "animators/Stickman"
  float speed = 1.f;          // multiplies every state's speed
  bool unscaledTime = false;  // true: real time, ignoring the time scale

  Animator();
  ~Animator() override;

  // Parameters by name. An unknown name is warned about once and ignored (reads give false / 0).
  void SetBool(const std::string& name, bool value);
  bool GetBool(const std::string& name) const;
  void SetTrigger(const std::string& name);    // stays set until a transition uses it
  void ResetTrigger(const std::string& name);
  void SetFloat(const std::string& name, float value);
  float GetFloat(const std::string& name) const;
  void SetInteger(const std::string& name, int value);
  int GetInteger(const std::string& name) const;
  bool HasParameter(const std::string& name) const;

  // Jumps to a state at once / fades into it over `duration` seconds.
  void Play(const std::string& state, float normalizedTime = 0.f);
  void CrossFade(const std::string& state, float duration);

  AnimatorStateInfo GetCurrentAnimatorStateInfo() const;
  bool IsInTransition() const { return fading_; }
  // The controller in use (loaded from `controller` on first use); null when missing or broken.
  const AnimatorController* runtimeController() const;
  // Uses this controller instead of the `controller` path (tests, generated rigs).
  void SetController(std::shared_ptr<const AnimatorController> c);
  // Finds the bones again and takes their current pose as the rest pose.
  void Rebind();

  // One step: transitions, time, events, pose. Called by AnimatorSystem.
  void Tick(float dt);

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  struct Bone {
    std::string path;
    Ref<Transform> transform;
    Vector3 restPosition, restScale;
    Quaternion restRotation;
    bool position = false, rotation = false, scale = false;  // animated by some clip: written every tick
  };
  struct Pose {
    std::vector<Vector3> position, scale;
    std::vector<Quaternion> rotation;
  };
  struct Playing {
    int state = -1;
    double time = 0;       // seconds into the state
    double eventTime = -1; // events fire in (eventTime, time]
  };
  struct ClipBinding {
    const AnimationClip* clip = nullptr;
    std::vector<int> trackBone;  // bone index of every track, -1 when missing
  };

  std::shared_ptr<const AnimatorController> controller_;
  bool loaded_ = false;
  bool bound_ = false;
  std::vector<float> values_;
  std::vector<Bone> bones_;
  std::vector<ClipBinding> bindings_;  // one per state
  Playing current_, previous_;
  bool fading_ = false;
  bool missingBones_ = false;
  uint64_t nextBoneSearch_ = 0;
  float fadeDuration_ = 0.f, fadeElapsed_ = 0.f;
  Pose pose_, fadePose_;
  // The written bones ApplyPose marks (those with no written ancestor), worked out again only when the
  // hierarchy below the animator or the bones change.
  std::vector<size_t> marked_;  // bone indices
  uint64_t markedVersion_ = 0;
  size_t markedLive_ = 0;       // written bones alive when worked out
  bool markedValid_ = false;
  void FindMarked();
  mutable std::unordered_set<std::string> warned_;

  const AnimatorController* Controller() const;
  void FindBone(Bone& b);
  int Parameter(const std::string& name, int type) const;
  void Bind();
  void Enter(int state, double time);
  void StartTransition(int to, float duration);
  bool CheckTransitions();
  float StateSpeed(int state) const;
  double StateLength(int state) const;
  double NormalizedTime(const Playing& p) const;
  void FireEvents(Playing& p);
  void Sample(const Playing& p, Pose& out) const;
  void ApplyPose();
  void Warn(const std::string& key, const std::string& text) const;
};

}  // namespace engine
