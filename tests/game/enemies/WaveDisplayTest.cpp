// The wave countdown: counter text and fill, the red pulse in the last seconds, one end report per countdown,
// wave labels, and a new countdown stopping the pulse.
#include <gtest/gtest.h>

#include "EnemyWorld.h"

using namespace enemytest;

namespace {

struct DisplayWorld {
  EnemyWorld w;
  EnemyWaveGUIController* d = w.display;
  int finished = 0;
  Subscription watch = d->OnTimeFinished.Subscribe([this] { ++finished; });
  void Run(float seconds) { w.RunSeconds(seconds); }
  bool Red() const { return d->counterText->color.g < 0.9f; }
};

}  // namespace

TEST(WaveDisplayTest, ATenSecondCountdownTurnsRedReachesZeroAndReportsOnce) {
  DisplayWorld s;
  s.d->StartWatch(10.f, 0, false);
  EXPECT_EQ(s.d->counterText->text, "10s");
  EXPECT_FLOAT_EQ(s.d->fillImage->fillAmount, 1.f);
  EXPECT_TRUE(s.d->globalPanel->activeSelf());

  s.Run(4.9f);
  EXPECT_EQ(s.d->counterText->text, "5s");
  EXPECT_NEAR(s.d->fillImage->fillAmount, 0.51f, 0.03f);
  EXPECT_FALSE(s.Red());
  s.Run(0.5f);  // below 5 s left
  EXPECT_TRUE(s.Red());
  EXPECT_EQ(s.finished, 0);

  s.Run(5.f);
  EXPECT_EQ(s.d->counterText->text, "0s");
  EXPECT_FLOAT_EQ(s.d->fillImage->fillAmount, 0.f);
  EXPECT_EQ(s.finished, 1);
  s.Run(2.f);
  EXPECT_EQ(s.finished, 1) << "one report per countdown";
}

TEST(WaveDisplayTest, CountdownsShorterThanFourSecondsNeverTurnRed) {
  DisplayWorld s;
  s.d->StartWatch(3.f, 0, false);
  for (int i = 0; i < 40; ++i) {
    s.Run(0.1f);
    ASSERT_FALSE(s.Red()) << "at step " << i;
  }
  EXPECT_EQ(s.finished, 1);
}

struct LabelCase {
  int wave;
  bool isFinal;
  const char* label;
};

class WaveLabelTest : public ::testing::TestWithParam<LabelCase> {};

TEST_P(WaveLabelTest, ShowsTheWaveNumberOrTheFinalWave) {
  DisplayWorld s;
  s.d->StartWatch(5.f, GetParam().wave, GetParam().isFinal);
  EXPECT_EQ(s.d->waveLabelText->text, GetParam().label);
}

INSTANTIATE_TEST_SUITE_P(Labels, WaveLabelTest,
                         ::testing::Values(LabelCase{0, false, "WAVE 1"}, LabelCase{1, false, "WAVE 2"},
                                           LabelCase{2, true, "FINAL WAVE"}));

TEST(WaveDisplayTest, ANewCountdownStopsTheRedPulseAndReportsAgain) {
  DisplayWorld s;
  s.d->StartWatch(6.f, 0, false);
  s.Run(1.2f);
  ASSERT_TRUE(s.Red());
  s.d->StartWatch(20.f, 1, true);
  EXPECT_EQ(s.d->counterText->color, Color::white());
  s.Run(1.f);
  EXPECT_FALSE(s.Red());
  EXPECT_EQ(s.d->counterText->text, "19s");
  s.Run(19.5f);
  EXPECT_EQ(s.finished, 1) << "the first countdown was replaced before its end";
}

TEST(WaveDisplayTest, HidingShrinksThePanelAwayAfterADelay) {
  DisplayWorld s;
  s.d->StartWatch(5.f, 0, false);
  s.Run(0.5f);
  const Vector3 shown = s.d->globalPanel->transform()->localScale();
  EXPECT_NEAR(shown.x, 1.f, 1e-3f);
  s.d->HideWaveIncoming();
  s.Run(0.25f);
  EXPECT_TRUE(s.d->globalPanel->activeSelf());
  EXPECT_NEAR(s.d->globalPanel->transform()->localScale().x, 1.f, 1e-3f);
  s.Run(0.5f);
  EXPECT_FALSE(s.d->globalPanel->activeSelf());
  // Shown again at its own size.
  s.d->StartWatch(5.f, 1, true);
  s.Run(0.5f);
  EXPECT_NEAR(s.d->globalPanel->transform()->localScale().x, 1.f, 1e-3f);
}

// A new wave's pulse grows the pill in place: the display's own full-screen object keeps its size (scaled about
// the screen's centre it carried the pill off the top of the screen), and the pill is back to its size after.
TEST(WaveDisplayTest, TheNextWavesPulseGrowsThePillNotTheWholeDisplay) {
  DisplayWorld s;
  s.d->StartWatch(5.f, 0, false);
  s.Run(0.5f);
  s.d->StartWatch(5.f, 1, false);
  s.Run(0.05f);
  EXPECT_NEAR(s.d->transform()->localScale().x, 1.f, 1e-3f);
  EXPECT_GT(s.d->globalPanel->transform()->localScale().x, 1.05f) << "the pill pulses";
  s.Run(0.3f);
  EXPECT_NEAR(s.d->transform()->localScale().x, 1.f, 1e-3f);
  EXPECT_NEAR(s.d->globalPanel->transform()->localScale().x, 1.f, 1e-3f);
}
