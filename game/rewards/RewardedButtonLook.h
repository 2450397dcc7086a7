// The look every rewarded-video button shares: its own colours cached when the screen starts, grey with a
// spinning loader while no rewarded video is ready, its colours back once one is, and a heart-beat pulse that
// invites a tap. Put it on a video button; the reward screens also use its static helpers on their buttons.
// The engine's UI has no separate outline or shadow effects: a graphic's outline (outlineWidth > 0) is the
// outline, and the shadow list stays empty.
#pragma once
#include <vector>

#include "engine/content/ComponentMacros.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
#include "engine/tween/Ease.h"

#include "engine/tween/Tween.h"

namespace engine {
class Graphic;
class Transform;
}  // namespace engine

// API
//   CacheDefaultColors()        the colours under the button, once per screen (lists created once)
//   SetGreyColor()              image and first child's image main grey, outlines outline grey
//   SetDefaultLook()            cached colours back ("No default color state setted" when none)
//   CheckRewardedReady()        routine: waits for a ready video (and no debug no-connection), then default look
//   HeartBeatAnimation()        routine: a beat every heartBeatPeriod until stopped
//   StartHeartBeat(), StopHeartBeatAnimation()   the beat started (again) from now / stopped
//   static VideoAvailable()     the ads manager has a video and the effects' no-connection flag is off
//   static ReadyToTap()         a video is available, or requests are granted at once (ad SDK off, --dev)
//   static Beat(t, max, middle, part, ease)   one beat of `t`: max, middle, max, then back to where it was
class RewardedButtonLook : public engine::Behaviour {
  ENGINE_COMPONENT(RewardedButtonLook, engine::Behaviour)
 public:
  struct Palette {
    std::vector<engine::Color> textColors, imageColors, outlineColors, shadowColors;
    bool cached = false;
  };

  engine::Ref<engine::GameObject> button;  // the button looked after; null: this object
  engine::Ref<engine::GameObject> loaderIcon;
  float maxHeartBeatSize = 1.f;
  float middleHeartBeatSize = 0.8f;
  float heartBeatPartDuration = 0.2f;
  engine::Ease heartPartEase = engine::Ease::InOutSine;
  float heartBeatPeriod = 1.f;
  bool heartBeat = true;

  void Start() override;

  void CacheDefaultColors();
  void SetGreyColor();
  void SetDefaultLook();
  engine::Routine CheckRewardedReady();
  engine::Routine HeartBeatAnimation();
  void StartHeartBeat();
  void StopHeartBeatAnimation();
  const Palette& palette() const { return palette_; }

  static bool VideoAvailable();
  static bool ReadyToTap();
  static void Cache(engine::GameObject* root, Palette& palette);
  // False (and the log line) when nothing was cached.
  static bool Restore(engine::GameObject* root, const Palette& palette);
  static void Grey(engine::GameObject* root);
  static void Beat(engine::Transform* t, float maxSize, float middleSize, float part, engine::Ease ease);
  // Fades a graphic in from transparent to its own alpha, its outline with it.
  static engine::Tween FadeIn(engine::Graphic* g, float duration);

 private:
  Palette palette_;
  engine::RoutineHandle beat_;
  engine::GameObject* Root() { return button ? button.get() : gameObject(); }
};
