/*
 * Shows one chest and passes its tap upwards. OnChestPress asks the chest screen, which keeps the
 * key count and the prizes, and the screen later calls ShowReward with what the chest holds. The
 * chest never picks its own prize or marks itself opened.
 */
#include "game/meta/ChestItemUltimate.h"

#include <string>

#include "engine/content/Fields.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/common/Shown.h"
#include "game/meta/ChestSystemUltimate.h"
#include "game/meta/ItemCatalog.h"
#include "game/meta/PrizeList.h"

ENGINE_DEFINE_COMPONENT(ChestItemUltimate) {
  f.Field("backgroundBG", &ChestItemUltimate::backgroundBG)
      .Field("chestImage", &ChestItemUltimate::chestImage)
      .Field("lockImage", &ChestItemUltimate::lockImage)
      .Field("rewardContent", &ChestItemUltimate::rewardContent)
      .Field("coinsPanel", &ChestItemUltimate::coinsPanel)
      .Field("skinPanel", &ChestItemUltimate::skinPanel)
      .Field("coinsAmountText", &ChestItemUltimate::coinsAmountText)
      .Field("skinLabel", &ChestItemUltimate::skinLabel)
      .Field("skinIcon", &ChestItemUltimate::skinIcon)
      .Field("chestOpened", &ChestItemUltimate::chestOpened)
      .Field("buttonCurrency", &ChestItemUltimate::buttonCurrency)
      .Method("OnChestPress", &ChestItemUltimate::OnChestPress);
}

// chestOpened is set by the screen's OpenChest as soon as a key is spent, so a tap during the
// opening shake is dropped here.
void ChestItemUltimate::OnChestPress() {
  if (chestOpened) return;
  if (auto* screen = gameObject()->GetComponentInParent<ChestSystemUltimate>(true)) screen->OpenChest(this);
}

void ChestItemUltimate::ShowReward(const PrizeEntry& prize) {
  for (auto* image : {backgroundBG.get(), chestImage.get(), lockImage.get()})
    if (image) image->gameObject()->SetActive(false);
  SetShown(rewardContent, true);
  // Anything but MONEY goes to the skin panel, so weapons and colours share one icon and label. A
  // coin prize of 50 reads "+50".
  const bool coins = prize.type == PrizeType::MONEY;
  SetShown(coinsPanel, coins);
  SetShown(skinPanel, !coins);
  if (coins) {
    if (coinsAmountText) coinsAmountText->text = "+" + std::to_string(prize.amount);
  } else {
    ItemCatalog::Paint(prize.item, skinIcon.get(), skinLabel.get());
  }
  SetInteractable(false);
}

void ChestItemUltimate::SetInteractable(bool on) {
  if (auto* button = GetComponent<engine::Button>()) button->interactable = on;
}

// Without a coins panel the coins start from the chest itself, so the caller still gets a
// position.
engine::Transform* ChestItemUltimate::GetCoinPosition() {
  return coinsPanel ? coinsPanel->transform() : transform();
}
