// The coin balance: kept in the preference store under "Coins", shown on the HUD counter with a short pulse,
// and granted once on the very first run. The counter's coin icon is where flying coins land.
#pragma once
#include "engine/content/ComponentMacros.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

// API
//   static get()                      the scene's currency manager, found on first use
//   currentCoins() / setCurrentCoins(n)   the balance; setting it refreshes the display
//   AddCoins(n)                       balance += n, stored in "Coins", display refreshed
//   SubstractCoins(n)                 balance -= n (callers check the price first; no check here)
//   UpdateCoinsUI()                   balance into the text, and one pulse unless one is running
class CurrencyManager : public engine::Behaviour {
  ENGINE_COMPONENT(CurrencyManager, engine::Behaviour)
 public:
  static constexpr float kPulseBy = 0.15f;
  static constexpr float kPulseSeconds = 0.15f;

  static CurrencyManager* get();

  engine::Ref<engine::Text> currencyText;
  engine::Ref<engine::Image> currencyImage;
  int initialCurrency = 0;
  bool coinsAnimating = false;

  int currentCoins() const { return _currentCoins; }
  void setCurrentCoins(int coins);

  void Awake() override;
  void OnDestroy() override;

  void AddCoins(int amountToAdd);
  void SubstractCoins(int amountToAdd);
  void UpdateCoinsUI();

 private:
  int _currentCoins = 0;
  engine::Subscription addCoinsLink_;
  void Store();
};
