/*
 * Counts play time and, each time the count reaches shootFrequency, pulses the launcher and then
 * throws a copy of the prefab. The throw sits in the pulse's completion callback, so it comes
 * after the movement and not at the moment Shoot is called.
 */
#include "game/combat/ShootingVulcano.h"

#include "engine/content/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/physics/Rigidbody.h"
#include "engine/tween/Tweens.h"
#include "game/flow/GameManager.h"

ENGINE_DEFINE_COMPONENT(ShootingVulcano) {
  f.Field("shootFrequency", &ShootingVulcano::shootFrequency)
      .Field("initialDelay", &ShootingVulcano::initialDelay)
      .Field("projectilePrefab", &ShootingVulcano::projectilePrefab)
      .Field("shootForce", &ShootingVulcano::shootForce)
      .Field("shootPoint", &ShootingVulcano::shootPoint)
      .Field("animTime", &ShootingVulcano::animTime)
      .Method("Shoot", &ShootingVulcano::Shoot);
}

// Starting below zero adds the delay to the first period only: with a delay of 1 and a frequency
// of 3, the first pulse comes after 4 s of play and later ones 3 s apart.
void ShootingVulcano::Start() { shootCount = -initialDelay; }

void ShootingVulcano::Update() {
  GameManager* gm = GameManager::get();
  if (!gm || gm->currentState != GameState::Playing) return;
  shootCount += engine::Time::deltaTime();
  if (shootCount >= shootFrequency) {
    Shoot();
    shootCount = 0.f;
  }
}

void ShootingVulcano::Shoot() {
  // The launcher can be destroyed while it pulses, so the callback holds a Ref and checks it
  // first.
  engine::Ref<ShootingVulcano> self(this);
  engine::Tweens::ScaleY(transform(), kPulse, animTime)
      .SetRelative()
      .SetLoops(2, engine::LoopType::Yoyo)
      .OnComplete([self] {
        ShootingVulcano* v = self.get();
        if (!v || !v->projectilePrefab) return;
        engine::Transform* at = v->shootPoint ? v->shootPoint.get() : v->transform();
        engine::GameObject* copy = engine::Instantiate(v->projectilePrefab->gameObject(), at->position(),
                                                       v->projectilePrefab->transform()->rotation());
        if (!copy) return;
        copy->SetActive(true);
        if (auto* body = copy->GetComponent<engine::Rigidbody>()) body->AddForce(v->shootForce, engine::ForceMode::Impulse);
        engine::Destroy(copy, kProjectileLifetime);
      });
}
