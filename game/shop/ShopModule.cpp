/*
 * Keeps a horizontal strip of buttons laid out and scrolls it to one chosen button. LateUpdate
 * counts the shown buttons and lays them out again only when the count changed. A focus request
 * lays out at once, starts the scroll tween, then starts a routine that waits as long as the tween
 * before it spawns particles on the button. Both paths record the count in laidOut_.
 */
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
  // laidOut_ starts at -1, which no count equals, so the first update lays out even an empty
  // strip.
  if (shown == laidOut_) return;
  laidOut_ = shown;
  ShopStripLayout::LayOut(content, true, spacing, padding);
}

void ShopModule::FocusOnButton(ShopButton* button) {
  if (buttonFocused) return;
  // Set before the checks below, so a call with a null button or no scroll view uses up the one
  // focus too.
  buttonFocused = true;
  auto* scroll = GetComponent<engine::ScrollRect>();
  auto* at = button ? dynamic_cast<engine::RectTransform*>(button->transform()) : nullptr;
  engine::RectTransform* view =
      scroll ? (scroll->viewport ? scroll->viewport.get() : dynamic_cast<engine::RectTransform*>(transform())) : nullptr;
  if (scroll && at && view) {
    ShopStripLayout::LayOut(scroll->content.get(), true, spacing, padding);  // the button may have just shown itself
    laidOut_ = ShopStripLayout::ShownCount(scroll->content.get());
    // Needs the layout just above: the target is worked out from the button positions and content
    // width that LayOut wrote.
    const float target = ShopStripLayout::FocusPosition(scroll->content.get(), at, view->rect().size().x, padding);
    engine::UiTweens::HorizontalNormalizedPos(scroll, target, kScrollSeconds);
  }
  if (button) StartRoutine(Sparkle(engine::Ref<engine::GameObject>(button->gameObject())));
}

engine::Routine ShopModule::Sparkle(engine::Ref<engine::GameObject> button) {
  co_await engine::Wait::Seconds(kScrollSeconds);
  // Tested after the wait, because the button may have gone while the strip was scrolling.
  if (!button || !focusParticles) co_return;
  engine::Transform* at = button->transform();
  engine::GameObject* fx = engine::Instantiate(focusParticles.get(), at->position(), at->rotation(), at);
  if (!fx) co_return;
  fx->SetActive(true);
  if (auto* ps = fx->GetComponent<engine::ParticleSystem>()) ps->Play();
}
