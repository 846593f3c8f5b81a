#pragma once

#include <memory>
#include <string>
#include <vector>

#include "app/model/CpgData.h"

namespace app {

class CardView;
class UserInfo;

// Helpers of the table's seats, without state.
struct FightStaticFunction {
  // The 吃 runs that the card shown last makes with the hand's cards (those with an _amount above 0; of
  // several cards of one id the last decides): the run from x − 2, from x − 1, from x, each within one
  // suit. None when the shown card is not a face.
  static std::vector<CpgData> eatCheck(const std::vector<std::shared_ptr<CardView>>& cardViewArr);
  // The seven lines of a seated player's tooltip.
  static std::string switchUserPanTxt(const UserInfo& userInfo);
};

}  // namespace app
