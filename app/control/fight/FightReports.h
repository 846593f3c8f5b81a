#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "app/model/game/ClaimedMeld.h"

namespace app {

class UserInfo;

// The texts of the play controller's consistency reports (the table adds its state and sends them).
struct FightReports {
  // Card ids separated by ",".
  static std::string cardList(const std::vector<int>& ids);
  static std::string dealWithoutSeat(int btSeat, const std::vector<int>& cards);
  static std::string turnWithoutSeat(int chrId);
  // A card turned up (isTurnUp) or played by a player the table does not show.
  static std::string cardWithoutSeat(bool isTurnUp, int chrId, int cardId);
  static std::string eatCardDiffers(const UserInfo& player, int eatCard);
  // After a claim the seat's hand and melds do not make 20 cards.
  static std::string claimCount(const UserInfo& player, const ClaimedMeld& meld, std::int64_t before,
                                std::int64_t after, std::int64_t handNum, std::int64_t meldNum);
  static std::string revealWithoutSeat(int chrId);
};

}  // namespace app
