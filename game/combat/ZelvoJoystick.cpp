/*
 * Steers the monster with one on-screen knob, fed by a finger or by the keys and stick. Each
 * Update times the hold, lets a new touch take the knob, follows that finger until it lifts, and
 * reads the keys only while no finger drags. The knob's value change is what reaches
 * CharacterManager. The flags dragging and steering are not both set: a finger ends key steering
 * before it starts its own drag.
 */
#include "game/combat/ZelvoJoystick.h"

#include "engine/content/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/LayerMask.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/combat/CharacterManager.h"
#include "game/combat/JoystickKnob.h"
#include "game/flow/GameManager.h"

using engine::Vector2;

ENGINE_DEFINE_COMPONENT(ZelvoJoystick) {
  f.Field("jsContainer", &ZelvoJoystick::jsContainer)
      .Field("joystick", &ZelvoJoystick::joystick)
      .Field("defaultPosHeight", &ZelvoJoystick::defaultPosHeight)
      .Field("holdTime", &ZelvoJoystick::holdTime)
      .Field("raycastRadius", &ZelvoJoystick::raycastRadius)
      .Method("InitJoystick", &ZelvoJoystick::InitJoystick)
      .Method("SetHoldTime", &ZelvoJoystick::SetHoldTime);
}

namespace {
engine::RectTransform* RectOf(engine::Image* img) {
  return img ? dynamic_cast<engine::RectTransform*>(img->transform()) : nullptr;
}
}  // namespace

void ZelvoJoystick::Start() {
  if (jsContainer) jsContainer->gameObject()->SetActive(false);
  if (GameManager* gm = GameManager::get()) onGameStart_ = gm->OnGameStart.Subscribe([this] { InitJoystick(); });
  // The knob's value drives the monster (a two-axis value cannot travel through a content binding).
  if (joystick)
    knobToMovement_ = joystick->onValueChange.Subscribe([](Vector2 v) {
      // The manager is looked up on each change, so a value arriving while there is none is
      // dropped.
      if (CharacterManager* cm = CharacterManager::get()) cm->Move(v);
    });
}

// Horizontal centre, with defaultPosHeight as a divisor of the screen height, so it must not be
// zero: on a 1080 x 1920 screen a value of 6 gives (540, 320).
Vector2 ZelvoJoystick::RestingPlace() const {
  return Vector2(static_cast<float>(engine::Screen::width()) * 0.5f,
                 static_cast<float>(engine::Screen::height()) / defaultPosHeight);
}

void ZelvoJoystick::PlaceAtRest() {
  if (auto* rt = RectOf(jsContainer.get())) rt->setAnchoredPosition(RestingPlace());
}

void ZelvoJoystick::InitJoystick() {
  if (!jsContainer) return;
  jsContainer->gameObject()->SetActive(true);
  PlaceAtRest();
}

void ZelvoJoystick::OnDisable() {
  StopSteering();
  PlaceAtRest();
}

void ZelvoJoystick::DetectHold() {
  if (engine::Input::touchCount() == 0) return;  // keeps the previous longPress
  touch = engine::Input::GetTouch(0);
  const float now = engine::Time::time();
  if (touch.phase == engine::TouchPhase::Began) {
    newTouch = true;
    touchTime = now;
  }
  // Began lands here too, so the clock starts at the press. With holdTime 0.3 and a press at 10.0,
  // longPress turns true on the first update from 10.3 on, even if the finger moved meanwhile.
  // Clearing newTouch lets this happen once per touch.
  if (touch.phase != engine::TouchPhase::Moved && touch.phase != engine::TouchPhase::Stationary) {
    touchTime = now;
    longPress = false;
  } else if (newTouch && now - touchTime >= holdTime) {
    newTouch = false;
    longPress = true;
  }
}

