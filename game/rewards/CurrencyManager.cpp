/*
 * Keeps the coin balance in memory, mirrors it to Prefs and shows it as text with a short pulse.
 * Changes, including those from the level's addCoins link, go through AddCoins or SubstractCoins,
 * which set the balance, store it and refresh the text. Awake must load the stored balance before
 * anything is added.
 */
#include "game/rewards/CurrencyManager.h"

#include <string>

#include "engine/core/SceneSingleton.h"
#include "engine/content/Fields.h"
#include "engine/core/Runtime.h"
#include "engine/platform/Prefs.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/flow/LevelLoopLinks.h"
#include "game/studio/PrefKeys.h"
#include "game/common/SaturatingInt.h"

ENGINE_DEFINE_COMPONENT(CurrencyManager) {
  f.Field("currencyText", &CurrencyManager::currencyText)
      .Field("currencyImage", &CurrencyManager::currencyImage)
      .Field("initialCurrency", &CurrencyManager::initialCurrency)
      .Method("AddCoins", &CurrencyManager::AddCoins)
      .Method("SubstractCoins", &CurrencyManager::SubstractCoins)
      .Method("UpdateCoinsUI", &CurrencyManager::UpdateCoinsUI);
}

namespace {
using engine::Prefs;
}  // namespace

CurrencyManager* CurrencyManager::get() { return engine::SceneSingleton<CurrencyManager>::Get(true); }

void CurrencyManager::Awake() {
  engine::SceneSingleton<CurrencyManager>::Set(this);
  // The stored balance is read first and the one-time grant added to it: on a first run (no coins stored)
  // "Coins" then holds exactly the grant, and a balance stored without the grant's flag is never overwritten.
  setCurrentCoins(Prefs::GetInt(PrefKeys::Coins, 0));
  if (Prefs::GetInt(PrefKeys::InitialCurrencyAdded, 0) == 0) {
    AddCoins(initialCurrency);
    // Set after the grant, so later starts skip it.
    Prefs::SetInt(PrefKeys::InitialCurrencyAdded, 1);
  }
  // Subscribed last, so coins arriving through the link add to the loaded balance.
  addCoinsLink_ = LevelLoopLinks::get().addCoins.Subscribe([this](int n) { AddCoins(n); });
}

void CurrencyManager::OnDestroy() {
  engine::SceneSingleton<CurrencyManager>::Clear(this);
}

// Changes memory and text only; Awake can load a balance through it without writing it back.
void CurrencyManager::setCurrentCoins(int coins) {
  _currentCoins = coins;
  UpdateCoinsUI();
}

void CurrencyManager::Store() { Prefs::SetInt(PrefKeys::Coins, _currentCoins); }

void CurrencyManager::AddCoins(int amountToAdd) {
  setCurrentCoins(saturating::Add(_currentCoins, amountToAdd));
  Store();
  UpdateCoinsUI();
}

void CurrencyManager::SubstractCoins(int amountToAdd) {
  setCurrentCoins(saturating::Sub(_currentCoins, amountToAdd));
  Store();
  UpdateCoinsUI();
}

void CurrencyManager::UpdateCoinsUI() {
  engine::Text* text = currencyText.get();
  if (!text) return;
  text->text = std::to_string(_currentCoins);
  // The number above is already current; a change during a pulse must not stack a second one.
  if (coinsAnimating) return;
  coinsAnimating = true;
  engine::Transform* t = text->transform();
  const engine::Vector3 by(kPulseBy, kPulseBy, kPulseBy);
  engine::Ref<CurrencyManager> self(this);
  // Both steps are relative and opposite, so the text returns to the scale it had, whatever that
  // was.
  engine::Tweens::Scale(t, by, kPulseSeconds).SetRelative().OnComplete([t, by, self] {
    engine::Tweens::Scale(t, by * -1.f, kPulseSeconds).SetRelative().OnComplete([self] {
      if (self) self->coinsAnimating = false;
    });
  });
}
