// The left-handed layout: marked elements move to the mirrored place on the screen at once when the setting
// turns on, and back when it turns off; the store keeps the choice.
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/platform/Prefs.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "game/settings/LeftHandedMirror.h"
#include "game/settings/PlayerSettings.h"
#include "game/studio/PrefKeys.h"
#include "tests/support/HeadlessWorld.h"

namespace {

using engine::GameObject;
using engine::RectTransform;
using engine::Vector2;

// The first five vectors are the layout given to the element; `centreX` is the result worked out
// by hand, so the test does not repeat the layout code.
struct Placed {
  const char* name;
  Vector2 anchorMin, anchorMax, pivot, position, size;
  float centreX;  // on a 540-wide screen, right-handed
};

TEST(LeftHandedMirror, ElementsGoToTheMirroredPlaceAndBack) {
  HeadlessWorld w;
  w.LoadEmptyScene("Mirror");
  engine::Screen::SetSize(540, 960);
  GameObject* canvas = GameObject::CreateWith<RectTransform>("Canvas");
  canvas->AddComponent<engine::Canvas>();
  // RightStrip is anchored at x = 540 with its pivot on the right edge; position -6 puts that edge
  // at 534, and a width of 64 puts the centre at 502, mirrored 38. StretchedLeftPart spans anchors
  // 0 to 162, and a size of -20 leaves 142 wide from x = 10, so its centre is 81, mirrored 459.
  const Placed cases[] = {
      {"TopLeftButton", {0, 1}, {0, 1}, {0.5f, 0.5f}, {40, -38}, {52, 52}, 40},
      {"RightStrip", {1, 0.2f}, {1, 0.8f}, {1, 0.5f}, {-6, 0}, {64, 0}, 540 - 6 - 32},
      {"StretchedLeftPart", {0, 0}, {0.3f, 0.1f}, {0, 0}, {10, 0}, {-20, 0}, 10 + (162 - 20) / 2.f},
  };
  std::vector<RectTransform*> rts;
  for (const Placed& c : cases) {
    GameObject* go = GameObject::CreateWith<RectTransform>(c.name, canvas->transform());
    auto* rt = static_cast<RectTransform*>(go->transform());
    rt->setAnchorMin(c.anchorMin);
    rt->setAnchorMax(c.anchorMax);
    rt->setPivot(c.pivot);
    rt->setSizeDelta(c.size);
    rt->setAnchoredPosition(c.position);
    go->AddComponent<LeftHandedMirror>();
    rts.push_back(rt);
  }
  // The unmirrored places are checked first, so a wrong `centreX` fails here and is not mistaken
  // for a mirroring error.
  w.rt->Run(2);
  for (size_t i = 0; i < rts.size(); ++i)
    EXPECT_NEAR(rts[i]->worldRect().center().x, cases[i].centreX, 0.01f) << cases[i].name;

  // No frame runs between this call and the checks below, so the elements must have moved by the
  // time Set returns.
  PlayerSettings::Set(PlayerSetting::LeftHanded, true);
  EXPECT_EQ(engine::Prefs::GetInt(PrefKeys::LeftHanded), 1);
  for (size_t i = 0; i < rts.size(); ++i) {
    // Mirroring about the middle of a 540-wide screen takes a centre x to 540 - x, so the button
    // at 40 lands on 500.
    EXPECT_NEAR(rts[i]->worldRect().center().x, 540 - cases[i].centreX, 0.01f) << cases[i].name;
    EXPECT_NEAR(rts[i]->worldRect().width, rts[i]->rect().width, 0.01f) << cases[i].name << " keeps its size";
  }
  PlayerSettings::Set(PlayerSetting::LeftHanded, true);  // no change: stays mirrored, not flipped back
  EXPECT_NEAR(rts[0]->worldRect().center().x, 500, 0.01f);

  PlayerSettings::Set(PlayerSetting::LeftHanded, false);
  for (size_t i = 0; i < rts.size(); ++i) {
    EXPECT_NEAR(rts[i]->worldRect().center().x, cases[i].centreX, 0.01f) << cases[i].name;
    // The exact comparison shows that the anchors themselves are restored, not just a place that
    // looks the same.
    EXPECT_EQ(rts[i]->anchorMin(), cases[i].anchorMin) << cases[i].name;
  }
}

TEST(LeftHandedMirror, AnElementMadeWhileTheSettingIsOnStartsMirrored) {
  HeadlessWorld w;
  w.LoadEmptyScene("Mirror");
  engine::Screen::SetSize(540, 960);
  // The preference is written directly, before the component exists, so there is no change for it
  // to react to. It has to read the stored value when it starts.
  engine::Prefs::SetInt(PrefKeys::LeftHanded, 1);
  GameObject* canvas = GameObject::CreateWith<RectTransform>("Canvas");
  canvas->AddComponent<engine::Canvas>();
  GameObject* go = GameObject::CreateWith<RectTransform>("Button", canvas->transform());
  auto* rt = static_cast<RectTransform*>(go->transform());
  rt->setAnchorMin({0, 1});
  rt->setAnchorMax({0, 1});
  rt->setSizeDelta({52, 52});
  rt->setAnchoredPosition({40, -38});
  auto* mirror = go->AddComponent<LeftHandedMirror>();
  w.rt->Run(1);
  EXPECT_TRUE(mirror->mirrored());
  EXPECT_NEAR(rt->worldRect().center().x, 500, 0.01f);
}

}  // namespace
