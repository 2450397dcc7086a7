/*
 * Turns contacts into crate damage and a final shower of rewards. OnContact sorts a touch into a
 * giant's crush, which goes straight to EndSequence, or a thrown projectile's hit, which lowers
 * hitsToDestroy, blinks the crate and starts a cooldown until the count runs out. EndSequence
 * latches bursting_ and starts a routine that runs Burst and then Finish. That latch, hittable and
 * blockedBlinking gate the burst, the hits and the blink separately.
 */
#include "game/rewards/CrateController.h"

#include <algorithm>

#include "engine/content/Fields.h"
#include "engine/core/LayerMask.h"
#include "engine/core/Random.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/render/Renderable.h"
#include "engine/tween/EaseNames.h"
#include "engine/tween/Tweens.h"
#include "game/combat/BlinkParts.h"
#include "game/combat/Projectile.h"
#include "game/combat/StickmanDefender.h"
#include "game/flow/GameManager.h"

ENGINE_DEFINE_COMPONENT(CrateController) {
  f.Field("specialReward", &CrateController::specialReward)
      .Field("specialRewardIsCoin", &CrateController::specialRewardIsCoin)
      .Field("isArcDistribution", &CrateController::isArcDistribution)
      .Field("arcAngle", &CrateController::arcAngle)
      .Field("minRandomCoins", &CrateController::minRandomCoins)
      .Field("maxRandomCoins", &CrateController::maxRandomCoins)
      .Field("maxArcSpawningRadius", &CrateController::maxArcSpawningRadius)
      .Field("minSpawningRadius", &CrateController::minSpawningRadius)
      .Field("maxSpawningRadius", &CrateController::maxSpawningRadius)
      .Field("jumpPower", &CrateController::jumpPower)
      .Field("jumpDuration", &CrateController::jumpDuration)
      .Field("easeFunction", &CrateController::easeFunction)
      .Field("hittable", &CrateController::hittable)
      .Field("targetColor", &CrateController::targetColor)
      .Field("blinkTime", &CrateController::blinkTime)
      .Method("HittableCooldown", &CrateController::HittableCooldown)
      .Method("MakeBlinkEffects", &CrateController::MakeBlinkEffects);
}

using engine::Vector3;

namespace {
constexpr const char* kBlinkProperties[] = {"_Color", "_MainColor"};

Vector3 Turned(const Vector3& v, float degrees) { return engine::Quaternion::Euler(0.f, degrees, 0.f) * v; }

}  // namespace

// Each k adds a mirrored pair, and an odd count first places one point on the axis. With arcAngle
// 30, a count of 3 gives turns of 0, -30 and +30 degrees, while 4 gives -15, +15, -45 and +45. A
// count of zero or less gives an empty list.
std::vector<Vector3> CrateController::FanPoints(const Vector3& at, int count, float arcAngle, float radius) {
  std::vector<Vector3> out;
  const Vector3 behind(0.f, 0.f, -radius);
  const bool odd = count % 2 == 1;
  if (odd && count > 0) out.push_back(at + behind);
  for (int k = odd ? 1 : 0; static_cast<int>(out.size()) < count; ++k) {
    const float angle = odd ? arcAngle * static_cast<float>(k) : arcAngle / 2.f + arcAngle * static_cast<float>(k);
    out.push_back(at + Turned(behind, -angle));
    if (static_cast<int>(out.size()) < count) out.push_back(at + Turned(behind, angle));
  }
  return out;
}

std::vector<Vector3> CrateController::ScatterPoints(const Vector3& at, int count, float minRadius, float maxRadius) {
  std::vector<Vector3> out;
  if (count <= 0) return out;
  out.push_back(at);
  for (int i = 1; i < count; ++i) {
    // Towards the centre line: a crate right of it scatters to its left, and the other way round.
    const float lateral = at.x > 0.f ? engine::Random::Range(-maxRadius, 0.f) : engine::Random::Range(0.f, maxRadius);
    // Depth skips the band nearer than minRadius: with 0.5 and 1 it falls in 0.5 to 1 or -1 to
    // -0.5, so later points keep clear of the first one.
    const float depth = engine::Random::value() < 0.5f ? engine::Random::Range(minRadius, maxRadius)
                                                       : engine::Random::Range(-maxRadius, -minRadius);
    out.push_back(at + Vector3(lateral, 0.f, depth));
  }
  return out;
}

void CrateController::Start() {
  const int layer = engine::LayerMask::NameToLayer(kLayer);
  // An unknown layer name gives a negative index; the crate then keeps the layer it has.
  if (layer >= 0) gameObject()->setLayer(layer);
}

void CrateController::OnCollisionEnter(const engine::Collision& collision) { OnContact(collision.collider); }

