/*
 * Holds the shared colour, beat and fade helpers, and a component that keeps a rewarded button
 * grey until it can be tapped. Start records the default colours, greys the button and shows the
 * loader if it is not ready, then polls each frame and restores the colours. The static helpers
 * work on whatever root, graphic or palette they are given, so other buttons can use them too. A
 * palette is matched to graphics by visiting order alone, so Cache and Restore need the same
 * hierarchy.
 */
#include "game/rewards/RewardedButtonLook.h"

#include "engine/content/Fields.h"
#include "engine/core/Debug.h"
#include "engine/tween/EaseNames.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/ads/MaxAdsManager.h"
#include "engine/core/Application.h"
#include "game/fx/FxManager.h"
#include "game/services/GameSettings.h"
#include "game/services/ServicesManager.h"

ENGINE_DEFINE_COMPONENT(RewardedButtonLook) {
  f.Field("button", &RewardedButtonLook::button)
      .Field("loaderIcon", &RewardedButtonLook::loaderIcon)
      .Field("maxHeartBeatSize", &RewardedButtonLook::maxHeartBeatSize)
      .Field("middleHeartBeatSize", &RewardedButtonLook::middleHeartBeatSize)
      .Field("heartBeatPartDuration", &RewardedButtonLook::heartBeatPartDuration)
      .Field("heartPartEase", &RewardedButtonLook::heartPartEase)
      .Field("heartBeatPeriod", &RewardedButtonLook::heartBeatPeriod)
      .Field("heartBeat", &RewardedButtonLook::heartBeat)
      .Method("CacheDefaultColors", &RewardedButtonLook::CacheDefaultColors)
      .Method("SetGreyColor", &RewardedButtonLook::SetGreyColor)
      .Method("SetDefaultLook", &RewardedButtonLook::SetDefaultLook)
      .Method("StopHeartBeatAnimation", &RewardedButtonLook::StopHeartBeatAnimation);
}

namespace {
using engine::GameObject;

// Cache and Restore both walk through here, which gives them the same order; components that are
// not graphics are skipped.
template <class F>
void ForEachGraphic(GameObject* root, F&& f) {
  root->ForEachInHierarchy([&](GameObject* go) {
    for (auto& c : go->components())
      if (auto* g = dynamic_cast<engine::Graphic*>(c.get())) f(g);
  });
}

// The outline of a graphic, when it draws one.
engine::Color* OutlineOf(engine::Graphic* g) {
  // The pointer leads into the graphic itself, so writing through it recolours the outline, and it
  // must not outlive the graphic.
  if (auto* image = dynamic_cast<engine::Image*>(g)) return image->outlineWidth > 0.f ? &image->outlineColor : nullptr;
  if (auto* text = dynamic_cast<engine::Text*>(g)) return text->outlineWidth > 0.f ? &text->outlineColor : nullptr;
  return nullptr;
}
}  // namespace

bool RewardedButtonLook::VideoAvailable() {
  MaxAdsManager* ads = MaxAdsManager::get();
  FxManager* fx = FxManager::get();
  // The debug switch makes a loaded video count as missing; without an effects manager the switch
  // counts as off.
  return ads && ads->IsRewardedReady() && !(fx && fx->noConexionDebugMode);
}

bool RewardedButtonLook::ReadyToTap() {
  // With the ad SDK switched off (or in a developer run) a request is granted at once: the button is ready.
  return ServicesManager::GameSettings().disablePellwickSDK || engine::Application::isEditor() || VideoAvailable();
}

void RewardedButtonLook::Cache(GameObject* root, Palette& palette) {
  if (!root) return;
  // Emptied first, so that caching again replaces the old colours instead of adding to them.
  palette.textColors.clear();
  palette.imageColors.clear();
  palette.outlineColors.clear();
  palette.shadowColors.clear();
  ForEachGraphic(root, [&](engine::Graphic* g) {
    if (dynamic_cast<engine::Text*>(g)) palette.textColors.push_back(g->color);
    if (dynamic_cast<engine::Image*>(g)) palette.imageColors.push_back(g->color);
    // An outline has its own list, so an outlined image adds one entry here and one to the image
    // colours.
    if (engine::Color* outline = OutlineOf(g)) palette.outlineColors.push_back(*outline);
  });
  palette.cached = true;
}

bool RewardedButtonLook::Restore(GameObject* root, const Palette& palette) {
  // Without this check an unfilled palette would look like a successful restore that changed
  // nothing.
  if (!palette.cached) {
    engine::Debug::Log("No default color state setted");
    return false;
  }
  if (!root) return true;
  // Each list has its own index, advanced only by graphics of its kind. A graphic added or an
  // outline switched on since caching would shift the later colours by one; the size checks only
  // prevent reading past the end.
  size_t texts = 0, images = 0, outlines = 0;
  ForEachGraphic(root, [&](engine::Graphic* g) {
    if (dynamic_cast<engine::Text*>(g) && texts < palette.textColors.size()) g->color = palette.textColors[texts++];
    if (dynamic_cast<engine::Image*>(g) && images < palette.imageColors.size()) g->color = palette.imageColors[images++];
    if (engine::Color* outline = OutlineOf(g); outline && outlines < palette.outlineColors.size())
      *outline = palette.outlineColors[outlines++];
  });
  return true;
}

