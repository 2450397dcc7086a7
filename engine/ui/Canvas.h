// The root of a UI tree. A screen-space overlay canvas covers the screen in pixels and scales its content from
// a reference resolution, so layouts hold across screen sizes: by default the whole reference rectangle fits
// on the screen and a taller or wider screen adds room (Expand), or it matches width, height or a mix. A world-space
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
  // Expand: the smaller of the two ratios, so nothing laid out for the reference leaves the screen or comes
  // closer to its neighbours; Shrink: the larger (the reference covers the screen); or the match below.
  enum class ScreenMatchMode { MatchWidthOrHeight = 0, Expand = 1, Shrink = 2 };

  RenderMode renderMode = RenderMode::ScreenSpaceOverlay;
  int sortingOrder = 0;  // higher draws on top and is hit first
  ScaleMode scaleMode = ScaleMode::ScaleWithScreenSize;
  Vector2 referenceResolution{540.f, 960.f};
  ScreenMatchMode screenMatchMode = ScreenMatchMode::Expand;
  float matchWidthOrHeight = 0.5f;  // MatchWidthOrHeight: 0 scales by width, 1 by height, between a logarithmic mix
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
  static float ScaleFor(Vector2 screen, Vector2 reference, ScreenMatchMode mode, float match);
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
