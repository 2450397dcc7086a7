// The offer screen: up to three clients in turn bid for the player's monster around its estimated value; the
// player takes one bid (coins, then the next level) or asks the next client. Started from level data.
#pragma once
#include <string>
#include <vector>

#include "engine/content/ComponentMacros.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class Button;
class Image;
class Text;
class Transform;
}  // namespace engine

// API
//   InitSellingSequence()   the panel grows in (0.15 s) with client 1's bid
//   OnNextOfferPress()      the next client's bid and avatar; the last client disables the next-offer button
//   OnAcceptOfferPress()    the bid goes to the coins once, the panel shrinks (0.15 s), then the next level
//   OfferText(value), EstimatedText(value), ClientText(turn, max)   the screen's texts
class OffersManager : public engine::Behaviour {
  ENGINE_COMPONENT(OffersManager, engine::Behaviour)
 public:
  static constexpr int kOfferSpread = 50;  // a bid is estimatedValue + [-50, 50)
  static constexpr float kPanelSeconds = 0.15f;

  int maxClients = 3;
  int currentClientTurn = 1;
  int estimatedValue = 200;
  int currentOffer = 0;
  engine::Ref<engine::Text> clientNumberLabel, offerAmountLabel, estimatedValueLabel;
  engine::Ref<engine::Button> nextOfferButton, acceptOfferButton;
  engine::Ref<engine::Transform> offerPanel;
  engine::Ref<engine::Image> avatarFrame;
  std::vector<std::string> avatars;  // sprite names, one per client look

  void InitSellingSequence();
  void OnAcceptOfferPress();
  void OnNextOfferPress();

  static std::string OfferText(int value);
  static std::string EstimatedText(int value);
  static std::string ClientText(int turn, int max);

 private:
  bool selling_ = false;
  bool accepted_ = false;
  void ShowClient();
};