void RewardedButtonLook::Grey(GameObject* root) {
  FxManager* fx = FxManager::get();
  if (!root || !fx) return;
  // Only the root's image and its first child's image get the grey fill, while outlines are greyed
  // throughout the hierarchy.
  if (auto* image = root->GetComponent<engine::Image>()) image->color = fx->mainGrayColor;
  if (root->transform()->childCount() > 0)
    if (auto* image = root->transform()->GetChild(0)->gameObject()->GetComponent<engine::Image>())
      image->color = fx->mainGrayColor;
  ForEachGraphic(root, [&](engine::Graphic* g) {
    if (engine::Color* outline = OutlineOf(g)) *outline = fx->mainOutlineGrayColor;
  });
}

void RewardedButtonLook::Beat(engine::Transform* t, float maxSize, float middleSize, float part, engine::Ease ease) {
  if (!t) return;
  // Read when the beat is set up and used as its final size, so the transform should be at rest.
  // With parts of 0.2 s the whole beat takes 0.8 s.
  const engine::Vector3 before = t->localScale();
  auto beat = engine::Tweens::Sequence();
  beat.Append(engine::Tweens::Scale(t, maxSize, part).SetEase(ease))
      .Append(engine::Tweens::Scale(t, middleSize, part).SetEase(ease))
      .Append(engine::Tweens::Scale(t, maxSize, part).SetEase(ease))
      .Append(engine::Tweens::Scale(t, before, part))
      .SetTarget(t);
}

engine::Tween RewardedButtonLook::FadeIn(engine::Graphic* g, float duration) {
  // The present alpha becomes the end value: a graphic at 0.5 passes 0.25 halfway. A second fade
  // started before the first is done would take the lowered alpha as its end.
  const float alpha = g->color.a;
  engine::Color* outline = nullptr;
  if (auto* image = dynamic_cast<engine::Image*>(g)) outline = &image->outlineColor;
  if (auto* text = dynamic_cast<engine::Text*>(g)) outline = &text->outlineColor;
  const float outlineAlpha = outline ? outline->a : 0.f;
  // Cleared now, not at the first tween step, so the graphic also stays invisible during a delay
  // added by the caller.
  g->color.a = 0.f;
  if (outline) outline->a = 0.f;
  engine::Ref<engine::Graphic> held(g);
  return engine::Tweens::Value(0.f, 1.f, duration, [held, alpha, outline, outlineAlpha](float v) {
           // Guards the raw outline pointer as well, since that points into the same graphic.
           if (!held) return;
           held->color.a = alpha * v;
           if (outline) outline->a = outlineAlpha * v;
         })
      .SetTarget(g);
}

void RewardedButtonLook::Start() {
  // Has to precede SetGreyColor, or grey would be recorded as the default.
  CacheDefaultColors();
  if (!ReadyToTap()) {
    if (loaderIcon) loaderIcon->SetActive(true);
    SetGreyColor();
  }
  // Also started when the button is ready; the wait is then skipped, and the loader is hidden and
  // the colours restored.
  StartRoutine(CheckRewardedReady());
  if (heartBeat) StartHeartBeat();
}

void RewardedButtonLook::StartHeartBeat() {
  // Ends an earlier loop first, so that repeated calls do not leave two loops scaling the same
  // transform.
  StopRoutine(beat_);
  beat_ = StartRoutine(HeartBeatAnimation());
}

void RewardedButtonLook::CacheDefaultColors() { Cache(Root(), palette_); }

void RewardedButtonLook::SetGreyColor() { Grey(Root()); }

void RewardedButtonLook::SetDefaultLook() { Restore(Root(), palette_); }

// Ends after the first success, so a video that becomes unavailable later does not turn the button
// grey again.
engine::Routine RewardedButtonLook::CheckRewardedReady() {
  while (!ReadyToTap()) co_await engine::Wait::NextFrame();
  if (loaderIcon) loaderIcon->SetActive(false);
  SetDefaultLook();
}

engine::Routine RewardedButtonLook::HeartBeatAnimation() {
  while (true) {
    co_await engine::Wait::Seconds(heartBeatPeriod);
    Beat(Root()->transform(), maxHeartBeatSize, middleHeartBeatSize, heartBeatPartDuration, heartPartEase);
  }
}

// Prevents further beats; nothing here cancels a scale sequence that has already begun.
void RewardedButtonLook::StopHeartBeatAnimation() { StopRoutine(beat_); }
