// Builds small UI trees in code for the UI tests: a runtime, an overlay canvas and rectangles on it.
#pragma once
#include <memory>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/input/InputEvents.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace uitest {

// The runtime is a member initialised before the constructor body runs, so the canvas is created
// with it already in place. The pointers are plain and nothing here deletes what they point to.
struct UiScene {
  engine::Runtime rt{engine::RuntimeOptions{.headless = true, .seed = 1}};
  engine::GameObject* canvasObject = nullptr;
  engine::Canvas* canvas = nullptr;

  explicit UiScene(int w = 540, int h = 960) {
    // The screen size is set before the canvas exists, so the canvas never sees another size
    // first.
    engine::Screen::SetSize(w, h);
    canvasObject = engine::GameObject::CreateWith<engine::RectTransform>("Canvas");
    canvas = canvasObject->AddComponent<engine::Canvas>();
  }

  engine::RectTransform* root() const { return static_cast<engine::RectTransform*>(canvasObject->transform()); }

  // A rectangle of `size` centred at `pos` (canvas units from the canvas's lower-left corner).
  static engine::RectTransform* Box(const std::string& name, engine::Transform* parent, engine::Vector2 pos,
                                    engine::Vector2 size) {
    auto* go = engine::GameObject::CreateWith<engine::RectTransform>(name, parent);
    auto* rt = static_cast<engine::RectTransform*>(go->transform());
    // With both anchors on the parent's lower-left corner, the size delta is the whole size and
    // the position an offset from that corner.
    rt->setAnchorMin({0, 0});
    rt->setAnchorMax({0, 0});
    rt->setSizeDelta(size);
    rt->setAnchoredPosition(pos);
    return rt;
  }
  engine::Image* ImageBox(const std::string& name, engine::Vector2 pos, engine::Vector2 size,
                          engine::Transform* parent = nullptr) {
    auto* rt = Box(name, parent ? parent : root(), pos, size);
    return rt->gameObject()->AddComponent<engine::Image>();
  }

  void Down(engine::Vector2 p, int id = 0) { Send(engine::PointerEvent::Type::Down, p, id); }
  void Move(engine::Vector2 p, int id = 0) { Send(engine::PointerEvent::Type::Move, p, id); }
  void Up(engine::Vector2 p, int id = 0) { Send(engine::PointerEvent::Type::Up, p, id); }
  // Queues one event and runs one frame, so a press, a move and a release never share a frame and
  // the caller can check the outcome at once.
  void Send(engine::PointerEvent::Type t, engine::Vector2 p, int id) {
    rt.input().Queue(engine::PointerEvent{t, id, p});
    rt.Step(1.f / 60.f);
  }
};

}  // namespace uitest
