// Strokes through scripted touches on the real drawing screen: where they start, how they end, the ink.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Debug.h"
#include "engine/platform/Haptics.h"
#include "engine/tube/TubeRenderer.h"
#include "tests/game/drawing/DrawingTestWorld.h"

using engine::Vector2;

namespace {

// A tap or a twitch shorter than the tube it would become would be a dot on the monster: no part, nothing
// drawn, and NEXT says so. A stroke just longer than the tube is wide is a part.
TEST(StrokeCapture, StrokesShorterThanTheirTubeIsWideAreNoParts) {
  DrawingTestWorld w;
  const float diameter = w.dm->MinStrokeLength();
  ASSERT_GT(diameter, 0.f);
  struct Case {
    const char* what;
    float length;  // world units on the drawing plane
    bool part;
  };
  for (const Case& c : {Case{"tap", 0.f, false}, Case{"twitch", diameter * 0.6f, false},
                        Case{"short dash", diameter * 1.5f, true}}) {
    SCOPED_TRACE(c.what);
    const size_t before = w.parts().size();
    if (c.length == 0.f)
      w.input.Tap(w.Px(0.f, 1.f));
    else
      w.input.Drag(w.Px(0.f, 1.f), w.Px(c.length, 1.f), 6);
    w.Play();
    EXPECT_EQ(w.parts().size(), before + (c.part ? 1u : 0u));
    EXPECT_EQ(w.dm->state().isSomethingDrawn, c.part);
    EXPECT_FALSE(w.dm->stroke().isDrawing());
    if (!c.part) {
      w.Press("Canvas/Zone/BodyControls/Rig");
      EXPECT_EQ(w.dm->state().currentGamePhase, GamePhase::DRAW_CHARACTER);
      EXPECT_EQ(w.Instruction(), w.dm->drawZoneUIController->nothingDrawnHint);
    }
  }
}

TEST(StrokeCapture, TouchesThatBeginOutsideTheAreaStartNothing) {
  DrawingTestWorld w;
  // Below the drawing panel (the button row) and on the colour strip.
  for (Vector2 p : {Vector2(270.f, 120.f), Vector2(505.f, 540.f)}) {
    w.input.Drag(p, Vector2(240.f, 540.f), 20);
    w.Play();
  }
  EXPECT_TRUE(w.parts().empty());
  EXPECT_EQ(w.dm->state().usedInk, 0.f);
}

TEST(StrokeCapture, LeavingTheAreaEndsTheStrokeAndComingBackStartsNone) {
  DrawingTestWorld w;
  // From inside the panel to the button row below it and back inside, without lifting.
  w.input.Drag(w.Px(0.f, 1.f), Vector2(240.f, 100.f), 20, false).Drag(Vector2(240.f, 100.f), w.Px(0.2f, 1.2f), 20);
  w.Play();
  ASSERT_EQ(w.parts().size(), 1u);
  EXPECT_FALSE(w.dm->stroke().isDrawing());
}

// However fast the finger crosses an edge, the stroke ends on it: not a frame's travel past it (which ran the
// monster's legs over the buttons), not short of it.
TEST(StrokeCapture, AStrokeThatLeavesTheAreaEndsOnItsEdge) {
  struct Case {
    const char* what;
    Vector2 to;  // screen pixels, outside the panel
    int moves;
  };
  for (const Case& c : {Case{"slowly down", {250.f, 60.f}, 60}, Case{"fast down", {250.f, 60.f}, 3},
                        Case{"fast left", {2.f, 560.f}, 2}}) {
    SCOPED_TRACE(c.what);
    DrawingTestWorld w;
    const auto area = w.dm->DrawAreaScreenRect();
    ASSERT_TRUE(area.has_value());
    w.input.Drag(area->center(), c.to, c.moves);
    w.Play();
    ASSERT_EQ(w.parts().size(), 1u);
    MonsterBodyPart* part = w.parts()[0];
    const engine::Vector3 end = w.camera->WorldToScreenPoint(part->transform()->TransformPoint(part->LastTubePoint()));
    const bool down = c.to.y < area->yMin();
    if (down) {
      EXPECT_NEAR(end.y, area->yMin(), 1.5f);
    } else {
      EXPECT_NEAR(end.x, area->xMin(), 1.5f);
    }
  }
}

struct InkCase {
  bool weaponPhase;
  float travelLimit;  // world units of finger travel the ink allows
};

class InkRunsOut : public ::testing::TestWithParam<InkCase> {};

TEST_P(InkRunsOut, AtTheTravelTheLimitAllows) {
  DrawingTestWorld w;
  if (GetParam().weaponPhase) {
    w.Line({-0.1f, 1.f}, {0.1f, 1.f});
    w.dm->OnDrawWeaponButtonPress();
    ASSERT_EQ(w.dm->state().currentGamePhase, GamePhase::DRAW_WEAPON);
    w.Step(30);
  }
  // Back and forth across 0.4 world units (the weapon stroke lies nearer; the finger moves the same pixels).
  const float z = GetParam().weaponPhase ? -w.dm->weaponDrawOffset : 0.f;
  Vector2 a = w.Px(-0.2f, 1.3f, z), b = w.Px(0.2f, 1.3f, z);
  w.input.Down(a).Wait(1);
  const int passes = static_cast<int>(GetParam().travelLimit / 0.4f) + 4;
  for (int k = 0; k < passes; ++k)
    for (int i = 1; i <= 20; ++i) {
      const float t = static_cast<float>(i) / 20.f;
      w.input.Move(k % 2 == 0 ? a + (b - a) * t : b + (a - b) * t).Wait(1);
    }
  w.input.Up(a).Wait(1);
  const float limit = w.dm->CurrentInkLimit();
  w.Play();
  // One stroke, ended by the ink: the first point past the limit ends it.
  EXPECT_GE(w.dm->state().usedInk, limit);
  EXPECT_LT(w.dm->state().usedInk, limit + 2.f * 0.02f * w.dm->inkPerNode);
  EXPECT_NEAR(w.dm->state().usedInk / w.dm->inkPerNode, GetParam().travelLimit, 0.05f);
  EXPECT_NEAR(w.hud->fill, (limit - w.dm->state().usedInk) / limit, 1e-5f);
  if (GetParam().weaponPhase)
    EXPECT_TRUE(w.weapons().IsWeaponCreated());
  else
    EXPECT_EQ(w.parts().size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(BodyAndWeapon, InkRunsOut,
                         ::testing::Values(InkCase{false, 6.f}, InkCase{true, 0.75f}));

TEST(StrokeCapture, WeaponStrokesOfTwoPointsOrFewerAreDroppedAndTheirInkStaysSpent) {
  DrawingTestWorld w;
  w.Line({-0.1f, 1.f}, {0.1f, 1.f});
  w.dm->OnDrawWeaponButtonPress();
  ASSERT_EQ(w.dm->state().currentGamePhase, GamePhase::DRAW_WEAPON);
  w.Step(30);
  // A tap (two points), then a short move (three points).
  w.input.Tap(w.Px(0.f, 1.4f));
  w.Play();
  EXPECT_FALSE(w.weapons().IsWeaponCreated());
  w.input.Down(w.Px(0.f, 1.4f)).Wait(1).Move(w.Px(0.12f, 1.4f)).Wait(1).Up(w.Px(0.12f, 1.4f)).Wait(1);
  const float before = w.dm->state().usedInk;
  w.Play();
  EXPECT_TRUE(w.weapons().IsWeaponCreated());
  EXPECT_GT(w.dm->state().usedInk, before);
  w.input.Tap(w.Px(0.1f, 1.4f));
  w.Play();
  EXPECT_EQ(w.weapons().weaponPartCount(), 1u);
}

TEST(StrokeCapture, PausingTheApplicationDropsTheRunningStrokeWithItsInkSpent) {
  DrawingTestWorld w;
  w.input.Drag(w.Px(-0.2f, 1.f), w.Px(0.2f, 1.f), 20, false);
  w.Play();
  ASSERT_TRUE(w.dm->stroke().isDrawing());
  const float spent = w.dm->state().usedInk;
  EXPECT_GT(spent, 0.f);
  w.rt->BroadcastApplicationPause(true);
  w.input.Move(w.Px(0.3f, 1.f)).Wait(1).Up(w.Px(0.3f, 1.f)).Wait(1);
  w.Play();
  EXPECT_FALSE(w.dm->stroke().isDrawing());
  EXPECT_TRUE(w.parts().empty());
  EXPECT_EQ(w.dm->state().usedInk, spent);
  EXPECT_TRUE(w.camera->gameObject()->GetComponentsInChildren<engine::LineRenderer>(true).empty());
}

TEST(StrokeCapture, HapticsAreThrottledToOnePerIntervalOfRealTime) {
  DrawingTestWorld w;
  engine::Haptics::ClearRecorded();
  // 60 frames of movement at 1/60 s: one light haptic every 0.05 s at most.
  w.input.Drag(w.Px(-0.3f, 1.f), w.Px(0.3f, 1.f), 60);
  w.Play();
  int light = 0;
  for (auto k : engine::Haptics::recorded()) light += k == engine::HapticKind::Light;
  EXPECT_GE(light, 17);
  EXPECT_LE(light, 21);
}

TEST(StrokeCapture, StrokesAreIgnoredWhileTheDrawPanelIsBlocked) {
  DrawingTestWorld w;
  w.dm->BlockDrawPanel();
  w.input.Drag(w.Px(-0.2f, 1.f), w.Px(0.2f, 1.f), 10);
  w.Play();
  EXPECT_TRUE(w.parts().empty());
  w.dm->UnblockDrawPanel();
  w.input.Drag(w.Px(-0.2f, 1.f), w.Px(0.2f, 1.f), 10);
  w.Play();
  EXPECT_EQ(w.parts().size(), 1u);
}

TEST(StrokeCapture, TheFirstStrokeSendsTheStartEventsOnce) {
  DrawingTestWorld w;
  engine::LogCapture log;
  w.input.Tap(w.Px(0.f, 1.f)).Tap(w.Px(0.1f, 1.f));
  w.Play();
  EXPECT_EQ(log.Count("<b>GA</b> UniqueStart_Level_001_r0"), 1);
  EXPECT_EQ(log.Count("<b>[Velka Events] </b>Start: Level_001_r0"), 1);
  EXPECT_EQ(engine::Prefs::GetInt(PrefKeys::LastLevel, -1), 0);
}

}  // namespace
