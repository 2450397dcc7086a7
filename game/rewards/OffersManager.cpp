/*
 * Runs one sale: opening the panel shows client 1, each next-offer press moves to a new client and
 * bid, and accepting pays the current bid and leaves the level. The two private flags gate the
 * presses, so nothing happens before the sale starts or after a bid is taken. Neither flag is
 * cleared here, so an instance sells once.
 */
#include "game/rewards/OffersManager.h"

#include "engine/content/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/math/Vector3.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/flow/GameManager.h"
#include "game/rewards/CurrencyManager.h"
#include "game/studio/AutoLocalizedText.h"

ENGINE_DEFINE_COMPONENT(OffersManager) {
  f.Field("maxClients", &OffersManager::maxClients)
      .Field("currentClientTurn", &OffersManager::currentClientTurn)
      .Field("estimatedValue", &OffersManager::estimatedValue)
      .Field("currentOffer", &OffersManager::currentOffer)
      .Field("clientNumberLabel", &OffersManager::clientNumberLabel)
      .Field("offerAmountLabel", &OffersManager::offerAmountLabel)
      .Field("estimatedValueLabel", &OffersManager::estimatedValueLabel)
      .Field("nextOfferButton", &OffersManager::nextOfferButton)
      .Field("acceptOfferButton", &OffersManager::acceptOfferButton)
      .Field("offerPanel", &OffersManager::offerPanel)
      .Field("avatarFrame", &OffersManager::avatarFrame)
      .Field("avatars", &OffersManager::avatars)
      .Method("InitSellingSequence", &OffersManager::InitSellingSequence)
      .Method("OnAcceptOfferPress", &OffersManager::OnAcceptOfferPress)
      .Method("OnNextOfferPress", &OffersManager::OnNextOfferPress);
}

std::string OffersManager::OfferText(int value) { return "$" + std::to_string(value); }

std::string OffersManager::EstimatedText(int value) {
  return "$" + std::to_string(value) + " - $" + std::to_string(value);
}

std::string OffersManager::ClientText(int turn, int max) {
  return "Client " + std::to_string(turn) + "/" + std::to_string(max);
}

void OffersManager::InitSellingSequence() {
  // A second start (two bindings, a replayed event) must not hand out a fresh first bid.
  if (selling_) return;
  selling_ = true;
  currentClientTurn = 1;
  // With a single client there is nobody to move on to, so the button starts out disabled.
  if (nextOfferButton) nextOfferButton->interactable = maxClients > 1;
  if (offerPanel) {
    offerPanel->gameObject()->SetActive(true);
    // Zeroed before the tween is made, so that the panel grows from nothing to full size.
    offerPanel->setLocalScale(engine::Vector3::zero());
    engine::Tweens::Scale(offerPanel.get(), engine::Vector3::one(), kPanelSeconds);
  }
  if (estimatedValueLabel) estimatedValueLabel->text = EstimatedText(estimatedValue);
  ShowClient();
}

void OffersManager::ShowClient() {
  // The upper bound is excluded: an estimate of 200 gives bids from 150 to 249. Each call draws
  // again and overwrites the earlier bid, so a declined offer cannot be taken later.
  currentOffer = estimatedValue + engine::Random::Range(-kOfferSpread, kOfferSpread);
  ZelvoGames::AutoLocalizedText::Show(clientNumberLabel.get(), "CLIENT_N_OF_M",
                                      {std::to_string(currentClientTurn), std::to_string(maxClients)}, "Client {0}/{1}");
  if (offerAmountLabel) offerAmountLabel->text = OfferText(currentOffer);
  // Turns count from 1, so with three avatars clients 1, 2 and 3 get entries 1, 2 and 0. The
  // remainder keeps the index in range for a shorter list.
  if (avatarFrame && !avatars.empty())
    avatarFrame->sprite = avatars[static_cast<size_t>(currentClientTurn) % avatars.size()];
}

void OffersManager::OnNextOfferPress() {
  // With three clients the turn goes 1, 2, 3 and then stays, even if the button is missing and so
  // was never disabled.
  if (!selling_ || accepted_ || currentClientTurn >= maxClients) return;
  ++currentClientTurn;
  ShowClient();
  if (currentClientTurn >= maxClients && nextOfferButton) nextOfferButton->interactable = false;
}

void OffersManager::OnAcceptOfferPress() {
  // Paid once: the shrink leaves the buttons on screen for 0.15 s.
  if (!selling_ || accepted_) return;
  accepted_ = true;
  if (nextOfferButton) nextOfferButton->interactable = false;
  if (acceptOfferButton) acceptOfferButton->interactable = false;
  if (CurrencyManager* coins = CurrencyManager::get()) coins->AddCoins(currentOffer);
  // Captures nothing, so it can run when the shrink ends without relying on this object.
  auto next = [] {
    if (GameManager* gm = GameManager::get()) gm->GoToNextLevel(false);
  };
  // Without a panel there is no tween whose end could start the next level, so it is started
  // directly.
  if (!offerPanel) return next();
  engine::Tweens::Scale(offerPanel.get(), engine::Vector3::zero(), kPanelSeconds).OnComplete(next);
}
