// Particles: emitted at a rate and in bursts from a point, sphere, hemisphere, cone, circle or box; moved by
// their speed and gravity; coloured and sized over their lifetime; drawn as camera-facing sprites. Simulated
// in Update (game time, or real time), headless too. Child systems play and stop with their root.
#pragma once
#include <vector>

#include "engine/math/AnimationCurve.h"
#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
#include "engine/render/Renderable.h"

namespace engine {

// A value picked uniformly in [min, max] for each particle; content: a number or [min, max].
struct ParticleRange {
  float min = 0.f, max = 0.f;
  ParticleRange() = default;
  ParticleRange(float v) : min(v), max(v) {}  // NOLINT: a constant converts implicitly
  ParticleRange(float a, float b) : min(a), max(b) {}
  float Pick() const;
  bool operator==(const ParticleRange&) const = default;
};

struct ParticleBurst {
  ENGINE_RECORD(ParticleBurst)
  float time = 0.f;   // seconds into the cycle
  int count = 10;
  int cycles = 1;     // times the burst fires per cycle
  float interval = 0.01f;
};

enum class ParticleShapeType { Point, Sphere, Hemisphere, Cone, Circle, Box };
enum class ParticleSpace { Local, World };
enum class ParticleSprite { SoftCircle, Circle, Square, Star, Spark };

class ParticleSystem : public Renderable {
  ENGINE_COMPONENT(ParticleSystem, Renderable)
 public:
  // Main
  float duration = 5.f;
  bool looping = true;
  bool playOnAwake = true;
  bool useUnscaledTime = false;
  float startDelay = 0.f;
  ParticleRange startLifetime = 5.f;
  ParticleRange startSpeed = 5.f;
  ParticleRange startSize = 1.f;
  ParticleRange startRotation = 0.f;   // degrees
  ParticleRange angularVelocity = 0.f; // degrees per second
  Color startColor = Color::white();
  std::vector<Color> startColors;      // not empty: each particle picks one of these (confetti)
  float gravityModifier = 0.f;         // times 9.81 downwards
  float drag = 0.f;                    // fraction of speed lost per second
  ParticleSpace simulationSpace = ParticleSpace::Local;
  int maxParticles = 1000;
  // Emission
  float rateOverTime = 10.f;
  std::vector<ParticleBurst> bursts;
  // Shape
  ParticleShapeType shapeType = ParticleShapeType::Cone;
  float shapeRadius = 1.f;
  float shapeAngle = 25.f;  // cone half angle, degrees
  Vector3 shapeBoxSize = Vector3(1, 1, 1);
  bool randomDirection = false;
  // Over lifetime: colours evenly spaced from birth to death (multiplied with the start colour; empty: none),
  // size multiplier curve over 0..1 of the lifetime (no keys: none).
  std::vector<Color> colorOverLifetime;
  AnimationCurve sizeOverLifetime;
  // Look
  ParticleSprite sprite = ParticleSprite::SoftCircle;
  float stretch = 0.f;  // Spark: length per unit of speed

  struct Particle {
    Vector3 position;  // simulation space
    Vector3 velocity;
    Color color;       // start colour
    float size;        // start size
    float rotation;
    float angularVelocity;
    float age;
    float lifetime;
  };

  void Play(bool withChildren = true);
  void Stop(bool withChildren = true, bool clear = false);
  void Pause(bool withChildren = true);
  void Clear(bool withChildren = true);
  void Emit(int count);
  bool isPlaying() const { return playing_; }
  bool isEmitting() const { return playing_ && emitting_; }
  bool isStopped() const { return !playing_ && particles_.empty(); }
  bool isPaused() const { return paused_; }
  bool IsAlive() const { return playing_ || !particles_.empty(); }
  int particleCount() const { return static_cast<int>(particles_.size()); }
  float time() const { return time_; }
  const std::vector<Particle>& particles() const { return particles_; }

  // A particle's colour and size now (over-lifetime applied).
  Color CurrentColor(const Particle& p) const;
  float CurrentSize(const Particle& p) const;
  // Where a particle is drawn, in world space.
  Vector3 WorldPosition(const Particle& p) const;

  // Advances by dt seconds (Update calls it with the frame's delta).
  void Simulate(float dt);

  void Start() override;
  void Update() override;
  Bounds bounds() const override;

 private:
  void Spawn(int count);
  std::vector<Particle> particles_;
  bool playing_ = false;
  bool emitting_ = false;
  bool paused_ = false;
  bool started_ = false;
  float time_ = 0.f;         // within the current cycle
  float delayLeft_ = 0.f;
  float emitAccumulator_ = 0.f;
  std::vector<int> burstFired_;  // cycles fired per burst in the current cycle
};

}  // namespace engine
