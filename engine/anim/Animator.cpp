/*
 * Plays the states of an AnimatorController on the transforms below its object. Each Tick picks a
 * transition from the parameter values, advances the current state and, during a cross-fade, the
 * previous one, samples their clips into a pose, writes it to the bones and then fires the clip
 * events that were passed. Parameters, states and clip bindings are found by index, so values_
 * runs parallel to the controller's parameters and bindings_ to its states. The controller loads
 * on first use and the bones are bound on the first Tick after that or after SetController. A
 * bone's rest pose is what relative tracks build on and what a bone returns to when the playing
 * clip does not move it.
 */
#include "engine/anim/Animator.h"

#include <algorithm>
#include <typeinfo>

#include <cmath>

#include "engine/anim/AnimationClip.h"
#include "engine/anim/AnimatorController.h"
#include "engine/anim/AnimatorSystem.h"
#include "engine/content/Fields.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace engine {

// Methods registered by name can be targets of clip events, so a clip may set a trigger on the
// animator that plays it.
ENGINE_DEFINE_COMPONENT(Animator) {
  f.Field("controller", &Animator::controller)
      .Field("speed", &Animator::speed)
      .Field("unscaledTime", &Animator::unscaledTime)
      .Method("SetTrigger", &Animator::SetTrigger)
      .Method("ResetTrigger", &Animator::ResetTrigger)
      .Method("Rebind", &Animator::Rebind);
}

namespace {
constexpr int kAnyType = -1;
const char* TypeName(int t) {
  switch (static_cast<AnimatorParameterType>(t)) {
    case AnimatorParameterType::Bool: return "bool";
    case AnimatorParameterType::Trigger: return "trigger";
    case AnimatorParameterType::Float: return "float";
    case AnimatorParameterType::Int: return "int";
  }
  return "?";
}
// Missing bones are looked for again this often (a rig may be built after the animator).
constexpr uint64_t kBoneSearchFrames = 30;
}  // namespace

Animator::Animator() = default;
Animator::~Animator() = default;

void Animator::OnEnable() {
  if (Runtime* rt = Runtime::Current()) rt->GetService<AnimatorSystem>().Add(this);
}

// Only looks for the system and does nothing if there is none, whereas OnEnable asks for it with
// GetService.
void Animator::OnDisable() {
  if (Runtime* rt = Runtime::Current())
    if (auto* s = rt->FindService<AnimatorSystem>()) s->Remove(this);
}

// Logs each key once per animator, so a mistake repeated every frame does not flood the log. The
// prefixes in the keys ("param:", "bone:", "state:") stop equal names of different kinds from
// silencing each other.
void Animator::Warn(const std::string& key, const std::string& text) const {
  if (warned_.insert(key).second) Debug::LogWarning(text);
}

// --- controller and parameters ---

const AnimatorController* Animator::Controller() const {
  // The flag is set before loading, so a controller that fails to load is not tried again on every
  // call. Filling values_ with the defaults in parameter order is what lets a parameter index be
  // used on both lists.
  if (!loaded_) {
    auto* self = const_cast<Animator*>(this);
    self->loaded_ = true;
    if (!controller_ && !controller.empty()) self->controller_ = AnimatorController::Load(controller);
    if (controller_) {
      self->values_.clear();
      for (auto& p : controller_->parameters) self->values_.push_back(p.defaultValue);
    }
  }
  return controller_.get();
}

const AnimatorController* Animator::runtimeController() const { return Controller(); }

// Parameters go back to their defaults and playback starts over in the default state on the next
// Tick, which also binds the bones again. Given null, Controller() falls back to the asset named
// in the controller field.
void Animator::SetController(std::shared_ptr<const AnimatorController> c) {
  controller_ = std::move(c);
  loaded_ = false;
  bound_ = false;
  current_ = {};
  previous_ = {};
  fading_ = false;
  Controller();
}

