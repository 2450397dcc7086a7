// One stroke at a time, from the finger coming down inside the drawing area to its hand-over: the line object
// that follows the finger, the ink it spends, the haptic pacing, the pen's scratch (lower as the ink runs out),
// and the end by lifting, leaving or running dry.
#pragma once
#include "engine/audio/Audio.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace engine {
class LineRenderer;
}
class DrawManager;

// API (DrawManager owns one and drives it every frame)
//   Update()                   reads the first touch and starts, extends or finishes the stroke
//   LeaveArea()                the finger left the drawing area: a running stroke is finished there
//   Drop()                     a running stroke is discarded without a hand-over (its ink stays spent)
//   phase(), isDrawing()       where the stroke stands
class StrokeCapture {
 public:
  // Armed: the finger came down inside the area and the stroke starts when drawing is allowed.
  // Lifted: the finger came up while drawing was blocked; the stroke is handed over once it is unblocked.
  enum class Phase { Idle, Armed, Drawing, Lifted };

  explicit StrokeCapture(DrawManager& owner) : dm_(owner) {}
  ~StrokeCapture() { EndScratch(); }  // a scene unloaded mid-stroke leaves no scratch behind

  void Update();
  void LeaveArea();
  void Drop();

  Phase phase() const { return phase_; }
  bool isDrawing() const { return phase_ == Phase::Drawing || phase_ == Phase::Lifted; }
  // Ink spent by the stroke in progress (handed over with it).
  float currentInkBlock() const { return currentInkBlock_; }
  // 0 in the body phase, the weapon offset otherwise; fixed when a stroke starts.
  float distanceOffsetForWeaponPhase() const { return distanceOffsetForWeaponPhase_; }

 private:
  DrawManager& dm_;
  Phase phase_ = Phase::Idle;
  engine::Ref<engine::GameObject> brushDrawingClone_;
  engine::Ref<engine::LineRenderer> lineRenderer_;
  engine::Vector2 lastScreen_;  // the finger's screen point at the last point added
  engine::Vector3 lastdrawPos_;
  engine::Vector3 drawPos_;
  int vertexCount_ = 0;
  float currentInkBlock_ = 0.f;
  float currentVibrationTimer_ = 0.f;
  float distanceOffsetForWeaponPhase_ = 0.f;
  engine::SoundHandle scratch_ = 0;  // the pen's scratch while the stroke runs

  void EndScratch();

  void Start();
  void Extend();
  void Finish();
};
