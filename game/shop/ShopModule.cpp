#include "game/shop/ShopModule.h"

#include <algorithm>

#include "engine/content/Fields.h"
#include "engine/render/ParticleSystem.h"
#include "engine/routine/Routine.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/UiTweens.h"
#include "game/shop/ShopStripLayout.h"
#include "game/shop/WeaponButton.h"

ENGINE_DEFINE_COMPONENT(ShopModule) {
  f.Field("lockedSprite", &ShopModule::lockedSprite)
      .Field("unlockedSprite", &ShopModule::unlockedSprite)
      .Field("videoSprite", &ShopModule::videoSprite)
      .Field("lockedColor", &ShopModule::lockedColor)
      .Field("unlockedColor", &ShopModule::unlockedColor)
      .Field("focusParticles", &ShopModule::focusParticles)
      .Field("spacing", &ShopModule::spacing)
      .Field("padding", &ShopModule::padding);
}

void ShopModule::LateUpdate() {
  auto* scroll = GetComponent<engine::ScrollRect>();
  engine::RectTransform* content = scroll ? scroll->content.get() : nullptr;
  const int shown = ShopStripLayout::ShownCount(content);
  if (shown == laidOut_) return;
  laidOut_ = shown;
  ShopStripLayout::LayOut(content, true, spacing, padding);
}

void ShopModule::FocusOnButton(ShopButton* button) {
  if (buttonFocused) return;
  buttonFocused = true;
  const auto buttons = GetComponentsInChildren<WeaponButton>(true);
  if (buttons.empty()) return;
  const auto it = std::find(buttons.begin(), buttons.end(), dynamic_cast<WeaponButton*>(button));
  const float index = it == buttons.end() ? 0.f : static_cast<float>(it - buttons.begin());
  // A scroll position past the strip's end means its end.
  const float target = std::clamp(index / static_cast<float>(buttons.size()) * 2.f, 0.f, 1.f);
  if (auto* scroll = GetComponent<engine::ScrollRect>())
    engine::UiTweens::HorizontalNormalizedPos(scroll, target, kScrollSeconds);
  if (button) StartRoutine(Sparkle(engine::Ref<engine::GameObject>(button->gameObject())));
}

engine::Routine ShopModule::Sparkle(engine::Ref<engine::GameObject> button) {
  co_await engine::Wait::Seconds(kScrollSeconds);
  if (!button || !focusParticles) co_return;
  engine::Transform* at = button->transform();
  engine::GameObject* fx = engine::Instantiate(focusParticles.get(), at->position(), at->rotation(), at);
  if (!fx) co_return;
  fx->SetActive(true);
  if (auto* ps = fx->GetComponent<engine::ParticleSystem>()) ps->Play();
}
