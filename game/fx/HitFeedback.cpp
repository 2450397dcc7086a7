/*
 * Turns each reported loss of health into a sound, a burst of sparks and a floating number. Awake
 * builds both pools and installs a callback in CombatLinks; OnHurt then runs per hit, and
 * LateUpdate ages the numbers in use and has Place project them to the screen. The number slots
 * are the shared state: OnHurt switches one on, LateUpdate switches it off when its time is up.
 * OnDestroy takes the callback out again.
 */
#include "game/fx/HitFeedback.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/content/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneSingleton.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/Text.h"
#include "game/combat/CombatLinks.h"
#include "game/combat/Stickman.h"
#include "game/combat/StickmanDefender.h"
#include "game/fx/SoundCues.h"

using engine::Vector3;

ENGINE_DEFINE_COMPONENT(HitFeedback) {
  f.Field("sparkTemplate", &HitFeedback::sparkTemplate)
      .Field("sparkTowardsCamera", &HitFeedback::sparkTowardsCamera)
      .Field("numberTemplate", &HitFeedback::numberTemplate)
      .Field("numberPoolSize", &HitFeedback::numberPoolSize)
      .Field("numberSeconds", &HitFeedback::numberSeconds)
      .Field("numberRise", &HitFeedback::numberRise)
      .Field("numberPopScale", &HitFeedback::numberPopScale)
      .Field("numberPopSeconds", &HitFeedback::numberPopSeconds)
      .Field("numberFadeShare", &HitFeedback::numberFadeShare)
      .Field("numberAbove", &HitFeedback::numberAbove)
      .Field("enemyNumberColor", &HitFeedback::enemyNumberColor)
      .Field("monsterNumberColor", &HitFeedback::monsterNumberColor)
      .Field("monsterNumberScale", &HitFeedback::monsterNumberScale)
      .Field("minShownDamage", &HitFeedback::minShownDamage);
}

HitFeedback* HitFeedback::get() { return engine::SceneSingleton<HitFeedback>::Get(true); }

void HitFeedback::Awake() {
  engine::SceneSingleton<HitFeedback>::Set(this);
  if (sparkTemplate) {
    engine::GameObject* copy = engine::Instantiate(sparkTemplate.get(), transform());
    copy->SetActive(true);
    for (engine::ParticleSystem* ps : copy->GetComponentsInChildren<engine::ParticleSystem>(true)) {
      // Emitted into by hand; the particles stay where they were born when the system moves on.
      ps->simulationSpace = engine::ParticleSpace::World;
      ps->playOnAwake = false;
      ps->rateOverTime = 0.f;
      sparks_.emplace_back(ps);
    }
  }
  if (numberTemplate) {
    engine::Transform* parent = numberTemplate->transform()->parent();
    // A negative size is raised to 0 before the cast, which would otherwise make it huge. With 0,
    // hits still spark and sound but show no numbers.
    numbers_.resize(static_cast<size_t>(std::max(0, numberPoolSize)));
    for (Number& n : numbers_) {
      engine::Text* text = engine::Instantiate(numberTemplate.get(), parent);
      text->gameObject()->SetActive(false);
      // 15 characters is the longest label DamageLabel's 16-byte buffer can hold, so assigning one
      // later needs no new memory.
      text->text.reserve(15);
      n.text = text;
    }
  }
  // The callback holds a Ref and tests it on every call instead of capturing a bare this.
  engine::Ref<HitFeedback> self(this);
  CombatLinks::get().onHurt = [self](Stickman* fighter, float amount) {
    if (auto* s = self.get()) s->OnHurt(fighter, amount);
  };
}

void HitFeedback::OnDestroy() {
  engine::SceneSingleton<HitFeedback>::Clear(this);
  CombatLinks::get().onHurt = nullptr;
}

void HitFeedback::DamageLabel(float amount, char (&out)[16]) {
  const float rounded = std::round(amount);
  if (std::fabs(amount - rounded) < 0.05f)
    std::snprintf(out, sizeof out, "-%d", static_cast<int>(rounded));
  else
    std::snprintf(out, sizeof out, "-%.1f", static_cast<double>(amount));
}

