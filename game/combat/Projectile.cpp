#include "game/combat/Projectile.h"

#include "engine/content/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/tween/Tweens.h"
#include "game/combat/BulletController.h"
#include "game/combat/StickmanDefender.h"
#include "game/combat/ThrowableWeapon.h"
#include "game/common/IMoneyBlock.h"
#include "game/common/PlayerTarget.h"
#include "game/fx/SoundCues.h"

ENGINE_DEFINE_COMPONENT(Projectile) {
  f.Field("alreadyCollided", &Projectile::alreadyCollided)
      .Field("isPiercingProjectile", &Projectile::isPiercingProjectile)
      .Field("isThrown", &Projectile::isThrown);
}

namespace {

void ShrinkAndDestroy(engine::GameObject* go, float seconds) {
  engine::Ref<engine::GameObject> ref(go);
  engine::Tweens::Scale(go->transform(), engine::Vector3::zero(), seconds).OnComplete([ref] {
    if (auto* g = ref.get()) engine::Destroy(g);
  });
}

}  // namespace

void Projectile::Awake() {
  if (!isPiercingProjectile) return;
  for (Projectile* p : GetComponentsInChildren<Projectile>(true)) {
    p->isPiercingProjectile = true;
    for (engine::Collider* c : p->GetComponents<engine::Collider>()) c->isTrigger = true;
  }
}

void Projectile::Update() {
  // Nothing is down there to meet it: without this it would fly on for the rest of the level.
  if (isThrown && transform()->position().y < kLostBelow) engine::Destroy(gameObject());
}

void Projectile::OnCollisionEnter(const engine::Collision& collision) {
  if (!isPiercingProjectile) ContactStep(collision.collider);
}

void Projectile::OnTriggerEnter(engine::Collider* other) {
  if (isPiercingProjectile) ContactStep(other);
}

void Projectile::DisableColliders() {
  for (engine::Collider* c : GetComponentsInChildren<engine::Collider>(true)) c->setEnabled(false);
}

void Projectile::ContactStep(engine::Collider* other) {
  if (alreadyCollided || !other) return;
  // A weapon still held by the monster is not in flight: it touches the monster's world without vanishing.
  if (GetComponentInParent<StickmanDefender>(true)) return;

  engine::GameObject* otherObject = other->gameObject();
  // The monster's own pieces pass through it (they start inside its box).
  if (otherObject->GetComponentInParent<StickmanDefender>(true)) return;
  bool hit = false;
  Stickman* fighter = otherObject->GetComponentInParent<Stickman>();
  if (fighter && !dynamic_cast<StickmanDefender*>(fighter)) {
    fighter->GetProjectileHit(transform());
    hit = true;
  }
  if (auto* block = otherObject->GetComponent<IMoneyBlock>()) {
    block->SpawnMoney();
    hit = true;
  }
  // A crate counts a thrown projectile's touch itself; that is not a hit for the projectile.
  if (auto* target = otherObject->GetComponent<PlayerTarget>())
    target->OnContact(GetComponentInChildren<engine::Collider>(true));

  const bool metEnemyBullet = otherObject->GetComponentInParent<BulletController>(true) != nullptr;
  if ((!hit && !metEnemyBullet) || isPiercingProjectile) {
    if (!removalStarted_) {
      removalStarted_ = true;
      StartRoutine(DelayedRemoval());
    }
  } else {
    alreadyCollided = true;
    SoundCues::Fire("WeaponHit");
    DisableColliders();
    ShrinkAndDestroy(gameObject(), kHitShrinkSeconds);
  }

  if (auto* thrown = GetComponent<ThrowableWeapon>())
    if (thrown->onImpactParticles) {
      engine::GameObject* fx = engine::Instantiate(thrown->onImpactParticles.get(), transform()->position(),
                                                   transform()->rotation());
      if (fx) fx->SetActive(true);
    }
}

engine::Routine Projectile::DelayedRemoval() {
  co_await engine::Wait::Seconds(isPiercingProjectile ? kPiercingSeconds : kRestSeconds);
  if (alreadyCollided) co_return;  // a later hit already shrinks it away
  DisableColliders();
  ShrinkAndDestroy(gameObject(), kRestShrinkSeconds);
}
