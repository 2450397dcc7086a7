/*
 * Runs a coin from its drop to its payout. Enabling it starts the fall, and each frame the shadow
 * is moved after it. The first touch by the monster marks the coin as picked, plays the feedback
 * and starts the flight routine. That routine pays one coin on arrival and raises a flag, and
 * LateUpdate then switches the object off.
 */
#include "game/rewards/ZelvoCoin.h"

#include "engine/content/Fields.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "engine/physics/BoxCollider.h"
#include "engine/platform/Haptics.h"
#include "engine/render/Camera.h"
#include "engine/tween/Tweens.h"
#include "game/combat/StickmanDefender.h"
#include "game/fx/FxManager.h"
#include "game/powerups/MagnetTrigger.h"
#include "game/rewards/CurrencyManager.h"
#include "game/rewards/FalseShadow.h"
#include "game/fx/SoundCues.h"

ENGINE_DEFINE_COMPONENT(ZelvoCoin) {
  f.Field("alreadyPicked", &ZelvoCoin::alreadyPicked)
      .Field("shadow", &ZelvoCoin::shadow)
      .Field("lastPosition", &ZelvoCoin::lastPosition)
      .Field("up", &ZelvoCoin::up)
      .Method("MakeBiggerCollider", &ZelvoCoin::MakeBiggerCollider);
}

// Tweens the height to 0 over 0.3 s from wherever the coin was placed, so the ground is taken to
// be at y = 0.
void ZelvoCoin::OnEnable() { engine::Tweens::MoveY(transform(), 0.f, kDropSeconds); }

void ZelvoCoin::Update() { FalseShadow::Follow(transform(), shadow.get(), up, lastPosition); }

void ZelvoCoin::OnTriggerEnter(engine::Collider* other) {
  if (!other || alreadyPicked) return;
  engine::GameObject* go = other->gameObject();
  if (go->GetComponent<MagnetTrigger>()) return;  // the magnet pulls coins, it does not collect them
  if (!go->GetComponentInParent<StickmanDefender>(true)) return;
  // Set before anything else happens: a second collider of the monster touching the coin would
  // otherwise start a second flight and pay twice.
  alreadyPicked = true;
  FxManager* fx = FxManager::get();
  if (fx) fx->MakeCoinPickup(transform()->position());
  if (auto* box = GetComponent<engine::BoxCollider>()) box->setEnabled(false);
  StartRoutine(GoToUI());
  if (fx) fx->CoinVibration();
  engine::Haptics::Play(engine::HapticKind::Light);
  SoundCues::Fire("CoinPickup");
}

void ZelvoCoin::MakeBiggerCollider(float size) {
  if (auto* box = GetComponent<engine::BoxCollider>())
    box->size = engine::Vector3(size, size * kColliderHeightFactor, size);
}

engine::Routine ZelvoCoin::GoToUI() {
  engine::Camera* cam = engine::Camera::main();
  engine::Transform* t = transform();
  if (cam) {
    engine::Transform* camT = cam->transform();
    t->SetParent(camT, true);
    // The top-right corner in pixels, 8 units in front of the camera.
    const engine::Vector3 corner(static_cast<float>(engine::Screen::width()),
                                 static_cast<float>(engine::Screen::height()), kTargetDepth);
    // Kept in the camera's local space, where the coin now lives as its child, so the target stays
    // right while the camera moves.
    const engine::Vector3 target = camT->InverseTransformPoint(cam->ScreenToWorldPoint(corner));
    // Relative: a coin at scale 1 shrinks to 0.81.
    engine::Tweens::Scale(t, engine::Vector3(kShrinkBy, kShrinkBy, kShrinkBy), kShrinkSeconds)
        .SetRelative()
        .SetDelay(kShrinkDelay);
    while ((t->localPosition() - target).magnitude() > kArriveDistance) {
      co_await engine::Wait::NextFrame();
      // At 60 frames a second a step is 6 / 60 = 0.1 units.
      t->setLocalPosition(engine::Vector3::MoveTowards(t->localPosition(), target,
                                                       kFlightSpeed * engine::Time::deltaTime()));
    }
  }
  // Without a camera there is nowhere to fly: the coin counts at once.
  if (CurrencyManager* currency = CurrencyManager::get()) currency->AddCoins(1);
  // Switched off after this frame's routines: switching its own object off here would stop this routine
  // while it runs.
  arrived_ = true;
}

void ZelvoCoin::LateUpdate() {
  if (arrived_) gameObject()->SetActive(false);
}
