// The chest screen after a won level with three or more keys: nine closed chests, one key each. The prizes are
// scripted: the k-th chest opened gets the k-th entry of one Prize row ("ChestIndex"), and the row's best prize
// is shown in advance. When the keys run out a rewarded video gives three more, twice at most; after the
// ninth chest the close button reads "Continue". The more-keys button carries its own RewardedButtonLook (grey
// with its loader while no video is ready, the heart-beat started here once it has grown in).
#pragma once
#include <functional>
#include <vector>

#include "engine/content/ComponentMacros.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/tween/Ease.h"
#include "game/meta/PrizeList.h"

namespace engine {
class Image;
class Text;
}  // namespace engine
class ChestItemUltimate;

// API
//   OpenPanel(onClose)        set up from "CurrentKeys" (default 3) and the Prize row, show; false (nothing
//                             shown) when the database has no Prize row
//   OpenChest(chest)          true when a key opened it; with no key left it only shakes
//   OnGetMoreKeysPress()      the rewarded button: three more keys after the video
//   OnGetKeysSuccess(ok)      its video callback
//   ClosePanel()              the close button: the next row stored, the screen hidden, onClose called
//   state                     currentKeys, chestIndex, openedChests, prizes(), chests()
class ChestSystemUltimate : public engine::Behaviour {
  ENGINE_COMPONENT(ChestSystemUltimate, engine::Behaviour)
 public:
  static constexpr int kChests = 9;
  static constexpr int kKeysPerVideo = 3;
  static constexpr const char* kContinueLabel = "Continue";

  engine::Ref<engine::GameObject> chestScreen;
  engine::Ref<engine::Text> currentKeysText;
  engine::Ref<engine::GameObject> chestGridTransform;
  engine::Ref<engine::GameObject> chestPrefab;
  engine::Ref<engine::GameObject> rvButton, noThanksButton, closePanelAlternativePosition;
  engine::Ref<engine::GameObject> keysPanel;
  std::vector<engine::Ref<engine::Image>> keyImages;
  engine::Color targetLockedColor{0.55f, 0.55f, 0.6f, 0.5f};
  engine::Color targetOriginalColor = engine::Color::white();
  engine::Color continueColor{0.17f, 0.71f, 0.45f, 1.f};  // the close button's face once it reads "Continue"
  engine::Ref<engine::Image> bestPrizeIcon;
  engine::Ref<engine::Text> bestPrizeQuantityText, bestPrizeLabel;
  engine::Ref<engine::GameObject> bestPrizeTexture, newColorIndicator;
  engine::Ref<engine::GameObject> previewPanel;
  engine::Ref<engine::Image> previewImage;
  engine::Ref<engine::Text> previewCoins;
  bool debugOpenAtStart = false;
  int gridColumns = 3;                        // the chests are laid out row by row around the grid's centre
  engine::Vector2 cellSize{150.f, 150.f};
  engine::Ease apparitionCurve = engine::Ease::OutBack;
  float apparitionTime = 0.6f;
  // An item prize the player already owns pays this many coins instead, so that no chest is empty.
  int duplicatePrizeCoins = 50;

  int currentKeys = 0;
  int chestIndex = 0;
  int openingChestIndex = 0;
  int openedChests = 0;
  bool chestsOpened = false;
  bool manualClose = false;
  bool showNoThanks = false;
  bool showingRewardedVideo = false;

  void Start() override;
  void OnDestroy() override;

  bool OpenPanel(std::function<void()> onClose);
  bool OpenChest(ChestItemUltimate* chest);
  void OnGetMoreKeysPress();
  void OnGetKeysSuccess(bool success);
  void ClosePanel();

  const std::vector<PrizeEntry>& prizes() const { return currentPrizes_; }
  const std::vector<engine::Ref<ChestItemUltimate>>& chests() const { return chests_; }

 private:
  std::vector<PrizeEntry> currentPrizes_;
  std::vector<engine::Ref<ChestItemUltimate>> chests_;
  std::function<void()> onClosePanel_;
  bool rvShown_ = false;
  bool closeShown_ = false;

  bool PreloadPrizes();
  void ShowBestPrize();
  void CreateChests();
  void SetKeysPanel();
  void ShowKeyCount();
  void AfterChestShake(engine::Ref<ChestItemUltimate> chest, int keysBefore);
  void GivePrize(ChestItemUltimate* chest);
  void ShowRewardedButton();
  void ShowCloseButton(bool asContinue);
  engine::Routine CloseButtonAfter(float seconds);
};
