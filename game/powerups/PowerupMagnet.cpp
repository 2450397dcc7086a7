#include "game/powerups/PowerupMagnet.h"

#include "engine/content/Fields.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/physics/SphereCollider.h"
#include "game/combat/StickmanDefender.h"
#include "game/rewards/ZelvoCoin.h"

ENGINE_DEFINE_COMPONENT(PowerupMagnet) {
  f.Field("range", &PowerupMagnet::range)
      .Field("attractSpeed", &PowerupMagnet::attractSpeed)
      .Field("magnetTrigger", &PowerupMagnet::magnetTrigger)
      .Field("rideHeight", &PowerupMagnet::rideHeight);
}

void PowerupMagnet::ApplyEffects() {
  Powerup::ApplyEffects();
  isActive = true;
  if (magnetTrigger) {
    if (auto* sphere = magnetTrigger->GetComponent<engine::SphereCollider>()) sphere->radius = range;
    magnetTrigger->SetActive(true);
  }
  if (character) {
    transform()->SetParent(character->transform(), false);
    transform()->setLocalPosition(engine::Vector3(0.f, rideHeight, 0.f));
  }
}

void PowerupMagnet::OnCoinEnter(engine::Collider* other) {
  if (!isActive || !other) return;
  ZelvoCoin* coin = other->gameObject()->GetComponentInParent<ZelvoCoin>(true);
  // A coin already taken by the monster (or flying to the counter) is the coin rule's, not the magnet's.
  if (!coin || coin->alreadyPicked) return;
  for (auto& c : pulled_)
    if (c.get() == coin) return;
  pulled_.emplace_back(coin);
}

void PowerupMagnet::Update() {
  Powerup::Update();
  if (!isActive || !magnetTrigger) return;
  const engine::Vector3 to = magnetTrigger->transform()->position();
  const float step = attractSpeed * engine::Time::deltaTime();
  for (auto& coin : pulled_) {
    if (!coin || coin->alreadyPicked) continue;
    engine::Transform* t = coin->transform();
    t->setPosition(engine::Vector3::MoveTowards(t->position(), to, step));
  }
}

// The magnet leaves the speed multiplier alone: a speed power-up running beside it keeps its boost.
void PowerupMagnet::StopEffects() {
  if (magnetTrigger) magnetTrigger->SetActive(false);
  BaseStop();
  isActive = false;
  pulled_.clear();
  // It rode on the monster: it goes rather than travel on with a kept monster.
  engine::Destroy(gameObject());
}
