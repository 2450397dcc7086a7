// The shop buttons on the shipped item templates: coin prices at the edge, video counts, offers declined, badges
// for items unlocked elsewhere, and the drawing flow taking only unlocked items.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/content/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Prefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/common/ShopItemKeys.h"
#include "game/rewards/CurrencyManager.h"
#include "game/services/GameSettings.h"
#include "game/services/ServicesManager.h"
#include "game/shop/ColorButton.h"
#include "game/shop/ColorShopModule.h"
#include "game/shop/ShopModule.h"
#include "game/shop/ShopStripLayout.h"
#include "game/shop/WeaponButton.h"
#include "game/studio/PrefKeys.h"
#include "game/ui/UIManager.h"
#include "tests/support/HeadlessWorld.h"

namespace {

using engine::GameObject;
using engine::Prefs;

// At this step 60 frames are one second, long enough in these tests for the flash and the unlock
// animation to end.
constexpr float kDt = 1.f / 60.f;

// A canvas with a colour strip and a weapon strip, each holding copies of the shipped item templates.
struct ShopWorld : HeadlessWorld {
  CurrencyManager* coins = nullptr;
  GameObject* colorStrip = nullptr;
  GameObject* weaponStrip = nullptr;

  // The balance is stored before the CurrencyManager is created, so that it starts from these
  // coins. The marker for the initial currency is set to 1 as well, so `balance` is exactly what a
  // test has to spend.
  explicit ShopWorld(int balance = 0) {
    ServicesManager::GameSettings().disablePellwickSDK = true;
    Prefs::SetInt(PrefKeys::InitialCurrencyAdded, 1);
    Prefs::SetInt(PrefKeys::Coins, balance);
    coins = GameObject::Create("Currency")->AddComponent<CurrencyManager>();
    GameObject* canvas = GameObject::Create("Canvas");
    canvas->AddComponent<engine::Canvas>();
    colorStrip = GameObject::Create("Colors", canvas->transform());
    colorStrip->AddComponent<ColorShopModule>();
    weaponStrip = GameObject::Create("Weapons", canvas->transform());
    weaponStrip->AddComponent<ShopModule>();
    auto* hud = GameObject::Create("HUD")->AddComponent<UIManager>();
    // Both kinds of badge use the same template, and the prefabs are in place before a test adds
    // its first button.
    hud->colorNotificationPrefab = engine::Resources::LoadTemplate("prefabs/shop/NewBadge");
    hud->weaponNotificationPrefab = hud->colorNotificationPrefab;
  }

