/*
 * Lets a timer in Update drive the Push routine. The first time the target is in range, Update
 * arms the timer after a short delay; when it runs out, Push squashes, tints, launches and
 * unsquashes the body. pushingEnabled links the two: Push clears it on entry and sets it at its
 * end, so the timer stands still during a push and two pushes do not overlap.
 */
#include "game/enemies/StickmanEnemyPusher.h"

#include "engine/content/Fields.h"
#include "engine/core/Time.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Renderable.h"
#include "engine/render/TrailRenderer.h"
#include "engine/tween/Tweens.h"
#include "game/enemies/EnemyMoves.h"

using engine::Color;
using engine::Vector3;

ENGINE_DEFINE_COMPONENT(StickmanEnemyPusher) {
  f.Field("loadingColor", &StickmanEnemyPusher::loadingColor)
      .Field("pushingPeriod", &StickmanEnemyPusher::pushingPeriod)
      .Field("impulseForce", &StickmanEnemyPusher::impulseForce)
      .Field("loadingTime", &StickmanEnemyPusher::loadingTime)
      .Field("squashSize", &StickmanEnemyPusher::squashSize)
      .Field("loadingParticles", &StickmanEnemyPusher::loadingParticles)
      .Field("explosionParticles", &StickmanEnemyPusher::explosionParticles)
      .Field("OnEnemyLoading", &StickmanEnemyPusher::OnEnemyLoading)
      .Field("OnEnemyPushing", &StickmanEnemyPusher::OnEnemyPushing)
      .Field("OnEnemyStunned", &StickmanEnemyPusher::OnEnemyStunned)
      .Field("invincibleWhenLoading", &StickmanEnemyPusher::invincibleWhenLoading)
      .Field("stunnedParticles", &StickmanEnemyPusher::stunnedParticles)
      .Field("fireParticles", &StickmanEnemyPusher::fireParticles)
      .Field("detectionRadius", &StickmanEnemyPusher::detectionRadius)
      .Method("GoToPreviousColor", &StickmanEnemyPusher::GoToPreviousColor);
}

namespace {
constexpr const char* kTintProperties[] = {"_Color", "_MainColor"};
}

void StickmanEnemyPusher::OnEnable() {
  // Set before the base class runs, so its OnEnable already finds a pusher that does not walk.
  movesTowardsTarget = false;
  StickmanEnemy::OnEnable();
}

void StickmanEnemyPusher::Update() {
  if (!enemyActivated && target && DistanceToTarget() < detectionRadius) {
    trailRenderer = GetComponentInChildren<engine::TrailRenderer>(true);
    ShowTrail(false);
    pushingEnabled = false;
    StartRoutine(EnablePushingLater());
    enemyActivated = true;
  }
  if (pushingEnabled) {
    pushingCounter += engine::Time::deltaTime();
    // With the defaults the first push comes about 1 + 4 = 5 s after detection, and later ones
    // about 4 + 1 + 0.4 = 5.4 s apart.
    if (pushingCounter > pushingPeriod) {
      StartRoutine(Push());
      pushingCounter = 0.f;
      return;
    }
  }
  LookToTarget();
}

engine::Routine StickmanEnemyPusher::EnablePushingLater() {
  co_await engine::Wait::Seconds(kReadySeconds);
  pushingEnabled = true;
}

void StickmanEnemyPusher::ShowTrail(bool on) {
  if (auto* trail = trailRenderer.get()) {
    // Emptied before it is shown, so no streak is drawn from where the last launch ended.
    trail->Clear();
    trail->setEnabled(on);
  }
}

