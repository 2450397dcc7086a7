/*
 * Keeps one RectTransform on the side the left-handed setting asks for. Follow compares the
 * setting with mirrored_ and flips only on a difference, so repeated change events leave the
 * element where it is.
 */
#include "game/settings/LeftHandedMirror.h"

#include "engine/content/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "game/settings/PlayerSettings.h"

ENGINE_DEFINE_COMPONENT(LeftHandedMirror) {}

void LeftHandedMirror::Awake() {
  onChange_ = PlayerSettings::changed().Subscribe([this] { Follow(); });
}

void LeftHandedMirror::Follow() {
  const bool want = PlayerSettings::Get(PlayerSetting::LeftHanded);
  if (want == mirrored_) return;
  auto* rt = dynamic_cast<engine::RectTransform*>(transform());
  if (!rt) return;
  Flip(*rt);
  mirrored_ = want;
}

void LeftHandedMirror::Flip(engine::RectTransform& rt) {
  // All old values are read before the first write, since each new anchor comes from the opposite
  // old one: anchors 0 to 0.25 become 0.75 to 1.
  const engine::Vector2 min = rt.anchorMin(), max = rt.anchorMax(), pivot = rt.pivot();
  const engine::Vector2 pos = rt.anchoredPosition();
  rt.setAnchorMin({1.f - max.x, min.y});
  rt.setAnchorMax({1.f - min.x, max.y});
  rt.setPivot({1.f - pivot.x, pivot.y});
  rt.setAnchoredPosition({-pos.x, pos.y});
}
