// The root of a UI tree. A screen-space overlay canvas covers the screen in pixels and scales its content from
// a reference resolution (matching width, height or a mix), so layouts hold across screen sizes. A world-space
// canvas sits in the scene (health bars, markers); it is seen and hit through its camera, under every overlay.
#pragma once
#include "engine/content/ComponentMacros.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"

namespace engine {

class Camera;
class RectTransform;

class Canvas : public Behaviour {
  ENGINE_COMPONENT(Canvas, engine::Behaviour)
 public:
  enum class RenderMode { ScreenSpaceOverlay = 0, WorldSpace = 2 };
  enum class ScaleMode { ConstantPixelSize = 0, ScaleWithScreenSize = 1 };

  RenderMode renderMode = RenderMode::ScreenSpaceOverlay;
  int sortingOrder = 0;  // higher draws on top and is hit first
  ScaleMode scaleMode = ScaleMode::ScaleWithScreenSize;
  Vector2 referenceResolution{540.f, 960.f};
  float matchWidthOrHeight = 0.5f;  // 0: scale by width, 1: by height, between: a logarithmic mix
  float scaleFactor = 1.f;          // ConstantPixelSize only
  Ref<Camera> worldCamera;          // world space: the camera it is seen through; null: the main camera

  // The scale from canvas units to screen pixels (overlay canvases).
  float currentScale() const { return scale_; }
  bool isRootCanvas() const;
  RectTransform* rectTransform() const;
  // The camera pointer hits and drawing go through: null for overlay canvases (and for a world-space canvas
  // with no camera to show it).
  Camera* eventCamera() const;

  // Scale of a reference resolution shown on a screen: 2^lerp(log2(w/rw), log2(h/rh), match).
  static float ScaleFor(Vector2 screen, Vector2 reference, float match);
  // Fits an overlay canvas to the screen. The canvas system does this every frame.
  void UpdateLayout(int screenWidth, int screenHeight);
  // Lays out every canvas now (after building UI in code, before reading positions).
  static void ForceUpdateCanvases();

  void OnEnable() override;
  void OnDisable() override;

 private:
  float scale_ = 1.f;
};

}  // namespace engine