// Returns the index into values_, or -1 with a single warning when the name is unknown or the type
// differs. The setters then do nothing and the getters return false or 0.
int Animator::Parameter(const std::string& name, int type) const {
  const AnimatorController* ac = Controller();
  int i = ac ? ac->FindParameter(name) : -1;
  if (i < 0) {
    Warn("param:" + name, "Animator: parameter \"" + name + "\" does not exist on " +
                              (gameObject() ? gameObject()->name() : std::string("?")));
    return -1;
  }
  if (type != kAnyType && static_cast<int>(ac->parameters[i].type) != type) {
    Warn("type:" + name, "Animator: parameter \"" + name + "\" is not a " + TypeName(type));
    return -1;
  }
  return i;
}

// Every parameter type is kept as a float, with 1 and 0 for true and false, so the transition
// conditions can compare them all in one way.
void Animator::SetBool(const std::string& name, bool v) {
  int i = Parameter(name, static_cast<int>(AnimatorParameterType::Bool));
  if (i >= 0) values_[i] = v ? 1.f : 0.f;
}
bool Animator::GetBool(const std::string& name) const {
  int i = Parameter(name, static_cast<int>(AnimatorParameterType::Bool));
  return i >= 0 && values_[i] != 0.f;
}
// The trigger stays set until a transition with a condition on it is taken or ResetTrigger clears
// it. One set during a cross-fade therefore waits for the fade to end.
void Animator::SetTrigger(const std::string& name) {
  int i = Parameter(name, static_cast<int>(AnimatorParameterType::Trigger));
  if (i >= 0) values_[i] = 1.f;
}
void Animator::ResetTrigger(const std::string& name) {
  int i = Parameter(name, static_cast<int>(AnimatorParameterType::Trigger));
  if (i >= 0) values_[i] = 0.f;
}
void Animator::SetFloat(const std::string& name, float v) {
  int i = Parameter(name, static_cast<int>(AnimatorParameterType::Float));
  if (i >= 0) values_[i] = v;
}
float Animator::GetFloat(const std::string& name) const {
  int i = Parameter(name, static_cast<int>(AnimatorParameterType::Float));
  return i >= 0 ? values_[i] : 0.f;
}
// Kept as a float, which is exact for whole numbers up to 16,777,216 in either direction.
void Animator::SetInteger(const std::string& name, int v) {
  int i = Parameter(name, static_cast<int>(AnimatorParameterType::Int));
  if (i >= 0) values_[i] = static_cast<float>(v);
}
int Animator::GetInteger(const std::string& name) const {
  int i = Parameter(name, static_cast<int>(AnimatorParameterType::Int));
  return i >= 0 ? static_cast<int>(values_[i]) : 0;
}
// Asks the controller directly instead of going through Parameter, so testing for a missing name
// logs no warning.
bool Animator::HasParameter(const std::string& name) const {
  const AnimatorController* ac = Controller();
  return ac && ac->FindParameter(name) >= 0;
}

// --- bones ---

void Animator::FindBone(Bone& b) {
  // An empty path means the animator's own transform.
  Transform* t = b.path.empty() ? transform() : transform()->Find(b.path);
  b.transform = t;
  if (!t) return;
  // The rest pose is whatever the bone holds at the moment it is found, so a bone found late takes
  // its pose of that frame.
  b.restPosition = t->localPosition();
  b.restRotation = t->localRotation();
  b.restScale = t->localScale();
}

// Builds one Bone per distinct path across the clips of all states, and for each state a list that
// maps its tracks to those bones. It reads the rest poses from the transforms as they stand, so
// Rebind restores them before calling it.
void Animator::Bind() {
  bound_ = true;
  markedValid_ = false;
  bones_.clear();
  bindings_.clear();
  missingBones_ = false;
  const AnimatorController* ac = Controller();
  if (!ac || !gameObject()) return;
  for (const AnimatorState& st : ac->states) {
    ClipBinding cb;
    // A plain pointer is enough because controller_ keeps the clip alive, and SetController clears
    // bound_ so that the bindings are rebuilt before the next sampling.
    cb.clip = st.clip.get();
    if (cb.clip) {
      for (const BoneTrack& tr : cb.clip->tracks) {
        int index = -1;
        for (size_t i = 0; i < bones_.size(); ++i)
          if (bones_[i].path == tr.bone) index = static_cast<int>(i);
        if (index < 0) {
          Bone b;
          b.path = tr.bone;
          FindBone(b);
          if (!b.transform) {
            Warn("bone:" + tr.bone, "Animator: no bone \"" + tr.bone + "\" below " + gameObject()->name());
            missingBones_ = true;
          }
          // A missing bone is stored too, so the track indices stay valid. ApplyPose skips it
          // until Tick finds its transform.
          bones_.push_back(std::move(b));
          index = static_cast<int>(bones_.size()) - 1;
        }
        Bone& b = bones_[index];
        // The flags add up over all states. If one state rotates an arm and another does not, the
        // arm is still written in both and returns to rest in the second.
        b.position |= tr.property == BoneProperty::Position;
        b.rotation |= tr.property == BoneProperty::Rotation;
        b.scale |= tr.property == BoneProperty::Scale;
        cb.trackBone.push_back(index);
      }
    }
    // Added even for a state without a clip, because Sample looks bindings up by state index.
    bindings_.push_back(std::move(cb));
  }
  nextBoneSearch_ = Time::frameCount() + kBoneSearchFrames;
}

