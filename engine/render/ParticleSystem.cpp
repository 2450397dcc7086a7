/*
 * Runs the particles of an effect, from the settings read from content to the colours, sizes and
 * world positions they are drawn with. Play and Stop only set flags and timers; Update passes the
 * frame's time to Simulate, which moves the living particles, then turns the emission rate and due
 * bursts into a count for Spawn. Emit goes straight to Spawn, so it works without Play. Particles
 * are kept in simulation space, and growth and fading are worked out on demand, never stored.
 */
#include "engine/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/content/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"

// The numbers repeat the order of the enumerators in the header, so the two must change together.
ENGINE_ENUM_NAMES(engine::ParticleShapeType, {"Point", 0}, {"Sphere", 1}, {"Hemisphere", 2}, {"Cone", 3},
                  {"Circle", 4}, {"Box", 5})
ENGINE_ENUM_NAMES(engine::ParticleSpace, {"Local", 0}, {"World", 1})
ENGINE_ENUM_NAMES(engine::ParticleSprite, {"SoftCircle", 0}, {"Circle", 1}, {"Square", 2}, {"Star", 3},
                  {"Spark", 4})

namespace engine {

template <>
struct FieldTraits<ParticleRange> : PlainCopy<ParticleRange> {
  // A single number gives a constant range. A pair is put in order, so [5, 2] reads as 2 to 5 and
  // min never exceeds max.
  static void Read(const Json& j, ParticleRange& v, ReadContext& c) {
    if (j.is_number()) {
      float f = 0;
      ReadValue(j, f, c);
      v = ParticleRange(f);
      return;
    }
    auto n = content_detail::Numbers(j, c, 2, 2);
    v = ParticleRange(std::min(n[0], n[1]), std::max(n[0], n[1]));
  }
};

void ParticleBurst::DeclareFields(FieldList<ParticleBurst>& f) {
  f.Field("time", &ParticleBurst::time)
      .Field("count", &ParticleBurst::count)
      .Field("cycles", &ParticleBurst::cycles)
      .Field("interval", &ParticleBurst::interval);
}

ENGINE_DEFINE_COMPONENT(ParticleSystem) {
  f.Field("duration", &ParticleSystem::duration)
      .Field("looping", &ParticleSystem::looping)
      .Field("playOnAwake", &ParticleSystem::playOnAwake)
      .Field("useUnscaledTime", &ParticleSystem::useUnscaledTime)
      .Field("startDelay", &ParticleSystem::startDelay)
      .Field("startLifetime", &ParticleSystem::startLifetime)
      .Field("startSpeed", &ParticleSystem::startSpeed)
      .Field("startSize", &ParticleSystem::startSize)
      .Field("startRotation", &ParticleSystem::startRotation)
      .Field("angularVelocity", &ParticleSystem::angularVelocity)
      .Field("startColor", &ParticleSystem::startColor)
      .Field("startColors", &ParticleSystem::startColors)
      .Field("gravityModifier", &ParticleSystem::gravityModifier)
      .Field("drag", &ParticleSystem::drag)
      .Field("simulationSpace", &ParticleSystem::simulationSpace)
      .Field("maxParticles", &ParticleSystem::maxParticles)
      .Field("rateOverTime", &ParticleSystem::rateOverTime)
      .Field("bursts", &ParticleSystem::bursts)
      .Field("shapeType", &ParticleSystem::shapeType)
      .Field("shapeRadius", &ParticleSystem::shapeRadius)
      .Field("shapeAngle", &ParticleSystem::shapeAngle)
      .Field("shapeBoxSize", &ParticleSystem::shapeBoxSize)
      .Field("randomDirection", &ParticleSystem::randomDirection)
      .Field("colorOverLifetime", &ParticleSystem::colorOverLifetime)
      .Field("sizeOverLifetime", &ParticleSystem::sizeOverLifetime)
      .Field("sprite", &ParticleSystem::sprite)
      .Field("stretch", &ParticleSystem::stretch);
}

// A constant range returns its value without drawing a random number.
float ParticleRange::Pick() const { return min == max ? min : Random::Range(min, max); }

namespace {
template <class F>
void ForSystems(ParticleSystem* self, bool withChildren, F&& f) {
  if (!withChildren) {
    f(self);
    return;
  }
  for (ParticleSystem* ps : self->GetComponentsInChildren<ParticleSystem>(false)) f(ps);
}
}  // namespace

void ParticleSystem::Play(bool withChildren) {
  ForSystems(this, withChildren, [](ParticleSystem* ps) {
    // A paused system only resumes: its time, remaining delay and burst counts carry on where they
    // were.
    if (ps->paused_) {
      ps->paused_ = false;
      return;
    }
    // A system still emitting is left alone. One that has finished emitting but still has living
    // particles starts a new run, and those particles stay.
    if (ps->playing_ && ps->emitting_) return;
    ps->playing_ = true;
    ps->emitting_ = true;
    ps->time_ = 0.f;
    ps->delayLeft_ = ps->startDelay;
    ps->emitAccumulator_ = 0.f;
    ps->burstFired_.assign(ps->bursts.size(), 0);
  });
}

// Without clear, living particles play out: Simulate moves and ages them before it looks at
// playing_. isStopped() turns true once the last one is gone.
void ParticleSystem::Stop(bool withChildren, bool clear) {
  ForSystems(this, withChildren, [clear](ParticleSystem* ps) {
    ps->playing_ = false;
    ps->emitting_ = false;
    ps->paused_ = false;
    if (clear) ps->particles_.clear();
  });
}

void ParticleSystem::Pause(bool withChildren) {
  ForSystems(this, withChildren, [](ParticleSystem* ps) {
    if (ps->playing_) ps->paused_ = true;
  });
}

void ParticleSystem::Clear(bool withChildren) {
  ForSystems(this, withChildren, [](ParticleSystem* ps) { ps->particles_.clear(); });
}

void ParticleSystem::Emit(int count) { Spawn(count); }

void ParticleSystem::Start() {
  // Played once the object is set up (fields read, placed), like an effect dropped into the scene.
  if (playOnAwake && !started_) Play(false);
  started_ = true;
}

void ParticleSystem::Update() {
  float dt = useUnscaledTime ? Time::unscaledDeltaTime() : Time::deltaTime();
  Simulate(dt);
}

void ParticleSystem::Spawn(int count) {
  // Particles over the limit are dropped, not queued: with 990 alive and maxParticles at 1000, a
  // request for 50 makes 10. The inner max covers a limit lowered below the number already alive.
  count = std::min(count, std::max(0, maxParticles - particleCount()));
  if (count <= 0) return;
  const bool world = simulationSpace == ParticleSpace::World;
  const Matrix4x4& m = transform()->localToWorldMatrix();
  for (int i = 0; i < count; ++i) {
    Vector3 pos, dir = Vector3::forward();
    switch (shapeType) {
      case ParticleShapeType::Point:
        dir = Random::onUnitSphere();
        break;
      case ParticleShapeType::Sphere:
        dir = Random::onUnitSphere();
        // The cube root spreads particles evenly through the volume. Half the radius encloses an
        // eighth of a sphere, and a random value of 0.125 gives exactly 0.5; without the root they
        // would crowd the centre.
        pos = dir * (shapeRadius * std::cbrt(Random::value()));
        break;
      case ParticleShapeType::Hemisphere:
        dir = Random::onUnitSphere();
        // Mirrors the lower half up, so directions stay evenly spread over the +z side.
        if (dir.z < 0) dir.z = -dir.z;
        pos = dir * (shapeRadius * std::cbrt(Random::value()));
        break;
      case ParticleShapeType::Cone: {
        // Out of a disc of shapeRadius on the xy plane, opening by shapeAngle around +z.
        Vector2 d = Random::insideUnitCircle();
        pos = Vector3(d.x, d.y, 0.f) * shapeRadius;
        // The clamp stops short of 90 degrees, where the tangent runs off to infinity. At 25
        // degrees the spread is about 0.47: a particle on the rim leaves tilted by 25 degrees, one
        // at the centre straight along +z.
        float spread = std::tan(std::clamp(shapeAngle, 0.f, 89.f) * Mathf::Deg2Rad);
        dir = Vector3(d.x * spread, d.y * spread, 1.f).normalized();
        break;
      }
      case ParticleShapeType::Circle: {
        float a = Random::Range(0.f, 2.f * Mathf::PI);
        dir = Vector3(std::cos(a), std::sin(a), 0.f);
        // The square root does for the disc's area what the cube root does for a volume: a random
        // value of 0.25 lands at half the radius, which encloses a quarter of the area.
        pos = dir * (shapeRadius * std::sqrt(Random::value()));
        break;
      }
      case ParticleShapeType::Box:
        pos = Vector3(Random::Range(-0.5f, 0.5f) * shapeBoxSize.x, Random::Range(-0.5f, 0.5f) * shapeBoxSize.y,
                      Random::Range(-0.5f, 0.5f) * shapeBoxSize.z);
        dir = Vector3::forward();
        break;
    }
    // Replaces only the direction; the start position still comes from the shape.
    if (randomDirection) dir = Random::onUnitSphere();
    Particle p;
    p.velocity = dir * startSpeed.Pick();
    p.position = pos;
    // World particles take the object's transform once, at birth, so they stay behind when it
    // moves later. Local ones are transformed each time WorldPosition is asked.
    if (world) {
      p.position = m.MultiplyPoint3x4(pos);
      p.velocity = m.MultiplyVector(p.velocity);
    }
    p.color = startColors.empty() ? startColor
                                  : startColors[static_cast<size_t>(Random::Range(0, static_cast<int>(startColors.size())))];
    p.size = startSize.Pick();
    p.rotation = startRotation.Pick();
    p.angularVelocity = angularVelocity.Pick();
    p.age = 0.f;
    // Kept above zero because CurrentColor and CurrentSize divide by it.
    p.lifetime = std::max(startLifetime.Pick(), 1e-3f);
    particles_.push_back(p);
  }
}

void ParticleSystem::Simulate(float dt) {
  if (paused_ || dt <= 0.f) return;
  // Age and move what exists first, so that new particles start at age 0 this frame.
  Vector3 gravity(0.f, -9.81f * gravityModifier, 0.f);
  // Gravity points down in the world, so for particles kept in local space it is first turned into
  // the object's own axes.
  if (simulationSpace == ParticleSpace::Local && gravityModifier != 0.f)
    gravity = transform()->InverseTransformVector(gravity);
  // Drag 2 over a step of 0.1 s leaves 0.8 of the speed. The floor at 0 keeps a long step from
  // reversing the motion.
  float damp = drag > 0.f ? std::max(0.f, 1.f - drag * dt) : 1.f;
  // Compacts in place: w counts the survivors and never passes i, so no unread particle is
  // overwritten and their order is kept.
  size_t w = 0;
  for (size_t i = 0; i < particles_.size(); ++i) {
    Particle p = particles_[i];
    p.age += dt;
    if (p.age >= p.lifetime) continue;
    Vector3 v0 = p.velocity;
    p.velocity = (p.velocity + gravity * dt) * damp;
    p.position += (v0 + p.velocity) * (0.5f * dt);  // exact under constant gravity
    p.rotation += p.angularVelocity * dt;
    particles_[w++] = p;
  }
  particles_.resize(w);

  if (!playing_) return;
  if (emitting_) {
    float step = dt;
    if (delayLeft_ > 0.f) {
      delayLeft_ -= step;
      if (delayLeft_ > 0.f) return;
      // The part of the frame after the delay ran out still emits: with 0.02 s of delay left and a
      // step of 0.05 s, 0.03 s remain.
      step = -delayLeft_;
      delayLeft_ = 0.f;
    }
    // A zero duration would give cycles of no length, in which time could not advance.
    float cycle = std::max(duration, 1e-3f);
    // Each pass ends at the cycle's end at the latest, so one long step can cross several cycles.
    // Looping with duration 1 at time 0.9, a step of 0.3 emits for 0.1 s, then for 0.2 s of the
    // next cycle.
    while (step > 0.f && emitting_) {
      float t0 = time_, t1 = std::min(time_ + step, cycle);
      float used = t1 - t0;
      emitAccumulator_ += rateOverTime * used;
      // The fraction is carried over, so low rates work at any frame rate: 10 per second at 0.016
      // s adds 0.16 a frame, and the seventh frame reaches 1.12, emits one and keeps 0.12.
      int n = static_cast<int>(emitAccumulator_);
      emitAccumulator_ -= static_cast<float>(n);
      // bursts is public and may change size during play; the counts must match it before they are
      // indexed.
      if (burstFired_.size() != bursts.size()) burstFired_.assign(bursts.size(), 0);
      for (size_t b = 0; b < bursts.size(); ++b) {
        const ParticleBurst& br = bursts[b];
        // Fires every repeat due by t1, even several in one step. With time 0, interval 0.5 and 3
        // cycles, a step ending at 0.6 brings the count to 2. The small tolerance absorbs
        // rounding.
        while (burstFired_[b] < std::max(1, br.cycles) &&
               br.time + static_cast<float>(burstFired_[b]) * br.interval <= t1 + 1e-6f) {
          n += br.count;
          ++burstFired_[b];
        }
      }
      Spawn(n);
      time_ = t1;
      step -= used;
      if (time_ >= cycle - 1e-6f) {
        if (looping) {
          time_ = 0.f;
          burstFired_.assign(bursts.size(), 0);
        } else {
          emitting_ = false;
        }
      }
      // A step too small to change time_ would otherwise repeat forever.
      if (used <= 0.f) break;
    }
  }
  // A system that does not loop counts as playing until its last particle has died.
  if (!emitting_ && particles_.empty()) playing_ = false;
}

Color ParticleSystem::CurrentColor(const Particle& p) const {
  if (colorOverLifetime.empty()) return p.color;
  float t = Mathf::Clamp01(p.age / p.lifetime);
  if (colorOverLifetime.size() == 1) return p.color * colorOverLifetime[0];
  float x = t * static_cast<float>(colorOverLifetime.size() - 1);
  // With three colours, t 0.75 gives x 1.5: halfway between the second and third. At t 1, x is 2,
  // and the limit keeps i + 1 inside the list.
  auto i = std::min(static_cast<size_t>(x), colorOverLifetime.size() - 2);
  return p.color * Color::Lerp(colorOverLifetime[i], colorOverLifetime[i + 1], x - static_cast<float>(i));
}

float ParticleSystem::CurrentSize(const Particle& p) const {
  if (sizeOverLifetime.length() == 0) return p.size;
  return p.size * sizeOverLifetime.Evaluate(Mathf::Clamp01(p.age / p.lifetime));
}

Vector3 ParticleSystem::WorldPosition(const Particle& p) const {
  return simulationSpace == ParticleSpace::World ? p.position : transform()->TransformPoint(p.position);
}

Bounds ParticleSystem::bounds() const {
  if (particles_.empty()) return Renderable::bounds();
  // Starts at the first particle, so the box does not take in the origin needlessly.
  Bounds b(WorldPosition(particles_[0]), Vector3());
  float biggest = 0.f;
  for (const auto& p : particles_) {
    b.Encapsulate(WorldPosition(p));
    biggest = std::max(biggest, p.size);
  }
  b.Expand(biggest);
  return b;
}

}  // namespace engine