engine::Routine StickmanEnemyPusher::Push() {
  pushingEnabled = false;
  EnemyMoves::Show(stunnedParticles.get(), false);
  for (auto& p : loadingParticles) EnemyMoves::Show(p.get(), true);
  GoTargetColor(loadingColor, loadingTime * 0.5f, 1, true);
  // Read before the squash, as the height to return to. The return takes 0.3 s and the timer
  // restarts only after the 0.4 s launch, so the next push does not pick up a half-squashed
  // height.
  const float restY = transform()->localScale().y;
  engine::Tweens::ScaleY(transform(), squashSize, loadingTime).SetEase(engine::Ease::InOutQuad);
  if (invincibleWhenLoading) invincible = true;
  OnEnemyLoading.Invoke();
  co_await engine::Wait::Seconds(loadingTime);

  for (auto& p : loadingParticles) EnemyMoves::Show(p.get(), false);
  for (auto& p : fireParticles)
    if (p) p->Play();
  ShowTrail(true);
  // Aimed at the moment of launch, not when the charge began, so it allows for a target that moved
  // meanwhile. Normalizing makes the impulse independent of the distance; with no target it is
  // zero.
  Vector3 direction = target ? (target->transform()->position() - transform()->position()).normalized() : Vector3::zero();
  if (rb) {
    // Forces do not move a kinematic body.
    rb->isKinematic = false;
    rb->AddForce(direction * impulseForce, engine::ForceMode::Impulse);
  }
  engine::Tweens::ScaleY(transform(), restY, kUnsquashSeconds).SetEase(engine::Ease::InBounce);
  EnemyMoves::SpawnEffect(explosionParticles, transform()->position());
  OnEnemyPushing.Invoke();
  co_await engine::Wait::Seconds(kLaunchSeconds);

  ShowTrail(false);
  if (invincibleWhenLoading) invincible = false;
  if (stunnedParticles) {
    OnEnemyStunned.Invoke();
    EnemyMoves::Show(stunnedParticles.get(), true);
  }
  for (auto& p : fireParticles)
    if (p) p->Stop();
  pushingEnabled = true;
}

// Colours are saved on the first tint only: a later one can start from materials that are still
// tinted and would save the tint as the original. Without the override a call during a running
// tint does nothing; the first tween to finish lifts that block.
void StickmanEnemyPusher::GoTargetColor(Color blinkingColor, float timeToBlink, int /*blinkTimes*/,
                                        bool overrideCurrentBlinking) {
  const std::vector<engine::Renderable*> renderers = EnemyMoves::BodyRenderers(gameObject());
  if (overrideCurrentBlinking) {
    for (engine::Renderable* r : renderers) engine::Tweens::Kill(r, true);
    blockedBlinking = false;
  } else if (blockedBlinking) {
    return;
  }
  blockedBlinking = true;
  if (!colorsCreated_) {
    colorsCreated_ = true;
    previousColor.clear();
    rememberColor = true;
  }
  engine::Ref<StickmanEnemyPusher> self(this);
  for (engine::Renderable* r : renderers) {
    std::vector<engine::Material*> materials = r->materials();
    for (size_t m = 0; m < materials.size(); ++m) {
      for (const char* property : kTintProperties) {
        if (!materials[m]->HasProperty(property) || materials[m]->GetColor(property).a <= kMinBlinkAlpha) continue;
        if (rememberColor) previousColor.push_back(materials[m]->GetColor(property));
        EnemyMoves::TintTo(r, m, property, blinkingColor, timeToBlink).OnComplete([self] {
          if (auto* s = self.get()) s->blockedBlinking = false;
        });
      }
    }
  }
  rememberColor = false;
}

// Colours are matched by position alone, so this walk must keep the order and the alpha test of
// GoTargetColor. If the first material has both properties and the second only _Color, entries 0
// and 1 go to the first and entry 2 to the second. With nothing remembered it changes nothing.
void StickmanEnemyPusher::GoToPreviousColor() {
  size_t index = 0;
  for (engine::Renderable* r : EnemyMoves::BodyRenderers(gameObject())) {
    std::vector<engine::Material*> materials = r->materials();
    for (size_t m = 0; m < materials.size(); ++m) {
      for (const char* property : kTintProperties) {
        if (!materials[m]->HasProperty(property) || materials[m]->GetColor(property).a <= kMinBlinkAlpha) continue;
        if (index >= previousColor.size()) return;
        const Color back = previousColor[index++];
        EnemyMoves::TintTo(r, m, property, back, kBackToColorSeconds);
      }
    }
  }
}
