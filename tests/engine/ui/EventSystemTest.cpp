/*
 * Checks which object receives pointer events, and in what order, by logging them as strings. The
 * fixture attaches Recorder or Presser components that share one log, the tests move a finger
 * through the scene helpers, and Take returns what was logged since the last call. Expected lists
 * are exact in most places, so an extra event fails a test as much as a missing one. Some tests
 * queue events or step the runtime themselves, to use several fingers or a hovering mouse.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UiTestScene.h"
#include "engine/input/ScriptedInput.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Mask.h"

using namespace engine;
using uitest::UiScene;

namespace {

using Log = std::vector<std::string>;

// Writes "Name:Event" for every pointer event it receives.
class Recorder : public Behaviour,
                 public IPointerEnterHandler,
                 public IPointerExitHandler,
                 public IPointerDownHandler,
                 public IPointerUpHandler,
                 public IPointerClickHandler,
                 public IBeginDragHandler,
                 public IDragHandler,
                 public IEndDragHandler,
                 public IDropHandler {
 public:
  // Has to be set right after the component is added, because Put writes through it without a
  // check.
  Log* log = nullptr;
  void Put(const char* e) { log->push_back(gameObject()->name() + ":" + e); }
  void OnPointerEnter(PointerEventData&) override { Put("Enter"); }
  void OnPointerExit(PointerEventData&) override { Put("Exit"); }
  void OnPointerDown(PointerEventData&) override { Put("Down"); }
  void OnPointerUp(PointerEventData&) override { Put("Up"); }
  void OnPointerClick(PointerEventData&) override { Put("Click"); }
  void OnBeginDrag(PointerEventData&) override { Put("BeginDrag"); }
  void OnDrag(PointerEventData&) override { Put("Drag"); }
  void OnEndDrag(PointerEventData&) override { Put("EndDrag"); }
  void OnDrop(PointerEventData&) override { Put("Drop"); }
};

// Takes presses and clicks but no drags (a plain button).
class Presser : public Behaviour,
                public IPointerEnterHandler,
                public IPointerExitHandler,
                public IPointerDownHandler,
                public IPointerUpHandler,
                public IPointerClickHandler {
 public:
  Log* log = nullptr;
  void Put(const char* e) { log->push_back(gameObject()->name() + ":" + e); }
  void OnPointerEnter(PointerEventData&) override { Put("Enter"); }
  void OnPointerExit(PointerEventData&) override { Put("Exit"); }
  void OnPointerDown(PointerEventData&) override { Put("Down"); }
  void OnPointerUp(PointerEventData&) override { Put("Up"); }
  void OnPointerClick(PointerEventData&) override { Put("Click"); }
};

struct EventsTest : ::testing::Test {
  UiScene s;
  Log log;
  Image* Target(const std::string& name, Vector2 pos, Vector2 size, Transform* parent = nullptr) {
    Image* img = s.ImageBox(name, pos, size, parent);
    img->gameObject()->AddComponent<Recorder>()->log = &log;
    return img;
  }
  // Empties the log by swapping it out, so the next expectation sees only newer events. The
  // components keep pointing at the same log object.
  Log Take() {
    Log out;
    out.swap(log);
    return out;
  }
};

TEST_F(EventsTest, TheTopGraphicTakesThePressInDrawOrder) {
  Image* a = Target("A", {200, 200}, {200, 200});
  Image* b = Target("B", {250, 250}, {200, 200});  // later sibling: drawn over A
  // (260, 260) lies in both boxes: A covers 100..300 and B 150..350 in each direction.
  s.Down({260, 260});
  s.Up({260, 260});
  // A touch has no position once it is lifted, so the exit follows the click at once.
  EXPECT_EQ(Take(), (Log{"B:Enter", "B:Down", "B:Up", "B:Click", "B:Exit"}));

  b->raycastTarget = false;  // B lets the pointer through
  s.Down({260, 260});
  s.Up({260, 260});
  EXPECT_EQ(Take(), (Log{"A:Enter", "A:Down", "A:Up", "A:Click", "A:Exit"}));

  // A canvas sorted above takes it; the same canvas sorted below does not.
  GameObject* top = GameObject::CreateWith<RectTransform>("Top");
  Canvas* topCanvas = top->AddComponent<Canvas>();
  Image* c = s.ImageBox("C", {260, 260}, {50, 50}, top->transform());
  c->gameObject()->AddComponent<Recorder>()->log = &log;
  // With order 1, C is above the main canvas. With -1 it is below, and A gets the press because B
  // still lets pointers through.
  for (auto [order, who] : {std::pair{1, "C"}, std::pair{-1, "A"}}) {
    topCanvas->sortingOrder = order;
    s.Down({260, 260});
    s.Up({260, 260});
    Log got = Take();
    ASSERT_FALSE(got.empty());
    // Entry 0 is the Enter, so entry 1 tells who took the press.
    EXPECT_EQ(got[1], std::string(who) + ":Down") << order;
  }
  (void)a;
}

TEST_F(EventsTest, EventsBubbleToTheFirstParentWithAHandler) {
  Image* panel = Target("Panel", {270, 480}, {300, 300});
  // (150, 150) is the middle of the 300 x 300 panel, so the icon sits under the finger at (270,
  // 480). It is hit first, but the events go up to the panel.
  s.ImageBox("Icon", {150, 150}, {40, 40}, panel->transform());  // no handler of its own
  s.Down({270, 480});
  s.Up({270, 480});
  EXPECT_EQ(Take(), (Log{"Panel:Enter", "Panel:Down", "Panel:Up", "Panel:Click", "Panel:Exit"}));
}

TEST_F(EventsTest, AClickNeedsDownAndUpOnTheSameObject) {
  for (auto [name, x] : {std::pair{"A", 100.f}, std::pair{"B", 400.f}})
    s.ImageBox(name, {x, 100}, {100, 100})->gameObject()->AddComponent<Presser>()->log = &log;
  s.Down({100, 100});
  s.Move({400, 100});
  s.Up({400, 100});
  // Up goes to the object that was pressed, even though the finger is over B by then. Neither gets
  // a click, because press and release were on different objects.
  EXPECT_EQ(Take(), (Log{"A:Enter", "A:Down", "A:Exit", "B:Enter", "A:Up", "B:Exit"}));
  // Back onto A before lifting: a click again.
  s.Down({100, 100});
  s.Move({400, 100});
  s.Move({105, 100});
  s.Up({105, 100});
  Log got = Take();
  // Leaving the button does not cancel the press for good: what counts is where the finger is
  // lifted.
  EXPECT_EQ(std::count(got.begin(), got.end(), "A:Click"), 1);
  EXPECT_EQ(std::count(got.begin(), got.end(), "B:Click"), 0);
}

TEST_F(EventsTest, EnterAndExitFollowTheFingerThroughTheHierarchy) {
  Image* area = Target("Area", {270, 480}, {400, 400});
  Target("Left", {100, 200}, {100, 100}, area->transform());
  Target("Right", {300, 200}, {100, 100}, area->transform());
  // Area spans x 70..470, y 280..680; Left is centred at (170, 480), Right at (370, 480).
  s.Down({20, 20});
  s.Move({170, 480});
  // Entering reports the innermost object first, then its parents.
  EXPECT_EQ(Take(), (Log{"Left:Enter", "Area:Enter"}));
  s.Move({370, 480});
  // Area stays entered while the finger passes from one child to the other, since it is a parent
  // of both.
  EXPECT_EQ(Take(), (Log{"Left:Exit", "Right:Enter"}));
  s.Move({270, 600});
  EXPECT_EQ(Take(), (Log{"Right:Exit"}));
  s.Move({520, 600});
  EXPECT_EQ(Take(), (Log{"Area:Exit"}));
  s.Move({270, 600});
  s.Up({270, 600});
  // The press began on empty ground at (20, 20), so Area gets neither Up nor Click when the finger
  // is lifted over it.
  EXPECT_EQ(Take(), (Log{"Area:Enter", "Area:Exit"}));

  // The hovering mouse (no button) enters and exits too.
  ScriptedInput hover;
  s.rt.input().AddSource(&hover);
  hover.Hover({170, 480});
  s.rt.Step(1.f / 60.f);
  EXPECT_EQ(Take(), (Log{"Left:Enter", "Area:Enter"}));
  EXPECT_TRUE(EventSystem::IsPointerOverGameObject());
  // Pressing the mouse button where it hovers keeps the hover: no exit and enter around the click.
  s.Down({170, 480});
  s.Up({170, 480});
  // No Enter before the Down, because the hover had already entered both. The exits come with the
  // lift, and the next hover move enters again.
  EXPECT_EQ(Take(), (Log{"Left:Down", "Left:Up", "Left:Click", "Left:Exit", "Area:Exit"}));
  hover.Hover({171, 480});
  s.rt.Step(1.f / 60.f);
  EXPECT_EQ(Take(), (Log{"Left:Enter", "Area:Enter"}));
  hover.Hover({20, 20});
  s.rt.Step(1.f / 60.f);
  EXPECT_EQ(Take(), (Log{"Left:Exit", "Area:Exit"}));
  EXPECT_FALSE(EventSystem::IsPointerOverGameObject());
  // hover is a local and goes away before the fixture's runtime does, so it has to be taken out of
  // the input list.
  s.rt.input().RemoveSource(&hover);
}

TEST_F(EventsTest, DragBeginsPastTheThresholdAndDropsOnTheTarget) {
  Target("Handle", {100, 100}, {100, 100});
  Target("Slot", {400, 400}, {100, 100});
  s.Down({100, 100});
  s.Move({105, 100});  // under the 10 pixel threshold
  EXPECT_EQ(Take(), (Log{"Handle:Enter", "Handle:Down"}));
  s.Move({130, 100});
  // 30 pixels from the press is past the threshold. BeginDrag and the first Drag come with the
  // same move.
  EXPECT_EQ(Take(), (Log{"Handle:BeginDrag", "Handle:Drag"}));
  s.Move({400, 400});
  // Enter and Exit follow the finger, while Drag stays with the object where the drag began.
  EXPECT_EQ(Take(), (Log{"Handle:Exit", "Slot:Enter", "Handle:Drag"}));
  s.Up({400, 400});
  // Handle took both press and drag: it stays pressed until the release, and a drag is never a click.
  EXPECT_EQ(Take(), (Log{"Handle:Up", "Slot:Drop", "Handle:EndDrag", "Slot:Exit"}));
}

TEST_F(EventsTest, CanvasGroupsAndMasksDecideWhatBlocks) {
  Image* under = Target("Under", {270, 480}, {300, 300});
  // Added after Under and of the same size, so it covers Under completely and takes the press
  // unless its group lets it through.
  GameObject* overlay = UiScene::Box("Overlay", s.root(), {270, 480}, {300, 300})->gameObject();
  overlay->AddComponent<Image>();
  overlay->AddComponent<Recorder>()->log = &log;
  auto* group = overlay->AddComponent<CanvasGroup>();

  struct Case {
    bool blocks, overRaycast;
    // A null name means that nobody may be hit: no events, and the pointer counts as over nothing.
    const char* who;
  } cases[] = {{true, true, "Overlay"}, {false, true, "Under"}, {false, false, nullptr}};
  for (auto& c : cases) {
    group->blocksRaycasts = c.blocks;
    under->raycastTarget = c.overRaycast;
    s.Down({270, 480});
    // Asked between Down and Up, while finger 0 is still on the screen.
    EXPECT_EQ(EventSystem::IsPointerOverGameObject(0), c.who != nullptr) << c.blocks << c.overRaycast;
    s.Up({270, 480});
    Log got = Take();
    if (c.who)
      EXPECT_EQ(got.at(1), std::string(c.who) + ":Down");
    else
      EXPECT_TRUE(got.empty());
  }

  // A mask clips hits on what sticks out of it.
  group->blocksRaycasts = false;
  under->raycastTarget = false;
  Image* clip = s.ImageBox("Clip", {100, 100}, {100, 100});
  clip->gameObject()->AddComponent<Mask>();
  // The mask itself takes no hits, yet it still limits where its child can be hit.
  clip->raycastTarget = false;
  Target("Wide", {50, 50}, {400, 40}, clip->transform());  // spans x -100..300 on screen
  s.Down({120, 100});
  s.Up({120, 100});
  EXPECT_EQ(Take().at(1), "Wide:Down");
  // x = 250 is on Wide but outside Clip, which spans 50..150. The earlier press at 120 was inside
  // both.
  s.Down({250, 100});
  s.Up({250, 100});
  EXPECT_TRUE(Take().empty());
}

TEST_F(EventsTest, EveryFingerIsTrackedOnItsOwn) {
  Target("Button", {100, 100}, {100, 100});
  // Queued directly so that both fingers go down in the same frame, 0 on the button and 1 on empty
  // ground.
  s.rt.input().Queue(PointerEvent{PointerEvent::Type::Down, 0, {100, 100}});
  s.rt.input().Queue(PointerEvent{PointerEvent::Type::Down, 1, {400, 700}});
  s.rt.Step(1.f / 60.f);
  EXPECT_TRUE(EventSystem::IsPointerOverGameObject(0));
  EXPECT_FALSE(EventSystem::IsPointerOverGameObject(1));
  s.rt.input().Queue(PointerEvent{PointerEvent::Type::Up, 1, {400, 700}});
  s.rt.Step(1.f / 60.f);
  // Finger 1 has already gone. Its release must not have ended the press of finger 0, which still
  // gives the one click.
  s.Up({100, 100});
  // Lifted this frame: still answers from where it was lifted, then it is gone.
  EXPECT_TRUE(EventSystem::IsPointerOverGameObject(0));
  s.rt.Step(1.f / 60.f);
  EXPECT_FALSE(EventSystem::IsPointerOverGameObject(0));
  EXPECT_EQ(std::count(log.begin(), log.end(), "Button:Click"), 1);
}

}  // namespace
