// The reward screens of the game scene, driven through their buttons: the chest screen's prizes (an item
// already owned, the ninth chest), the keep-or-lose gauge with its sequence used up, the boss loot of a text
// that is no number, and the save-me popup's countdown and skip mode.
#include <gtest/gtest.h>

#include <set>

#include "engine/platform/Prefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/common/ShopItemKeys.h"
#include "game/flow/BossLevelView.h"
#include "game/flow/GameManager.h"
#include "game/meta/BossLootController.h"
#include "game/meta/ChestItemUltimate.h"
#include "game/meta/ChestSystemUltimate.h"
#include "game/meta/ItemCatalog.h"
#include "game/meta/KeepOrLooseController.h"
#include "game/meta/PrizeList.h"
#include "game/meta/SaveMePopupController.h"
#include "game/rewards/CurrencyManager.h"
#include "game/shop/ShopButton.h"
#include "game/studio/DbManager.h"
#include "game/studio/PrefKeys.h"
#include "game/studio/Prize.h"
#include "game/ui/UIManager.h"
#include "tests/game/ui/HudTestWorld.h"

namespace {

using engine::GameObject;
using engine::Prefs;

bool Shown(const GameObject* go) { return go && go->activeInHierarchy(); }
bool Shown(const engine::Ref<GameObject>& go) { return Shown(go.get()); }

// The game scene at a shown level (its template slot follows), with `keys` chest keys held.
struct MetaScene : HudTestWorld {
  UIManager* hud = nullptr;
  GameManager* gm = nullptr;
  explicit MetaScene(int shownLevel = 1, int keys = 0) {
    Prefs::SetInt(PrefKeys::CurrentFakeLevel, shownLevel);
    Prefs::SetInt(PrefKeys::CurrentLevel, shownLevel - 1);
    Prefs::SetInt(PrefKeys::RealLevel, shownLevel - 1);
    Prefs::SetInt(PrefKeys::CurrentKeys, keys);
    LoadGameScene();
    // The database lives on the services object of a real start; this scene was loaded straight.
    if (!ZelvoGames::DbManager::get())
      if (GameObject* db = engine::Resources::LoadTemplate("database/GameDatabase")) engine::Instantiate(db);
    rt->Run(2);
    hud = UIManager::get();
    gm = GameManager::get();
  }
  template <class T>
  T* Find() {
    return GameObject::FindObjectOfType<T>(true);
  }
  int Coins() const { return Prefs::GetInt(PrefKeys::Coins, 0); }
};

// ------------------------------------------------------------------ prize lists

TEST(PrizeList, EntriesAreItemsByTheirFirstLettersAndOtherwiseCoins) {
  const auto e = PrizeList::Parse(" 10, weapon_Hammer ,Color_Red,abc, 7 ");
  ASSERT_EQ(e.size(), 5u);
  EXPECT_EQ(e[0].type, PrizeType::MONEY);
  EXPECT_EQ(e[0].amount, 10);
  EXPECT_EQ(e[1].type, PrizeType::SKIN);
  EXPECT_EQ(e[1].item, "weapon_Hammer");
  EXPECT_EQ(e[2].type, PrizeType::COLOR);
  EXPECT_FALSE(e[3].valid);  // neither: read as nothing, not as a crash
  EXPECT_EQ(e[3].amount, 0);
  EXPECT_EQ(e[4].amount, 7);
  EXPECT_TRUE(PrizeList::Parse("  ").empty());
}

TEST(PrizeList, TheBestPrizeIsTheFirstItemElseTheLargestAmount) {
  const struct {
    const char* list;
    int best;
  } cases[] = {{"10, 50, Color_Red, 200", 2}, {"10, 50, 20", 1}, {"50, 10, 50", 0}, {"Weapon_Axe, Color_Red", 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.list);
    const auto best = PrizeList::BestPrize(PrizeList::Parse(c.list));
    ASSERT_TRUE(best.has_value());
    EXPECT_EQ(static_cast<int>(*best), c.best);
  }
  EXPECT_FALSE(PrizeList::BestPrize({}).has_value());
}

// Every reward row names an item the game has: a shop button of that name and a look in the catalogue; every
// prize list holds a prize for each of the nine chests, each an item or a whole number.
TEST(RewardRows, NameItemsTheShopAndTheCatalogueKnow) {
  MetaScene w;
  auto* db = ZelvoGames::DbManager::get();
  auto* catalog = ItemCatalog::get();
  ASSERT_NE(db, nullptr);
  ASSERT_NE(catalog, nullptr);
  std::set<std::string> shop;
  for (ShopButton* b : GameObject::FindObjectsOfType<ShopButton>(true)) shop.insert(b->ItemName());
  ASSERT_FALSE(shop.empty());
  auto known = [&](const std::string& item) {
    EXPECT_TRUE(shop.count(item)) << item << " has no shop button";
    EXPECT_NE(catalog->Find(item), nullptr) << item << " has no look in the catalogue";
  };
  ASSERT_FALSE(db->prizes().empty());
  for (const auto& row : db->prizes())
    for (const std::string& list : {row.prizeContent, row.prizeContentAfterLoop}) {
      SCOPED_TRACE(list);
      const auto entries = PrizeList::Parse(list);
      EXPECT_GE(entries.size(), static_cast<size_t>(ChestSystemUltimate::kChests));
      for (const auto& e : entries) {
        EXPECT_TRUE(e.valid);
        if (e.type != PrizeType::MONEY) known(e.item);
      }
    }
  ASSERT_FALSE(db->progressionUnlocks().empty());
  for (const auto& row : db->progressionUnlocks()) known(row.itemName);
  auto* loot = w.Find<BossLootController>();
  ASSERT_NE(loot, nullptr);
  known(loot->unlockingWeapon);
}

// ------------------------------------------------------------------ chest screen

struct ChestScreen : MetaScene {
  ChestSystemUltimate* chests = nullptr;
  int closed = 0;
  explicit ChestScreen(int keys = 3) : MetaScene(1, keys) {
    chests = Find<ChestSystemUltimate>();
    EXPECT_NE(chests, nullptr);
  }
  bool Open() {
    return chests->OpenPanel([this] { ++closed; });
  }
  // A tap on the next closed chest, and the shake and prize that follow it.
  bool OpenNext() {
    for (auto& chest : chests->chests())
      if (chest && !chest->chestOpened) {
        chest->GetComponent<engine::Button>()->Press();
        RunSeconds(0.3f);
        return chest->chestOpened;
      }
    return false;
  }
  void MoreKeys() {
    if (auto* b = chests->rvButton->GetComponentInChildren<engine::Button>(true)) b->Press();
    RunSeconds(0.1f);
  }
};

TEST(ChestScreen, AnItemPrizeThePlayerOwnsPaysCoinsAndEveryOtherPrizeIsStored) {
  ChestScreen w;
  ASSERT_TRUE(w.Open());
  // Row 0 starts 10, 50, Color_Red: the red ink is the best prize, but this player already has it.
  ASSERT_GE(w.chests->prizes().size(), 9u);
  ASSERT_EQ(w.chests->prizes()[2].item, "Color_Red");
  ShopItemKeys::UnlockItem("Color_Red");
  const int before = w.Coins();
  for (int i = 0; i < 3; ++i) ASSERT_TRUE(w.OpenNext());
  w.RunSeconds(2.5f);  // the coins fly to the counter
  EXPECT_EQ(w.Coins() - before, 10 + 50 + w.chests->duplicatePrizeCoins);
  EXPECT_EQ(w.chests->chests()[2]->buttonCurrency, w.chests->duplicatePrizeCoins);
  EXPECT_EQ(Prefs::GetInt(PrefKeys::CurrentKeys, -1), 0);
  // No key left: a tap on a closed chest only shakes it.
  EXPECT_FALSE(w.OpenNext());
}

TEST(ChestScreen, TheNinthChestEndsTheOffersAndTheCloseButtonReadsContinue) {
  ChestScreen w;
  ASSERT_TRUE(w.Open());
  EXPECT_TRUE(ShopItemKeys::IsStoredUnlocked("Color_Red") == false);
  for (int round = 0; round < 3; ++round) {
    for (int i = 0; i < 3; ++i) ASSERT_TRUE(w.OpenNext()) << "round " << round << " chest " << i;
    w.RunSeconds(1.2f);
    if (round < 2) {
      // Out of keys before the ninth: three more for a video, then the close button a second later.
      EXPECT_TRUE(Shown(w.chests->rvButton));
      EXPECT_TRUE(Shown(w.chests->noThanksButton));
      w.MoreKeys();
      EXPECT_EQ(w.chests->currentKeys, 3);
      EXPECT_FALSE(Shown(w.chests->rvButton));
      EXPECT_FALSE(Shown(w.chests->noThanksButton));
    }
  }
  EXPECT_EQ(w.chests->openedChests, 9);
  EXPECT_FALSE(Shown(w.chests->rvButton));
  ASSERT_TRUE(Shown(w.chests->noThanksButton));
  EXPECT_EQ(w.chests->noThanksButton->GetComponentInChildren<engine::Text>(true)->text, "Continue");
  w.MoreKeys();  // nothing more to open
  EXPECT_EQ(w.chests->currentKeys, 0);
  EXPECT_TRUE(ShopItemKeys::IsStoredUnlocked("Color_Red"));
  w.chests->noThanksButton->GetComponent<engine::Button>()->Press();
  EXPECT_EQ(w.closed, 1);
  EXPECT_FALSE(Shown(w.chests->chestScreen));
  EXPECT_EQ(Prefs::GetInt(PrefKeys::ChestIndex, -1), 1);
}

// ------------------------------------------------------------------ keep-or-lose

TEST(KeepOrLoose, WithEveryItemOfferedTheGaugeShowsNothingAndAnswersNothing) {
  MetaScene w;
  auto* db = ZelvoGames::DbManager::get();
  ASSERT_NE(db, nullptr);
  const int rows = static_cast<int>(db->progressionUnlocks().size());
  ASSERT_GT(rows, 0);
  Prefs::SetInt(PrefKeys::GetItOrLooseItCurrentItem, rows);
  Prefs::SetInt(PrefKeys::GetItOrLooseItCurrentCompletion, 90);
  auto* gauge = w.Find<KeepOrLooseController>();
  ASSERT_NE(gauge, nullptr);
  gauge->advanceWhenShown = false;
  EXPECT_FALSE(gauge->ShowRewardProgress());
  gauge->IncreaseAndShowKeepOrLooseIt();
  gauge->OnNoThanks();
  w.RunSeconds(4.f);
  EXPECT_TRUE(gauge->IsAnimationFinished());
  EXPECT_FALSE(Shown(gauge->progressPanel));
  EXPECT_FALSE(Shown(gauge->KeepOrLoosePanel));
  EXPECT_EQ(Prefs::GetInt(PrefKeys::GetItOrLooseItCurrentItem, -1), rows);
  EXPECT_EQ(Prefs::GetInt(PrefKeys::GetItOrLooseItCurrentCompletion, -1), 90);
}

// ------------------------------------------------------------------ boss loot

TEST(BossLoot, OnlyAWholeNumberIsCoins) {
  const struct {
    const char* text;
    int coins;  // -1: not coins
  } cases[] = {{"150", 150}, {"0", 0}, {"", -1}, {"-5", -1}, {"12 coins", -1}, {" 7", -1}, {"Weapon_Trident", -1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    const auto coins = BossLootController::CoinLoot(c.text);
    EXPECT_EQ(coins ? *coins : -1, c.coins);
  }
}

TEST(BossLoot, ATextThatIsNoNumberOffersTheScreensWeaponAndTakingItUnlocksItAndWins) {
  MetaScene w(10);
  auto* level = dynamic_cast<BossLevelView*>(GameManager::Level());
  ASSERT_NE(level, nullptr);
  level->bossLoot = "the boss's own weapon";
  auto* loot = w.Find<BossLootController>();
  ASSERT_NE(loot, nullptr);
  ASSERT_FALSE(ShopItemKeys::IsStoredUnlocked(loot->unlockingWeapon));
  w.gm->TriggerBossLoot();
  w.RunSeconds(0.8f);
  ASSERT_TRUE(Shown(loot->lootScreen));
  EXPECT_FALSE(loot->lootIsMoney);
  EXPECT_FALSE(w.gm->gameEnded);
  loot->getItButton->GetComponent<engine::Button>()->Press();
  w.RunSeconds(0.1f);
  EXPECT_TRUE(ShopItemKeys::IsStoredUnlocked(loot->unlockingWeapon));
  EXPECT_FALSE(Shown(loot->lootScreen));
  EXPECT_TRUE(w.gm->gameEnded);
  w.RunSeconds(2.f);
  EXPECT_TRUE(Shown(w.hud->winResultsPanel));
}

// ------------------------------------------------------------------ save-me

TEST(SaveMe, TheCountdownShowsWholeSecondsAndRunningOutLosesTheLevel) {
  MetaScene w(10);
  auto* popup = w.Find<SaveMePopupController>();
  ASSERT_NE(popup, nullptr);
  w.hud->ShowSaveMePopup();
  std::vector<std::string> seen;
  for (int i = 0; i < 300 && Shown(popup->gameObject()); ++i) {
    w.rt->Run(1, 0.02f);
    const std::string s = popup->countdownText->text;
    if (seen.empty() || seen.back() != s) seen.push_back(s);
  }
  EXPECT_EQ(seen, (std::vector<std::string>{"4", "3", "2", "1", "0"}));
  EXPECT_FALSE(Shown(popup->gameObject()));
  EXPECT_TRUE(w.gm->gameEnded);
  w.RunSeconds(1.f);
  EXPECT_TRUE(Shown(w.hud->loseResultsPanel));
}

TEST(SaveMe, TheSecondShowingInALevelOffersTheSkipAndItsVideoMovesToTheNextLevel) {
  MetaScene w(10);
  auto* popup = w.Find<SaveMePopupController>();
  ASSERT_NE(popup, nullptr);
  w.hud->ShowSaveMePopup();
  w.rt->Run(2);
  EXPECT_FALSE(popup->isSkipGameMode);
  const std::string firstTitle = popup->tittleText->text;
  EXPECT_NE(firstTitle, SaveMePopupController::kSkipTitle);
  popup->OnViewVideoPress();  // the first one revives
  EXPECT_FALSE(Shown(popup->gameObject()));
  EXPECT_FALSE(w.gm->gameEnded);
  w.hud->ShowSaveMePopup();
  w.rt->Run(2);
  EXPECT_TRUE(popup->isSkipGameMode);
  EXPECT_EQ(popup->tittleText->text, SaveMePopupController::kSkipTitle);
  popup->OnViewVideoPress();
  w.rt->Run(3);
  EXPECT_EQ(Prefs::GetInt(PrefKeys::CurrentFakeLevel, 0), 11);
}

}  // namespace
