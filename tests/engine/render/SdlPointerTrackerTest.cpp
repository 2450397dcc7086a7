/*
 * Feeds mouse, finger and window events to a pointer tracker and checks the pointer events it
 * appends to an InputEvents. The tracker remembers held pointers between calls, while the caller
 * clears the event list, so indexes in the checks count from the last clear. Losing and gaining
 * focus also reaches behaviours in the running Runtime, and the last test passes the events on to
 * the runtime's input to read them back as a touch.
 */
#include "engine/platform/SdlPointerTracker.h"

#include <gtest/gtest.h>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"

using namespace engine;
using Type = PointerEvent::Type;

namespace {
// Keeps the calls in order, so one comparison catches a wrong order as well as a repeated call.
struct PauseRecorder : Behaviour {
  std::vector<std::string> calls;
  void OnApplicationPause(bool p) override { calls.push_back(p ? "pause" : "resume"); }
  void OnApplicationFocus(bool f) override { calls.push_back(f ? "focus" : "blur"); }
};
}  // namespace

TEST(SdlPointerTracker, MouseIsThePrimaryTouchAndFingersTakeFreeIds) {
  SdlPointerTracker t;
  InputEvents ev;
  t.MouseMove({5, 5}, ev);  // hover only
  EXPECT_TRUE(ev.pointers.empty());
  EXPECT_TRUE(ev.hasMousePosition);
  t.MouseDown({10, 20}, ev);
  t.MouseMove({12, 22}, ev);
  t.FingerDown(77, {100, 100}, ev);  // a finger while the mouse holds 0
  t.FingerDown(78, {200, 100}, ev);
  t.MouseUp({12, 22}, ev);
  t.FingerUp(77, {101, 101}, ev);
  t.FingerDown(79, {50, 50}, ev);    // mouse up: the primary id is free again
  // The hover at the top adds no event: the seven are three downs of fingers, the mouse's down,
  // move and up, and one finger up.
  ASSERT_EQ(ev.pointers.size(), 7u);
  EXPECT_EQ(ev.pointers[0].type, Type::Down);
  EXPECT_EQ(ev.pointers[0].id, 0);
  EXPECT_EQ(ev.pointers[0].position, Vector2(10, 20));
  EXPECT_EQ(ev.pointers[1].type, Type::Move);
  EXPECT_EQ(ev.pointers[2].id, 1);
  EXPECT_EQ(ev.pointers[3].id, 2);
  EXPECT_EQ(ev.pointers[4].type, Type::Up);
  EXPECT_EQ(ev.pointers[4].id, 0);
  EXPECT_EQ(ev.pointers[5].id, 1);
  EXPECT_EQ(ev.pointers[5].type, Type::Up);
  // Ids 0 and 1 are both free by now, and the new finger gets the lower one.
  EXPECT_EQ(ev.pointers[6].id, 0);
  // Fingers 78 and 79 are still down.
  EXPECT_EQ(t.heldCount(), 2);
}

TEST(SdlPointerTracker, FocusLossCancelsHeldPointersAndPausesFocusGainResumes) {
  Runtime rt;
  auto* rec = GameObject::Create("Listener")->AddComponent<PauseRecorder>();
  rt.Step(1.f / 60);  // started behaviours hear the broadcasts
  SdlPointerTracker t;
  InputEvents ev;
  t.MouseDown({1, 1}, ev);
  t.FingerDown(5, {2, 2}, ev);
  // Drops the two downs, so that what is counted next comes from the focus loss alone.
  ev.pointers.clear();
  t.FocusLost(ev);
  ASSERT_EQ(ev.pointers.size(), 2u);
  EXPECT_EQ(ev.pointers[0].type, Type::Cancel);
  EXPECT_EQ(ev.pointers[1].type, Type::Cancel);
  EXPECT_EQ(t.heldCount(), 0);
  t.Minimised(ev);  // already paused: no second pause
  t.FocusGained();
  t.Restored();     // already resumed
  EXPECT_EQ(rec->calls, (std::vector<std::string>{"blur", "pause", "focus", "resume"}));
  // Moves and ups of cancelled pointers say nothing.
  ev.pointers.clear();
  t.FingerMove(5, {3, 3}, ev);
  t.MouseUp({1, 1}, ev);
  EXPECT_TRUE(ev.pointers.empty());
}

TEST(SdlPointerTracker, ScriptedThroughTheInputStateAFingerIsATouch) {
  Runtime rt;
  SdlPointerTracker t;
  InputEvents ev;
  t.FingerDown(9, {300, 400}, ev);
  for (auto& p : ev.pointers) rt.input().Queue(p);
  rt.Step(1.f / 60);
  ASSERT_EQ(rt.input().touchCount(), 1);
  EXPECT_EQ(rt.input().GetTouch(0).phase, TouchPhase::Began);
  EXPECT_EQ(rt.input().GetTouch(0).position, Vector2(300, 400));
}