void Animator::Rebind() {
  // Put the old rest pose back first, so that a rebind mid-animation does not take a swing as the rest.
  for (Bone& b : bones_)
    if (Transform* t = b.transform.get()) {
      // Only properties that some clip writes are put back; the others may have been changed by
      // other code and are left alone. The current state and its time are kept.
      if (b.position) t->setLocalPosition(b.restPosition);
      if (b.rotation) t->setLocalRotation(b.restRotation);
      if (b.scale) t->setLocalScale(b.restScale);
    }
  Bind();
}

// --- states ---

float Animator::StateSpeed(int state) const {
  const AnimatorController* ac = Controller();
  if (!ac || state < 0) return 0.f;
  const AnimatorState& st = ac->states[state];
  float s = st.speed;
  // The parameter multiplies the state's own speed: 1.5 with a parameter of 2 plays at 3, and a
  // parameter of 0 freezes the state.
  if (st.speedParameter >= 0) s *= values_[st.speedParameter];
  return s;
}

double Animator::StateLength(int state) const {
  const AnimatorController* ac = Controller();
  if (!ac || state < 0 || !ac->states[state].clip) return 0.0;
  return ac->states[state].clip->length;
}

// Not wrapped for loops: 2.0 seconds into a 0.8 second clip gives 2.5. A state without length
// counts as finished at 1, so an exit time up to 1 is met at once.
double Animator::NormalizedTime(const Playing& p) const {
  double len = StateLength(p.state);
  return len > 0 ? p.time / len : 1.0;
}

void Animator::Enter(int state, double time) {
  current_.state = state;
  current_.time = std::max(0.0, time);
  // FireEvents takes events strictly later than eventTime, so -1 lets an event at time 0 fire.
  // When starting further in, events at or before the start time are skipped.
  current_.eventTime = time > 0 ? time : -1.0;  // events at the entry moment itself fire on the next tick
}

// Fades only with a positive duration and a state to fade from; otherwise it cuts. A fade already
// running is replaced: its incoming state becomes the outgoing one, and the older state is dropped
// at once.
void Animator::StartTransition(int to, float duration) {
  if (duration > 0.f && current_.state >= 0) {
    previous_ = current_;
    fading_ = true;
    fadeDuration_ = duration;
    fadeElapsed_ = 0.f;
  } else {
    fading_ = false;
  }
  Enter(to, 0.0);
}

// Cuts to the state and ends any fade. The time is a fraction of the clip, so 0.5 of a 0.8 second
// clip starts at 0.4 seconds; Enter raises negative times to 0.
void Animator::Play(const std::string& state, float normalizedTime) {
  const AnimatorController* ac = Controller();
  int i = ac ? ac->FindState(state) : -1;
  if (i < 0) {
    Warn("state:" + state, "Animator: no state \"" + state + "\"");
    return;
  }
  fading_ = false;
  Enter(i, normalizedTime * StateLength(i));
}

// Unlike the controller's own transitions, this does not wait for a running fade to finish.
void Animator::CrossFade(const std::string& state, float duration) {
  const AnimatorController* ac = Controller();
  int i = ac ? ac->FindState(state) : -1;
  if (i < 0) {
    Warn("state:" + state, "Animator: no state \"" + state + "\"");
    return;
  }
  StartTransition(i, duration);
}