  // The fields are filled in after the template is instantiated but before the next Step. A test
  // must therefore finish its setup before it runs a frame, because the button settles its lock
  // state and label when it starts.
  ColorButton* Color(const std::string& item, Unlock_Type method, int price, int videos = 0) {
    auto* b = Item<ColorButton>("prefabs/shop/ColorItem", colorStrip, item);
    b->unlockMethod = method;
    b->price = price;
    b->videosToUnlock = videos;
    return b;
  }
  WeaponButton* Weapon(const std::string& item, Unlock_Type method, int price, int videos = 0) {
    auto* b = Item<WeaponButton>("prefabs/shop/WeaponItem", weaponStrip, item);
    b->unlockMethod = method;
    b->price = price;
    b->videosToUnlock = videos;
    // This is the text a locked chest weapon shows in place of a price.
    b->unlockReasonText = "Chest prize";
    return b;
  }
  // Makes a fresh copy of the template under the strip. The template must carry a T, as its
  // component is used without a null check.
  template <class T>
  T* Item(const char* templ, GameObject* strip, const std::string& item) {
    GameObject* go = engine::Instantiate(engine::Resources::LoadTemplate(templ), strip->transform());
    auto* b = go->GetComponent<T>();
    b->itemName = item;
    return b;
  }
  void Step(int frames = 1) { rt->Run(frames, kDt); }
  // Presses the Button component instead of calling the shop code directly, so the click also
  // tests the wiring between the two.
  static void Click(ShopButton* b) { b->GetComponent<engine::Button>()->Press(); }
  // Gives an empty string for a button without a price text, so a comparison fails cleanly instead
  // of crashing.
  static std::string Label(const ShopButton* b) { return b->priceText ? b->priceText->text : std::string(); }
  static bool LabelShown(const ShopButton* b) { return b->priceText && b->priceText->gameObject()->activeSelf(); }
  static bool LockShown(const ShopButton* b) { return b->lockImage && b->lockImage->activeSelf(); }
};

TEST(ShopButton, ACoinColourUnlocksWithExactlyItsPriceAndFlashesOneCoinShort) {
  struct Case {
    int balance;
    bool unlocks;
  };
  for (const Case c : {Case{99, false}, Case{100, true}, Case{250, true}}) {
    SCOPED_TRACE(c.balance);
    // Each row relies on a new world starting with an empty store: the 250 row expects a locked
    // item although the 100 row has just bought it.
    ShopWorld w(c.balance);
    ColorButton* pink = w.Color("Color_Pink", Unlock_Type::MONEY, 100);
    w.Step();
    ASSERT_TRUE(pink->isLocked);
    EXPECT_EQ(ShopWorld::Label(pink), "100");
    EXPECT_TRUE(ShopWorld::LockShown(pink));

    ShopWorld::Click(pink);
    EXPECT_EQ(!pink->isLocked, c.unlocks);
    // 100 coins go to 0 and 250 to 150, while a refused purchase leaves the 99 untouched.
    EXPECT_EQ(w.coins->currentCoins(), c.unlocks ? c.balance - 100 : c.balance);
    EXPECT_EQ(Prefs::GetInt(PrefKeys::Coins), w.coins->currentCoins());
    // The default of 1 makes a missing key read as locked, so the 0 expected after a purchase can
    // only come from a stored value.
    EXPECT_EQ(Prefs::GetInt(PrefKeys::IsItemLocked("Color_Pink"), 1), c.unlocks ? 0 : 1);
    EXPECT_EQ(Prefs::GetInt(PrefKeys::BlockNotification("Color_Pink")), c.unlocks ? 1 : 0);
    // Checked before any frame runs, so the flash has to begin within the click itself.
    EXPECT_EQ(pink->highlightLackOfMoneyAnimation, !c.unlocks);
    if (!c.unlocks) {
      // A second click during the flash changes nothing; the flash ends with the label as it was.
      const float scaleY = pink->priceText->transform()->localScale().y;
      ShopWorld::Click(pink);
      w.Step(60);
      EXPECT_FALSE(pink->highlightLackOfMoneyAnimation);
      EXPECT_NEAR(pink->priceText->transform()->localScale().y, scaleY, 1e-4f);
      EXPECT_TRUE(pink->isLocked);
    } else {
      w.Step(60);  // the unlock shake, then the padlock and price go
      EXPECT_FALSE(ShopWorld::LockShown(pink));
      EXPECT_FALSE(ShopWorld::LabelShown(pink));
    }
  }
}

TEST(ShopButton, FreeBlackAndMetaColoursFollowTheLockRules) {
  ShopWorld w;
  ColorButton* free = w.Color("Color_Orange", Unlock_Type::MONEY, 0);
  ColorButton* black = w.Color("Color_Black", Unlock_Type::MONEY, 0);
  ColorButton* chest = w.Color("Color_Red", Unlock_Type::CHEST, 0);
  w.Step();
  EXPECT_FALSE(free->isLocked);  // no stored key at all
  EXPECT_FALSE(ShopWorld::LockShown(free));
  EXPECT_FALSE(black->isLocked);
  // Defaults of 1 here and below tell a stored 0 from a missing key: black has its state written
  // out, while the free colour is simply open.
  EXPECT_EQ(Prefs::GetInt(PrefKeys::IsItemLocked("Color_Black"), 1), 0);
  EXPECT_EQ(Prefs::GetInt(PrefKeys::RecentlyUnlocked("Color_Black"), 1), 0);
  EXPECT_TRUE(chest->isLocked);
  EXPECT_FALSE(chest->gameObject()->activeSelf());  // a colour won elsewhere hides until it is won
}

TEST(ShopButton, AVideoColourCountsDownAndUnlocksOnTheLastVideo) {
  ShopWorld w;
  ColorButton* lime = w.Color("Color_Lime", Unlock_Type::VIDEO, 0, 3);
  w.Step();
  ASSERT_TRUE(lime->gameObject()->activeSelf());  // the ad SDK is off: a request counts as watched
  EXPECT_EQ(ShopWorld::Label(lime), "3 left");
  // Watching is reported within the click, so the label and the count can be read without running
  // a frame. From three videos the first click leaves "x2", and the third brings the total that
  // unlocks the colour.
  ShopWorld::Click(lime);
  EXPECT_EQ(ShopWorld::Label(lime), "x2");
  EXPECT_EQ(Prefs::GetInt(PrefKeys::SeenVideos("Color_Lime")), 1);
  ShopWorld::Click(lime);
  EXPECT_TRUE(lime->isLocked);
  ShopWorld::Click(lime);
  EXPECT_FALSE(lime->isLocked);
  EXPECT_EQ(Prefs::GetInt(PrefKeys::IsItemLocked("Color_Lime"), 1), 0);
}

TEST(ShopButton, AVideoColourHidesWhileNoVideoCanBeHad) {
  ShopWorld w;
  // Switched before the button is made, so the button finds no video available when it starts.
  ServicesManager::GameSettings().disablePellwickSDK = false;  // no ad service either: never ready
  ColorButton* lime = w.Color("Color_Lime", Unlock_Type::VIDEO, 0, 1);
  w.Step();
  EXPECT_FALSE(lime->gameObject()->activeSelf());
}

// The 500 coins are well above the price of 50, so the refusal shows that weapons cannot be
// bought, not that money is short.
TEST(ShopButton, WeaponsTakeNoCoinsAndADeclinedOneUnlocksAfterOneVideo) {
  ShopWorld w(500);
  WeaponButton* priced = w.Weapon("Weapon_Hammer", Unlock_Type::MONEY, 50);
  WeaponButton* chest = w.Weapon("Weapon_Axe", Unlock_Type::CHEST, 0);
  WeaponButton* passed = w.Weapon("Weapon_Sword", Unlock_Type::PROGRESSION, 0);
  // Marked before the first frame, because the button looks for the mark when it starts and then
  // changes its unlock method from PROGRESSION to VIDEO.
  ShopItemKeys::MarkPassed("Weapon_Sword");
  w.Step();
  ShopWorld::Click(priced);
  EXPECT_TRUE(priced->isLocked);
  EXPECT_EQ(w.coins->currentCoins(), 500);

  EXPECT_EQ(ShopWorld::Label(chest), "Chest prize");
  // A chest weapon is locked without showing a padlock; the reason text stands alone, and a click
  // does nothing.
  EXPECT_FALSE(ShopWorld::LockShown(chest));
  ShopWorld::Click(chest);
  EXPECT_TRUE(chest->isLocked);

  EXPECT_EQ(passed->unlockMethod, Unlock_Type::VIDEO);
  EXPECT_TRUE(ShopWorld::LockShown(passed));
  // The button was made with a video count of 0, yet the declined offer still costs one video: it
  // stays locked until the click.
  EXPECT_EQ(ShopWorld::Label(passed), "Free!");
  ShopWorld::Click(passed);
  EXPECT_FALSE(passed->isLocked);
  EXPECT_FALSE(ShopWorld::LockShown(passed));
  // Unlocking removes the mark, so the store no longer lists the weapon as declined.
  EXPECT_FALSE(Prefs::HasKey(PrefKeys::PassedItem("Weapon_Sword")));
  EXPECT_EQ(Prefs::GetInt(PrefKeys::IsItemLocked("Weapon_Sword"), 1), 0);
}

TEST(ShopButton, AnItemUnlockedElsewhereWhileItsStripIsOpenShowsUnlockedWithABadgeOnTheNextStartOnly) {
  ShopWorld w;
  w.Color("Color_Black", Unlock_Type::MONEY, 0);
  ColorButton* red = w.Color("Color_Red", Unlock_Type::CHEST, 0);
  WeaponButton* axe = w.Weapon("Weapon_Axe", Unlock_Type::CHEST, 0);
  w.Step();
  // These calls change the store only. The buttons already on the strips have read it and do not
  // look again, which the next checks rely on.
  ShopItemKeys::UnlockItem("Color_Red");  // a chest opened over the open strips
  ShopItemKeys::UnlockItem("Weapon_Axe");
  w.Step();
  EXPECT_TRUE(red->isLocked);  // this screen read its state when it started
  EXPECT_TRUE(axe->isLocked);

  // The next screen's buttons, on the same store.
  red = w.Color("Color_Red", Unlock_Type::CHEST, 0);
  axe = w.Weapon("Weapon_Axe", Unlock_Type::CHEST, 0);
  w.Step();
  EXPECT_FALSE(red->isLocked);
  EXPECT_TRUE(red->gameObject()->activeSelf());
  EXPECT_TRUE(red->notification);
  EXPECT_FALSE(axe->isLocked);
  EXPECT_TRUE(axe->notification);
  // Each strip's module also learns that one of its buttons is newly unlocked.
  EXPECT_TRUE(w.colorStrip->GetComponent<ColorShopModule>()->colorFocused);
  EXPECT_TRUE(w.weaponStrip->GetComponent<ShopModule>()->buttonFocused);
  // The button clears the marker as it takes its badge. The default of 1 shows that the 0 was
  // really stored, and that 0 is why the third copy below gets no badge.
  EXPECT_EQ(Prefs::GetInt(PrefKeys::RecentlyUnlocked("Color_Red"), 1), 0);
  ShopWorld::Click(red);  // a click takes the badge away
  w.Step();
  EXPECT_FALSE(red->notification);

  ColorButton* again = w.Color("Color_Red", Unlock_Type::CHEST, 0);
  w.Step();
  EXPECT_FALSE(again->notification);  // once only
}

TEST(ShopStripLayout, TheLastColoursPriceLabelEndsInsideTheContentSoScrollingShowsItWhole) {
  ShopWorld w;
  GameObject* column = GameObject::CreateWith<engine::RectTransform>("Content", w.colorStrip->transform());
  ColorButton* last = nullptr;
  for (const char* item : {"Color_Pink", "Color_White", "Color_Lime"})
    last = w.Item<ColorButton>("prefabs/shop/ColorItem", column, item);
  auto* content = dynamic_cast<engine::RectTransform*>(column->transform());
  // LayOut works directly on the children and returns how many it placed; no frame is needed
  // first. Here `false` selects a column, 24 is the gap and 12 the padding.
  ASSERT_EQ(ShopStripLayout::LayOut(content, false, 24.f, 12.f), 3);
  auto* button = dynamic_cast<engine::RectTransform*>(last->transform());
  auto* label = dynamic_cast<engine::RectTransform*>(last->priceText->transform());
  ASSERT_TRUE(button && label);
  // Both measured down from the content's top edge.
  const float labelBottom = -button->anchoredPosition().y - label->anchoredPosition().y +
                            label->pivot().y * label->sizeDelta().y;
  // The button's position is its centre, so adding half its height gives its bottom edge. This
  // check proves that the label really sticks out below the button; otherwise the next one would
  // hold even if LayOut ignored labels.
  EXPECT_GT(labelBottom, -button->anchoredPosition().y + button->sizeDelta().y * 0.5f) << "the label hangs below";
  EXPECT_LE(labelBottom, content->sizeDelta().y);
}

TEST(ShopStripLayout, ScrollingToAWeaponShowsItAndTheStartsButtonWhole) {
  constexpr float kView = 448.f, kPadding = 13.f;  // the drawing screen's weapon strip
  // The counts run from a short strip to a long one, so the focus is tried at the start, in the
  // middle and at the end of each.
  for (const int count : {3, 5, 7, 9}) {
    ShopWorld w;
    GameObject* row = GameObject::CreateWith<engine::RectTransform>("Content", w.weaponStrip->transform());
    std::vector<engine::RectTransform*> buttons;
    for (int i = 0; i < count; ++i)
      buttons.push_back(dynamic_cast<engine::RectTransform*>(
          w.Item<WeaponButton>("prefabs/shop/WeaponItem", row, "Weapon_" + std::to_string(i))->transform()));
    auto* content = dynamic_cast<engine::RectTransform*>(row->transform());
    ASSERT_EQ(ShopStripLayout::LayOut(content, true, 12.f, kPadding), count);
    // The distance the strip can scroll. It is 0 when all the buttons fit in the view, and the
    // window then starts at 0 whatever position is returned.
    const float hidden = std::max(0.f, content->sizeDelta().x - kView);
    for (int focus = 0; focus < count; ++focus) {
      SCOPED_TRACE(testing::Message() << count << " buttons, focus " << focus);
      const float pos = ShopStripLayout::FocusPosition(content, buttons[focus], kView, kPadding);
      ASSERT_GE(pos, 0.f);
      ASSERT_LE(pos, 1.f);
      // Turns the 0 to 1 scroll position into the visible range. With content 648 wide, 200 is
      // hidden, so a position of 0.5 shows 100 to 548.
      const float from = pos * hidden, to = from + kView;
      // Buttons are placed by their centre, so each edge is half a width away from the anchored
      // position.
      const auto left = [](const engine::RectTransform* b) { return b->anchoredPosition().x - b->sizeDelta().x * 0.5f; };
      const auto right = [](const engine::RectTransform* b) { return b->anchoredPosition().x + b->sizeDelta().x * 0.5f; };
      EXPECT_GE(left(buttons[focus]), from - 1e-3f);
      EXPECT_LE(right(buttons[focus]), to + 1e-3f);
      // Nothing is cut at the start edge, short of the strip's very end (its end edge is the last button's).
      for (const engine::RectTransform* b : buttons)
        if (from < hidden - 1e-3f && right(b) > from + 1e-3f) {
          // This is the first button that reaches past the window's start, and so the only one
          // that edge could cut. The loop stops after it, which relies on the buttons being listed
          // from left to right.
          EXPECT_GE(left(b), from - 1e-3f);
          break;
        }
      // Scrolling must leave the previous button in view as well, so the player can see that the
      // strip goes on in that direction. At the very end the window is fixed by the last button,
      // so the rule is not applied there.
      if (focus > 0 && hidden > 0.f && from < hidden)  // short of the end, the one before shows too
        EXPECT_GE(left(buttons[focus - 1]), from - 1e-3f);
    }
  }
}

}  // namespace
