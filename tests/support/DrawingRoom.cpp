/*
 * Assembles a drawing scene out of engine objects: a tagged camera, and a live copy of the drawing
 * screen template. Build gathers both, plus the DrawManager found on the copy, as plain pointers
 * that the struct never destroys.
 */
#include "tests/support/DrawingRoom.h"

#include "engine/content/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "game/drawing/DrawManager.h"

engine::Camera* DrawingRoom::CreateCamera() {
  engine::GameObject* camGo = engine::GameObject::Create("Main Camera");
  camGo->setTag("MainCamera");
  camGo->transform()->setPosition({0.f, 1.f, -2.2f});
  auto* camera = camGo->AddComponent<engine::Camera>();
  camera->clearFlags = engine::CameraClearFlags::Gradient;
  camera->backgroundColor = engine::Color(1.f, 0.957f, 0.878f, 1.f);
  camera->backgroundTopColor = engine::Color(1.f, 0.91f, 0.78f, 1.f);
  return camera;
}

engine::GameObject* DrawingRoom::CreateScreen() {
  engine::GameObject* templ = engine::Resources::LoadTemplate("prefabs/drawing/DrawingScreen");
  // Without the template Build still returns a camera, but screen and dm are both null.
  if (!templ) return nullptr;
  engine::GameObject* screen = engine::Instantiate(templ);
  screen->SetActive(true);
  return screen;
}

DrawingRoom DrawingRoom::Build() {
  DrawingRoom room;
  room.camera = CreateCamera();
  room.screen = CreateScreen();
  room.dm = room.screen ? room.screen->GetComponent<DrawManager>() : nullptr;
  return room;
}