// Takes at most one transition per call. The caller must have made sure that there is a controller
// and a current state.
bool Animator::CheckTransitions() {
  const AnimatorController* ac = Controller();
  if (fading_) return false;  // a cross-fade runs to its end before the next transition
  auto holds = [&](const AnimatorCondition& c) {
    float v = values_[c.parameter];
    switch (c.mode) {
      case AnimatorCondition::Mode::If: return v != 0.f;
      case AnimatorCondition::Mode::IfNot: return v == 0.f;
      case AnimatorCondition::Mode::Greater: return v > c.threshold;
      case AnimatorCondition::Mode::Less: return v < c.threshold;
      // Rounding compares the stored floats as whole numbers, so 1.4 equals 1 here.
      case AnimatorCondition::Mode::Equals: return std::lround(v) == std::lround(c.threshold);
      case AnimatorCondition::Mode::NotEqual: return std::lround(v) != std::lround(c.threshold);
    }
    return false;
  };
  // The first pass tries transitions from any state (from is -1), the second those from the
  // current state. Within a pass the first match in the controller's order wins.
  for (int pass = 0; pass < 2; ++pass) {
    for (const AnimatorTransition& tr : ac->transitions) {
      if (pass == 0 ? tr.from != -1 : tr.from != current_.state) continue;
      if (tr.from == -1 && tr.to == current_.state && !tr.canTransitionToSelf) continue;
      // A negative exit time means there is none. As looping time keeps growing, an exit time of
      // 0.75 stays met in later rounds once it has passed.
      if (tr.exitTime >= 0.f && NormalizedTime(current_) < tr.exitTime) continue;
      bool ok = true;
      // A transition without conditions passes here and depends on its exit time alone.
      for (auto& c : tr.conditions) ok = ok && holds(c);
      if (!ok) continue;
      // Triggers are used up only by the transition taken, so one that was tested and refused
      // leaves them set.
      for (auto& c : tr.conditions)
        if (ac->parameters[c.parameter].type == AnimatorParameterType::Trigger) values_[c.parameter] = 0.f;
      StartTransition(tr.to, tr.duration);
      return true;
    }
  }
  return false;
}

// Before the first Tick this reports the default state at time 0. During a cross-fade it reports
// the incoming state.
AnimatorStateInfo Animator::GetCurrentAnimatorStateInfo() const {
  AnimatorStateInfo info;
  const AnimatorController* ac = Controller();
  if (!ac || ac->states.empty()) return info;
  int s = current_.state >= 0 ? current_.state : ac->defaultState;
  const AnimatorState& st = ac->states[s];
  info.name = st.name;
  info.length = static_cast<float>(StateLength(s));
  info.loop = st.clip && st.clip->loop;
  info.speed = StateSpeed(s) * speed;
  info.normalizedTime = current_.state >= 0 ? static_cast<float>(NormalizedTime(current_)) : 0.f;
  return info;
}

// --- the step ---

void Animator::Sample(const Playing& p, Pose& out) const {
  size_t n = bones_.size();
  out.position.resize(n);
  out.rotation.resize(n);
  out.scale.resize(n);
  // Starting from the rest pose gives a defined value to bones that this clip has no track for,
  // both when applied and when blended in a fade.
  for (size_t i = 0; i < n; ++i) {
    out.position[i] = bones_[i].restPosition;
    out.rotation[i] = bones_[i].restRotation;
    out.scale[i] = bones_[i].restScale;
  }
  if (p.state < 0 || p.state >= static_cast<int>(bindings_.size())) return;
  const ClipBinding& cb = bindings_[p.state];
  const AnimationClip* clip = cb.clip;
  if (!clip) return;
  double len = clip->length;
  float t = 0.f;
  // A loop wraps the time, so 2.0 seconds in a 0.8 second clip samples at 0.4; otherwise the last
  // pose holds. A clip of zero length is sampled at 0.
  if (len > 0) t = static_cast<float>(clip->loop ? std::fmod(p.time, len) : std::min(p.time, len));
  for (size_t k = 0; k < clip->tracks.size(); ++k) {
    int b = cb.trackBone[k];
    if (b < 0) continue;
    const BoneTrack& tr = clip->tracks[k];
    Vector3 v = tr.Evaluate(t);
    const Bone& bone = bones_[b];
    switch (tr.property) {
      case BoneProperty::Position: out.position[b] = tr.relative ? bone.restPosition + v : v; break;
      case BoneProperty::Rotation:
        out.rotation[b] = tr.relative ? bone.restRotation * Quaternion::Euler(v) : Quaternion::Euler(v);
        break;
      case BoneProperty::Scale: out.scale[b] = tr.relative ? Vector3::Scale(bone.restScale, v) : v; break;
    }
  }
}

