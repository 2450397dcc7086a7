// A view of the scene: perspective or orthographic projection, clear, draw order, layers, viewport rect and
// an optional render texture; converts between world, viewport (0..1) and screen (pixels, origin bottom left).
// The conversions need no GPU.
#pragma once
#include "engine/content/ComponentMacros.h"
#include "engine/core/Behaviour.h"
#include "engine/math/Color.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Rect.h"
#include "engine/math/Ray.h"
#include "engine/render/RenderTexture.h"

namespace engine {

enum class CameraClearFlags { SolidColor, Gradient, Depth, Nothing };

class Camera : public Behaviour {
  ENGINE_COMPONENT(Camera, Behaviour)
 public:
  float fieldOfView = 60.f;  // vertical, degrees
  float nearClipPlane = 0.3f;
  float farClipPlane = 1000.f;
  bool orthographic = false;
  float orthographicSize = 5.f;  // half the view height, world units
  CameraClearFlags clearFlags = CameraClearFlags::SolidColor;
  Color backgroundColor = Color(0.19f, 0.30f, 0.47f, 1.f);
  Color backgroundTopColor = Color(0.55f, 0.75f, 0.95f, 1.f);  // Gradient: the top of the view
  float depth = 0.f;    // cameras draw in increasing depth
  int cullingMask = -1; // layers drawn (bit per layer)
  Rect rect = Rect(0, 0, 1, 1);  // normalised viewport
  RenderTexturePtr targetTexture;  // null: the screen

  // The enabled camera tagged "MainCamera" (null when none).
  static Camera* main();
  // Enabled cameras in drawing order.
  static std::vector<Camera*> allCameras();

  // Pixel rectangle on the target (screen or render texture).
  Rect pixelRect() const;
  int pixelWidth() const;
  int pixelHeight() const;
  float aspect() const;

  Matrix4x4 projectionMatrix() const;
  Matrix4x4 worldToCameraMatrix() const;  // view matrix (+z forward)
  Matrix4x4 cameraToWorldMatrix() const;

  // z of a world point's result: distance in front of the camera along its forward axis.
  Vector3 WorldToViewportPoint(const Vector3& world) const;
  Vector3 WorldToScreenPoint(const Vector3& world) const;
  // z of the input: distance in front of the camera.
  Vector3 ViewportToWorldPoint(const Vector3& viewport) const;
  Vector3 ScreenToWorldPoint(const Vector3& screen) const;
  Vector3 ScreenToViewportPoint(const Vector3& screen) const;
  Vector3 ViewportToScreenPoint(const Vector3& viewport) const;
  Ray ViewportPointToRay(const Vector3& viewport) const;
  Ray ScreenPointToRay(const Vector3& screen) const;

  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace engine
