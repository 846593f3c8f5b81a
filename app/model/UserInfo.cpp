/*
 * Turns a player's stored gold and score into the whole numbers shown or handed to the host, and
 * picks a voice variant.
 */
#include "app/model/UserInfo.h"

#include <cmath>
#include <limits>
#include <random>

#include "app/model/RoomInfo.h"
#include "app/model/single/ConstData.h"

namespace app {

int UserInfo::curGold() const {
  // NaN and infinities count as no gold.
  if (!std::isfinite(gold_)) {
    return 0;
  }
  const double whole = std::trunc(gold_);
  // Converting a double outside int's range is undefined, so larger values stop at the limits;
  // 12.9 gives 12 and -3.7 gives -3.
  if (whole >= static_cast<double>(std::numeric_limits<int>::max())) {
    return std::numeric_limits<int>::max();
  }
  if (whole <= static_cast<double>(std::numeric_limits<int>::min())) {
    return std::numeric_limits<int>::min();
  }
  return static_cast<int>(whole);
}

int UserInfo::curGameGold() const {
  const auto& room = ConstData::instance()->_roomInfo;
  return room && room->_isGoldRoom ? curGold() : curScore();
}

void UserInfo::getRandomSoundIndex() {
  // One generator, seeded on first use, is shared by all players.
  static std::minstd_rand generator{std::random_device{}()};
  _soundRanIndex = static_cast<int>(generator() & 1u);
}

std::string UserInfo::toString() const {
  return "UserID = " + std::to_string(_chrId) + " nickName = " + _nikeName + " ip = " + _ip +
         " score = " + std::to_string(score_) + " picUrl = " + _picUrl + "\n" + "desk = " + std::to_string(_desk) +
         " btPlayOrd = " + std::to_string(_btPlayOrd);
}

}  // namespace app
