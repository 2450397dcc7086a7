/*
 * Looks up the rectangle and canvas a graphic belongs to and runs its tint fade. CrossFadeColor
 * records the start, target and length, and Update moves the tint along until the time is used up.
 */
#include "engine/ui/Graphic.h"

#include "engine/content/Fields.h"
#include "engine/core/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace engine {

ENGINE_DEFINE_COMPONENT(Graphic) { f.Field("color", &Graphic::color).Field("raycastTarget", &Graphic::raycastTarget); }

RectTransform* Graphic::rectTransform() const { return dynamic_cast<RectTransform*>(transform()); }

Canvas* Graphic::canvas() const {
  Canvas* found = nullptr;
  // Does not stop at the first canvas, so the last one found on the way up, the outermost, wins.
  for (GameObject* go = gameObject(); go; go = go->parentObject())
    if (auto* c = go->GetComponent<Canvas>()) found = c;
  return found;
}

void Graphic::CrossFadeColor(const Color& c, float duration) {
  if (duration <= 0.f) {
    tint_ = fadeTo_ = c;
    fadeDuration_ = 0.f;
    return;
  }
  // Starting from the current tint lets a new fade replace a running one without a jump.
  fadeFrom_ = tint_;
  fadeTo_ = c;
  fadeTime_ = 0.f;
  fadeDuration_ = duration;
}

void Graphic::Update() {
  if (fadeDuration_ <= 0.f) return;
  fadeTime_ += Time::unscaledDeltaTime();
  float t = fadeTime_ / fadeDuration_;
  tint_ = Color::Lerp(fadeFrom_, fadeTo_, t);
  // A duration of zero marks that no fade is running.
  if (t >= 1.f) fadeDuration_ = 0.f;
}

}  // namespace engine
