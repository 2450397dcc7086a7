// Keeps the enabled canvases, fits them to the screen every frame, lists their graphics in draw order,
// answers pointer raycasts against them and draws them through Draw2D. Works headless (no drawing then).
// World-space graphics are drawn as flat projections over the 3D scene (no depth test): fine for bars and
// markers that face the camera.
#pragma once
#include <vector>

#include "engine/core/Service.h"
#include "engine/math/Rect.h"

namespace engine {

class Camera;
class Canvas;
class Draw2D;
class GameObject;
class Graphic;

class CanvasSystem : public Service {
 public:
  // A graphic as the canvases see it this frame.
  struct Entry {
    Graphic* graphic = nullptr;
    Canvas* canvas = nullptr;
    Camera* camera = nullptr;    // world-space canvases: the camera it is seen through
    float alpha = 1.f;           // canvas-group alpha above it
    bool blocksRaycasts = true;  // no canvas group above turns raycasts off
    bool visible = true;         // false for a mask graphic that only clips
    bool clipped = false;
    Rect clip;                   // screen rectangle of the masks above it
  };
  // A pointer hit, top first.
  struct Hit {
    Graphic* graphic = nullptr;
    GameObject* gameObject = nullptr;
    int order = 0;  // draw order: higher is on top
  };

  static CanvasSystem& Get();  // the current runtime's

  // After tweens and camera moves (tween service 0..100, cameras 500), before the renderer (1000).
  int priority() const override { return 800; }

  void Register(Canvas* c);
  void Unregister(Canvas* c);
  // Root canvases, bottom first (sorting order, then enable order).
  std::vector<Canvas*> RootCanvases() const;

  // Fits every overlay canvas to the current screen.
  void UpdateLayout();
  // Every visible graphic of the root canvases, bottom first: world-space canvases (far first) under overlays.
  void Collect(std::vector<Entry>& out) const;
  // Graphics under a screen point that take raycasts, top first.
  void RaycastAll(Vector2 screenPoint, std::vector<Hit>& out) const;
  // Records every canvas into `d`.
  void Draw(Draw2D& d) const;

  // Every Text's size is multiplied by this (the player's large-text setting); a text grows only as far as its
  // box holds it. Clamped to 0.5..3.
  float textScale() const { return textScale_; }
  void SetTextScale(float scale);

  void OnFrameStart() override { UpdateLayout(); }
  void OnLateUpdate() override { UpdateLayout(); }
  void OnRender() override;

 private:
  std::vector<Canvas*> canvases_;  // enable order
  float textScale_ = 1.f;
};

}  // namespace engine