bool ZelvoJoystick::OverEnemyOrDestroyable(Vector2 screen) const {
  engine::Camera* cam = engine::Camera::main();
  // Without a camera no object can be hit, so the press simply steers.
  if (!cam) return false;
  engine::Ray ray = cam->ScreenPointToRay(engine::Vector3(screen.x, screen.y, 0.f));
  return !engine::Physics::SphereCastAll(ray.origin, raycastRadius, ray.direction, kCastLength,
                                         engine::LayerMask::GetMask({"Enemy", "Destroyable"}))
              .empty();
}

// The HUD's buttons keep their taps; a world-space canvas is part of the scene (a random box's icon disc), and a
// press on it is a press on that object, which must still steer.
bool ZelvoJoystick::OverScreenUi(int fingerId) {
  engine::EventSystem* es = engine::EventSystem::current();
  const engine::PointerEventData* pointer = es ? es->GetPointer(fingerId) : nullptr;
  engine::GameObject* hit = pointer ? pointer->pointerCurrentRaycast.get() : nullptr;
  if (!hit) return false;
  const engine::Canvas* canvas = hit->GetComponentInParent<engine::Canvas>(true);
  // A hit outside any canvas counts as screen UI and blocks steering.
  return !canvas || canvas->renderMode != engine::Canvas::RenderMode::WorldSpace;
}

void ZelvoJoystick::Update() {
  DetectHold();
  if (engine::Input::touchCount() > 0 && !dragging) {
    const engine::Touch first = engine::Input::GetTouch(0);
    // A press on an enemy or destroyable does not steer at once: it sets isOverObject and leaves.
    // If the finger stays down for holdTime, longPress lets it in again, and the isOverObject
    // already set makes the object test below pass, so the drag starts.
    const bool start = first.phase == engine::TouchPhase::Began || (longPress && isOverObject);
    if (start && !OverScreenUi(first.fingerId)) {
      if (OverEnemyOrDestroyable(first.position) && !isOverObject) {
        isOverObject = true;
        return;
      }
      isOverObject = false;
      StopSteering();  // a finger takes the knob over
      if (auto* rt = RectOf(jsContainer.get())) rt->setAnchoredPosition(first.position);
      if (joystick) joystick->Initialize();
      dragging = true;
      finger_ = first.fingerId;
    }
  }
  // The knob follows the finger that took it; other fingers never move it or take it over.
  bool fingerLifted = false;
  if (dragging) {
    // Presumed lifted until the finger is found, so a touch that vanishes without an Ended phase
    // still ends the drag.
    fingerLifted = true;
    for (const engine::Touch& t : engine::Input::state().touches()) {
      if (t.fingerId != finger_) continue;
      if (joystick) joystick->DragStep(t.position);
      fingerLifted = t.phase == engine::TouchPhase::Ended || t.phase == engine::TouchPhase::Canceled;
    }
  }
  // During a drag only the owning finger's lift counts. Otherwise a button release clears
  // isOverObject, so a short tap on an object leaves no pending hold.
  if (dragging ? fingerLifted : engine::Input::GetMouseButtonUp(0)) {
    if (dragging && joystick) {
      joystick->EndDrag();
      if (auto* knob = dynamic_cast<engine::RectTransform*>(joystick->transform()))
        knob->setAnchoredPosition(Vector2::zero());
    }
    dragging = false;
    isOverObject = false;
    PlaceAtRest();
  }
  if (!dragging) SteerFromKeysAndStick();
}

void ZelvoJoystick::SteerFromKeysAndStick() {
  if (!joystick) return;
  const Vector2 direction = engine::Input::steer();
  if (direction.x == 0.f && direction.y == 0.f) {
    StopSteering();
    return;
  }
  // Only the first step of a key hold places and initializes the knob; later steps just pass the
  // direction on.
  if (!steering) {
    PlaceAtRest();
    joystick->Initialize();
    steering = true;
  }
  joystick->Steer(direction);
}

void ZelvoJoystick::StopSteering() {
  // Makes repeated calls harmless: EndDrag runs once per key hold, and idle keys do not end it
  // again every update.
  if (!steering) return;
  steering = false;
  if (joystick) joystick->EndDrag();
}