// Only the written bones with no written ancestor are marked: one mark covers the whole skeleton below it
// instead of one per bone and property.
void Animator::FindMarked() {
  std::vector<Transform*> written;
  std::vector<size_t> index;
  for (size_t i = 0; i < bones_.size(); ++i)
    if (Transform* t = bones_[i].transform.get(); t && (bones_[i].position || bones_[i].rotation || bones_[i].scale)) {
      written.push_back(t);
      index.push_back(i);
    }
  marked_.clear();
  for (size_t k = 0; k < written.size(); ++k) {
    Transform* t = written[k];
    // Looks up through all ancestors, not just the parent. With Body and Body/ArmR both written,
    // only Body is marked.
    bool covered = false;
    // Layout transforms react to their own changes, so they are always marked themselves.
    if (typeid(*t) == typeid(Transform))
      for (Transform* a = t->parent(); a && !covered; a = a->parent())
        covered = std::find(written.begin(), written.end(), a) != written.end();
    if (!covered) marked_.push_back(index[k]);
  }
  // ApplyPose compares this version and count each frame and rebuilds the list only when one of
  // them differs.
  markedVersion_ = gameObject()->subtreeVersion();
  markedLive_ = written.size();
  markedValid_ = true;
}

// Writes all bones first without change marks, then marks the few transforms that cover them.
void Animator::ApplyPose() {
  size_t live = 0;
  for (size_t i = 0; i < bones_.size(); ++i) {
    Transform* t = bones_[i].transform.get();
    if (!t) continue;
    const Bone& b = bones_[i];
    // The same test as in FindMarked, so that the two counts of live bones can be compared. A bone
    // found late raises the count and so gets into the marked list.
    if (!b.position && !b.rotation && !b.scale) continue;
    // Properties that no clip writes are read back from the transform, so values set by other code
    // survive the combined write.
    const Vector3 p = b.position ? pose_.position[i] : t->localPosition();
    const Quaternion r = b.rotation ? pose_.rotation[i] : t->localRotation();
    const Vector3 s = b.scale ? pose_.scale[i] : t->localScale();
    t->SetLocalValuesUnmarked(p, r, s);
    ++live;
  }
  // A bone added, removed or moved to another parent below the animator changes its object's subtree version; one
  // destroyed elsewhere leaves fewer alive.
  if (!markedValid_ || markedVersion_ != gameObject()->subtreeVersion() || live != markedLive_) FindMarked();
  for (size_t i : marked_)
    if (Transform* t = bones_[i].transform.get()) t->MarkChanged();
}