void CrateController::OnContact(engine::Collider* other) {
  if (!other || bursting_) return;
  engine::GameObject* go = other->gameObject();
  // Checked before hittable, so a giant bursts the crate even during the hit cooldown; a monster
  // of normal size does nothing.
  if (auto* monster = go->GetComponentInParent<StickmanDefender>(true)) {
    if (monster->destroyEnemyOnTouch()) EndSequence(0.f);
    return;
  }
  // A projectile arriving during the cooldown leaves here, so it is neither destroyed nor counted.
  if (!hittable || go->layer() != engine::LayerMask::NameToLayer(kProjectileLayer)) return;
  Projectile* projectile = go->GetComponentInParent<Projectile>(true);
  if (!projectile || !projectile->isThrown) return;
  engine::Destroy(projectile->gameObject());
  --hitsToDestroy;
  MakeBlinkEffects();
  OnPlayerTargetHit.Invoke();
  HittableCooldown();
  // The wait lets the blink reach targetColor before the crate bursts.
  if (hitsToDestroy <= 0) EndSequence(blinkTime);
}

void CrateController::HittableCooldown() { StartRoutine(Cooldown()); }

engine::Routine CrateController::Cooldown() {
  hittable = false;
  co_await engine::Wait::Seconds(kCooldownSeconds);
  hittable = true;
}

void CrateController::MakeBlinkEffects() {
  // A second blink started midway would take the tinted colour as its start and return to that, so
  // one runs at a time.
  if (blockedBlinking) return;
  blockedBlinking = true;
  engine::Ref<CrateController> self(this);
  for (engine::Renderable* r : BlinkParts::Of(gameObject())) {
    engine::Ref<engine::Renderable> renderer(r);
    std::vector<engine::Material*> materials = r->materials();
    for (size_t m = 0; m < materials.size(); ++m)
      for (const char* property : kBlinkProperties) {
        if (!materials[m]->HasProperty(property)) continue;
        // The material is looked up again by index at each step through the Ref, so a tween that
        // outlives its renderer does not touch it.
        auto get = [renderer, m, property] {
          auto* rr = renderer.get();
          return rr ? rr->materials()[m]->GetColor(property) : engine::Color();
        };
        auto set = [renderer, m, property](engine::Color c) {
          if (auto* rr = renderer.get()) rr->materials()[m]->SetColor(property, c);
        };
        engine::Tweens::To(get, set, targetColor, blinkTime)
            .SetLoops(2, engine::LoopType::Yoyo)
            .SetTarget(r)
            .OnComplete([self] {
              if (auto* s = self.get()) s->blockedBlinking = false;
            });
      }
  }
}

void CrateController::EndSequence(float delay) {
  // The first call wins; a later one can neither restart the burst nor change its delay.
  if (bursting_) return;
  bursting_ = true;
  hittable = false;
  StartRoutine(BurstAfter(delay));
}

engine::Routine CrateController::BurstAfter(float delay) {
  if (delay > 0.f) co_await engine::Wait::Seconds(delay);
  // Burst reads the crate's position and starts the coins before Finish destroys the crate.
  Burst();
  Finish();
}

void CrateController::Burst() {
  const Vector3 at = transform()->position();
  PlayEffect(scoreParticles.get(), at);
  PlayEffect(deathParticles.get(), at);
  if (!specialReward) return;
  if (!specialRewardIsCoin) {
    if (engine::GameObject* reward = engine::Instantiate(specialReward.get(), at, specialReward->transform()->rotation()))
      reward->SetActive(true);
    return;
  }
  // The upper bound is exclusive: 3 and 5 give 3 or 4 coins. A maximum below the minimum is raised
  // to it.
  const int count = engine::Random::Range(minRandomCoins, std::max(minRandomCoins, maxRandomCoins));
  const std::vector<Vector3> points = isArcDistribution
                                          ? FanPoints(at, count, arcAngle, maxArcSpawningRadius)
                                          : ScatterPoints(at, count, minSpawningRadius, maxSpawningRadius);
  GameManager* gm = GameManager::get();
  // Without a GameManager the limit is so wide that the clamp below changes nothing in practice.
  const float limit = gm ? gm->CurrentXLimit() : 1e9f;
  for (Vector3 p : points) {
    engine::GameObject* coin = engine::Instantiate(specialReward.get(), at, specialReward->transform()->rotation());
    if (!coin) continue;
    coin->SetActive(true);
    // The jump replaces the coin's own drop to the ground.
    engine::Tweens::Kill(coin->transform());
    // With a limit of 3, a point at x 3.4 lands at 3; y 0 gives the coins one landing height
    // whatever the crate's own.
    p.x = std::clamp(p.x, -limit, limit);
    p.y = 0.f;
    engine::Tweens::Jump(coin->transform(), p, jumpPower, 1, jumpDuration).SetEase(easeFunction);
  }
}

void CrateController::Finish() {
  RemoveFromTargets();
  DestroySelf();
}
