/*
 * Loads a button panel from content files and checks that scripted finger input reaches the
 * methods bound there. SetUp instantiates the template and finds the PanelProbe on it, the tests
 * queue input and call Play, then read the probe's counters and the buttons' tints. Input is only
 * queued at first and takes effect while Play runs frames, so results must be read after it.
 */
#include <gtest/gtest.h>

#include "engine/content/Fields.h"
#include "engine/content/Resources.h"
#include "engine/core/Runtime.h"
#include "engine/input/ScriptedInput.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

using namespace engine;

// Receives the fixture's bindings.
class PanelProbe : public Behaviour {
  ENGINE_COMPONENT(PanelProbe, engine::Behaviour)
 public:
  int clicks = 0;
  bool inside = false;
  // Counts calls, not real changes of value, so a repeated or missing notification shows up.
  int insideChanges = 0;
  void Count() { ++clicks; }
  void SetInside(bool v) {
    inside = v;
    ++insideChanges;
  }
};

// Registers the methods under the names by which content refers to them. Changing a string here
// breaks bindings that use it.
ENGINE_DEFINE_COMPONENT(PanelProbe) { f.Method("Count", &PanelProbe::Count).Method("SetInside", &PanelProbe::SetInside); }

namespace {

struct ContentButtonTest : ::testing::Test {
  Runtime rt{RuntimeOptions{.headless = true, .seed = 1, .contentDir = INKBRAWL_SOURCE_DIR "/tests/fixtures/ui"}};
  ScriptedInput input;
  GameObject* hud = nullptr;
  PanelProbe* probe = nullptr;

  void SetUp() override {
    Screen::SetSize(1080, 1920);  // twice the reference: every canvas unit is 2 pixels
    rt.input().AddSource(&input);
    GameObject* tmpl = Resources::LoadTemplate("button_panel");
    // A fatal failure in SetUp makes GoogleTest skip the test body, so the tests can rely on hud
    // being set.
    ASSERT_NE(tmpl, nullptr);
    hud = Instantiate(tmpl);
    probe = hud->GetComponent<PanelProbe>();
    // One frame passes before a test reads rectangles, so that the new panel has been laid out.
    rt.Step(1.f / 60.f);
  }
  // input is declared after rt and is therefore destroyed first, so the runtime must let go of the
  // pointer here.
  void TearDown() override { rt.input().RemoveSource(&input); }
  // Plays the queued script out (waits included) and lets fades settle.
  void Play() { rt.Run(20); }
};

TEST_F(ContentButtonTest, AClickCallsTheBoundMethodAndTheButtonTintsWhilePressed) {
  auto* play = hud->transform()->Find("Play")->gameObject();
  Rect r = static_cast<RectTransform*>(play->transform())->worldRect();
  EXPECT_NEAR(r.center().x, 540, 0.01f);
  EXPECT_NEAR(r.yMin(), 200, 0.01f);
  EXPECT_NEAR(r.height, 160, 0.01f);

  Graphic* g = play->GetComponent<Graphic>();
  // The button spans y 200..360, so 280 is its middle, and 600 further down is well off it.
  input.Down({540, 280});
  Play();
  EXPECT_EQ(g->tint(), Color::FromBytes(0x80, 0x80, 0x80)) << "pressed tint after its fade";
  EXPECT_EQ(probe->clicks, 0) << "no click before the release";
  input.Up({540, 280});
  Play();
  EXPECT_EQ(probe->clicks, 1);
  EXPECT_EQ(g->tint(), Color::white()) << "back to normal once the finger is gone";

  // Released off the button: no click.
  input.Down({540, 280}).Wait(1).Move({540, 600}).Wait(1).Up({540, 600});
  Play();
  EXPECT_EQ(probe->clicks, 1);
}

TEST_F(ContentButtonTest, ACanvasGroupThatIsNotInteractableDisablesTheButtonsBelow) {
  auto* shop = hud->transform()->Find("Locked/Shop")->gameObject()->GetComponent<Button>();
  ASSERT_NE(shop, nullptr);
  EXPECT_FALSE(shop->IsInteractable());
  input.Tap({100, 80});
  Play();
  EXPECT_EQ(probe->clicks, 0);
  EXPECT_EQ(shop->GetComponent<Graphic>()->tint().a, 0.5f) << "disabled tint";

  // Only the parent group changes. The same tap now clicks, which shows that the group alone was
  // holding the button back.
  hud->transform()->Find("Locked")->gameObject()->GetComponent<CanvasGroup>()->interactable = true;
  input.Tap({100, 80});
  Play();
  EXPECT_EQ(probe->clicks, 1);
}

TEST_F(ContentButtonTest, AnEventTriggerReportsTheFingerEnteringAndLeavingTheArea) {
  // The area covers the upper half less a 20-unit (40 px) margin: y 1000..1880 on screen.
  input.Down({540, 900}).Wait(1).Move({540, 1200}).Wait(1);
  Play();
  EXPECT_TRUE(probe->inside);
  input.Move({540, 1900}).Wait(1);
  Play();
  EXPECT_FALSE(probe->inside);
  input.Move({540, 1400}).Wait(1).Up({540, 1400}).Wait(1);
  Play();
  EXPECT_FALSE(probe->inside) << "lifting the finger leaves the area";
  // In at 1200, out at 1900, in again at 1400 and out on lifting make 4 calls.
  EXPECT_EQ(probe->insideChanges, 4);
}

}  // namespace