// Fires the events in the span after eventTime up to and including the current time, so an event
// on a frame boundary fires once. Tick passes only the current state, so an outgoing state fires
// nothing during a fade.
void Animator::FireEvents(Playing& p) {
  const AnimatorController* ac = Controller();
  const AnimationClip* clip = p.state >= 0 ? ac->states[p.state].clip.get() : nullptr;
  const double from = p.eventTime, to = p.time;
  // Moved forward before the early return and before handlers run, so the same span is not handled
  // twice. When time runs backwards nothing fires, but the mark moves back with it.
  p.eventTime = to;
  if (!clip || clip->events.empty() || to <= from) return;

  std::vector<const AnimationEvent*> due;
  const double len = clip->length;
  if (len <= 0) {
    // In a clip of zero length the events fire once, on the first tick after entry, while
    // eventTime is still -1.
    if (from < 0)
      for (auto& e : clip->events) due.push_back(&e);
  } else if (!clip->loop) {
    for (auto& e : clip->events)
      if (e.time > from && e.time <= std::min(to, len)) due.push_back(&e);
  } else {
    // A long step can cover several rounds, and each round fires its events. With length 0.8 and
    // an event at 0.35, a step from 0.7 to 1.2 checks rounds 0 and 1 and fires at 1.15. The lower
    // limit of 0 handles the -1 set on entry.
    long k0 = std::max(0L, static_cast<long>(std::floor(from / len)));
    long k1 = static_cast<long>(std::floor(to / len));
    for (long k = k0; k <= k1; ++k)
      for (auto& e : clip->events) {
        double at = k * len + e.time;
        if (at > from && at <= to) due.push_back(&e);
      }
  }

  const int state = p.state;
  for (const AnimationEvent* e : due) {
    // Every component of this object that has the method, as a message to the object.
    std::vector<std::pair<Component*, const MethodInfo*>> receivers;
    // Receivers are gathered before any call, because a handler may add or remove components while
    // it runs.
    for (auto& c : gameObject()->components()) {
      const ComponentType* ct = c->componentType();
      if (!ct) continue;
      if (const MethodInfo* m = ct->FindMethod(e->function)) receivers.emplace_back(c.get(), m);
    }
    if (receivers.empty()) {
      Warn("event:" + e->function, "Animator: no method " + e->function + " on " + gameObject()->name() +
                                       " for an event of clip " + clip->name);
      continue;
    }
    static const MethodArg none;
    // An earlier receiver may have destroyed a later one, so each is checked just before its call.
    for (auto& [c, m] : receivers)
      if (c->alive()) m->call(*c, e->hasArg ? e->arg : none);
    // The remaining events belong to the state that was left, so they are dropped. The alive check
    // comes first because a handler may also destroy this animator.
    if (!alive() || current_.state != state || &p != &current_) break;  // a handler changed the state
  }
}

// The order matters: bones are bound before sampling, transitions are chosen before time advances,
// and events fire last, so handlers see the new pose and can change state without disturbing the
// sampling.
void Animator::Tick(float dt) {
  const AnimatorController* ac = Controller();
  if (!ac || ac->states.empty() || !gameObject()) return;
  if (!bound_) Bind();
  // Searches only for the bones still missing and keeps the rest poses of the others, which a full
  // Bind would read again in mid-animation.
  if (missingBones_ && Time::frameCount() >= nextBoneSearch_) {
    nextBoneSearch_ = Time::frameCount() + kBoneSearchFrames;
    missingBones_ = false;
    for (Bone& b : bones_)
      if (!b.transform) {
        FindBone(b);
        missingBones_ |= !b.transform;
      }
  }
  if (current_.state < 0) Enter(ac->defaultState, 0.0);

  CheckTransitions();

  const double d = static_cast<double>(dt) * speed;
  // A negative speed plays backwards and stops at the start of the clip, even in a loop. A state
  // entered just above already moves by this frame's time.
  current_.time = std::max(0.0, current_.time + d * StateSpeed(current_.state));
  if (fading_) {
    previous_.time = std::max(0.0, previous_.time + d * StateSpeed(previous_.state));
    // The fade follows the animator's speed but not the state's: at speed 2, a 0.2 second fade
    // takes 0.1 seconds. The absolute value lets it finish when playing backwards.
    fadeElapsed_ += static_cast<float>(std::fabs(d));
    if (fadeElapsed_ >= fadeDuration_) fading_ = false;
  }

  Sample(current_, pose_);
  if (fading_) {
    Sample(previous_, fadePose_);
    // The duration cannot be 0 here, since StartTransition fades only with a positive one. After
    // 0.05 of 0.2 seconds w is 0.25, so the new state gives a quarter of the pose.
    float w = fadeElapsed_ / fadeDuration_;
    for (size_t i = 0; i < bones_.size(); ++i) {
      pose_.position[i] = Vector3::LerpUnclamped(fadePose_.position[i], pose_.position[i], w);
      pose_.rotation[i] = Quaternion::Slerp(fadePose_.rotation[i], pose_.rotation[i], w);
      pose_.scale[i] = Vector3::LerpUnclamped(fadePose_.scale[i], pose_.scale[i], w);
    }
  }
  ApplyPose();
  FireEvents(current_);
}

}  // namespace engine