void HitFeedback::OnHurt(Stickman* fighter, float amount) {
  if (!fighter || !isActiveAndEnabled()) return;
  // The cast decides the sound here and the number's colour and scale further down.
  const bool monster = dynamic_cast<StickmanDefender*>(fighter) != nullptr;
  // A hit that kills is heard as the death alone: both at once are one noise.
  if (monster) SoundCues::Fire("MonsterHurt");
  else if (fighter->health > 0.f) SoundCues::Fire("EnemyHit", fighter->SoundKind());
  // The sound has already been fired, so a hurt below the limit is heard but not seen.
  if (amount < minShownDamage) return;
  // The struck body: its collider's box, else a body-high point over its origin.
  Vector3 centre = fighter->transform()->position() + Vector3(0.f, 0.5f, 0.f);
  // Half sizes: with the centre 0.5 above the origin, this box reaches from the origin to 1 unit
  // up.
  Vector3 extents(0.3f, 0.5f, 0.3f);
  if (auto* c = fighter->GetComponent<engine::Collider>(); c && c->enabled()) {
    centre = c->bounds().center;
    extents = c->bounds().extents;
  }
  engine::Camera* cam = engine::Camera::main();
  // Without a camera the direction is zero and the sparks sit at the body's centre.
  Vector3 towardsCamera = cam ? (cam->transform()->position() - centre).normalized() : Vector3::zero();
  const Vector3 hitPoint = centre + towardsCamera * (sparkTowardsCamera * std::max(extents.x, extents.z));
  for (auto& ref : sparks_) {
    engine::ParticleSystem* ps = ref.get();
    if (!ps) continue;
    ps->transform()->setPosition(hitPoint);
    // A system with no burst set up gives out 8 particles.
    ps->Emit(ps->bursts.empty() ? 8 : ps->bursts.front().count);
  }
  // Also keeps the modulo below from dividing by zero.
  if (numbers_.empty()) return;
  // The next free number, else the oldest one.
  size_t pick = nextNumber_ % numbers_.size();
  // The search starts after the last slot handed out and wraps round. If all are busy, pick stays
  // at that start, which is the oldest because slots are used in turn.
  for (size_t i = 0; i < numbers_.size(); ++i) {
    size_t k = (nextNumber_ + i) % numbers_.size();
    if (!numbers_[k].active) {
      pick = k;
      break;
    }
  }
  // Stored unwrapped; the next hit's modulo wraps it, so in a pool of 12 a value of 12 means slot
  // 0.
  nextNumber_ = pick + 1;
  Number& n = numbers_[pick];
  engine::Text* text = n.text.get();
  if (!text) return;
  char label[16];
  DamageLabel(amount, label);
  text->text.assign(label);
  text->color = monster ? monsterNumberColor : enemyNumberColor;
  n.scale = monster ? monsterNumberScale : 1.f;
  // The point is fixed at the hit, so the number does not follow the fighter afterwards.
  n.world = Vector3(centre.x, centre.y + extents.y + numberAbove, centre.z);
  n.age = 0.f;
  n.active = true;
  text->gameObject()->SetActive(true);
  // Placed at once, so a reused text does not wait at its old spot for the next LateUpdate.
  Place(n);
}

void HitFeedback::LateUpdate() {
  const float dt = engine::Time::deltaTime();
  for (Number& n : numbers_) {
    if (!n.active) continue;
    n.age += dt;
    // A slot whose text is gone is freed as well.
    if (n.age >= numberSeconds || !n.text) {
      n.active = false;
      if (auto* t = n.text.get()) t->gameObject()->SetActive(false);
      continue;
    }
    Place(n);
  }
}

void HitFeedback::Place(Number& n) {
  engine::Text* text = n.text.get();
  engine::Camera* cam = engine::Camera::main();
  if (!text || !cam) return;
  const Vector3 screen = cam->WorldToScreenPoint(n.world);
  const float life = numberSeconds > 0.f ? n.age / numberSeconds : 1.f;
  // Halfway through its life a number has risen 1 - 0.25 = 0.75 of the way, 52.5 of 70 pixels.
  const float rise = numberRise * (1.f - (1.f - life) * (1.f - life));  // quick off the hit, easing out
  engine::Transform* t = text->transform();
  t->setPosition(Vector3(screen.x, screen.y + rise, t->position().z));
  // With the defaults, at 0.06 s pop is 0.5 and the size 1.5 - 0.5 × 0.5 = 1.25, times the
  // number's own scale.
  const float pop = numberPopSeconds > 0.f ? std::min(1.f, n.age / numberPopSeconds) : 1.f;
  t->setLocalScale(Vector3::one() * (n.scale * (numberPopScale + (1.f - numberPopScale) * pop)));
  const float fadeFrom = 1.f - numberFadeShare;
  // With a share of 0.4 the fade starts at life 0.6, and at 0.8 alpha is 0.5. A share of 0 skips
  // the division and never fades.
  const float alpha = life <= fadeFrom || numberFadeShare <= 0.f ? 1.f : 1.f - (life - fadeFrom) / numberFadeShare;
  text->color.a = std::clamp(alpha, 0.f, 1.f);
  // Behind the camera a point projects mirrored: keep it hidden.
  if (text->enabled() != (screen.z > 0.f)) text->setEnabled(screen.z > 0.f);
}

int HitFeedback::activeNumbers() const {
  return static_cast<int>(std::count_if(numbers_.begin(), numbers_.end(), [](const Number& n) { return n.active; }));
}
