// The drawing room as the game scene has it: the main camera in front of the drawing plane and the shipped
// drawing screen with its makers. Built into the current runtime's active scene.
#pragma once

namespace engine {
class Camera;
class GameObject;
}  // namespace engine
class DrawManager;

// API
//   CreateCamera()    the main camera at the drawing distance, with the screen's background
//   CreateScreen()    the shipped drawing screen, active (its draw manager opens the first phase on start)
//   Build()           both, camera first
struct DrawingRoom {
  engine::Camera* camera = nullptr;
  engine::GameObject* screen = nullptr;
  DrawManager* dm = nullptr;  // null when the content has no drawing screen

  static engine::Camera* CreateCamera();
  static engine::GameObject* CreateScreen();
  static DrawingRoom Build();
};
