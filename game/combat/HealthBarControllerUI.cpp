/*
 * Shows health as an image's fill and animates the bar's own scale as it comes and goes. SetHealth
 * activates and grows it, DecreaseHealth moves the fill, and reaching zero raises the event that
 * Start has tied to Deactivate. The scale to grow to must be read before anything shrinks the
 * transform.
 */
#include "game/combat/HealthBarControllerUI.h"

#include <algorithm>

#include "engine/content/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiTweens.h"

ENGINE_DEFINE_COMPONENT(HealthBarControllerUI) {
  f.Field("healthImage", &HealthBarControllerUI::healthImage)
      .Field("maxHealth", &HealthBarControllerUI::maxHealth)
      .Field("currentHealth", &HealthBarControllerUI::currentHealth)
      .Field("OnReachedZeroHealth", &HealthBarControllerUI::OnReachedZeroHealth)
      .Method("Deactivate", &HealthBarControllerUI::Deactivate);
}

void HealthBarControllerUI::Awake() {
  // The scale it shows at: a bar that shrank away grows back to this, not to its zero scale.
  shownScale_ = transform()->localScale();
  scaleKnown_ = true;
}

void HealthBarControllerUI::Start() {
  onZero_ = OnReachedZeroHealth.Subscribe([this] { Deactivate(); });
}

void HealthBarControllerUI::SetHealth(float health) {
  maxHealth = health;
  currentHealth = health;
  // Covers a call made before Awake: the scale is read here, ahead of the zeroing below.
  if (!scaleKnown_) {
    shownScale_ = transform()->localScale();
    scaleKnown_ = true;
  }
  gameObject()->SetActive(true);
  // Ends a shrink still under way, which would otherwise compete with the growth for the same
  // scale.
  engine::Tweens::Kill(transform());
  transform()->setLocalScale(engine::Vector3::zero());
  engine::Tweens::Scale(transform(), shownScale_, kTweenSeconds);
}

void HealthBarControllerUI::DecreaseHealth(float decrease) {
  // The inner max keeps the upper bound from falling below 0, which std::clamp does not allow.
  float next = std::clamp(currentHealth - decrease, 0.f, std::max(maxHealth, 0.f));
  if (healthImage) engine::UiTweens::FillAmount(healthImage.get(), maxHealth > 0.f ? next / maxHealth : 0.f, kTweenSeconds);
  if (next == 0.f) OnReachedZeroHealth.Invoke();
  currentHealth = next;
}

void HealthBarControllerUI::Deactivate() {
  // Held as a Ref and checked on completion, because the object may be gone before the tween ends.
  engine::Ref<engine::GameObject> self(gameObject());
  engine::Tweens::Scale(transform(), engine::Vector3::zero(), kTweenSeconds).OnComplete([self] {
    if (auto* go = self.get()) go->SetActive(false);
  });
}
