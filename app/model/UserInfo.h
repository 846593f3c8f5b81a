#pragma once

#include <array>
#include <string>

#include "app/interfaces/IGameUser.h"

namespace app {

// One player of the room, as the game server's player record describes it.
class UserInfo : public IGameUser {
 public:
  int _socketIndex = 0;
  int _chrId = 0;
  std::string _ip;
  int _port = 0;
  int _member = 0;
  int _logoId = 0;
  int _picType = 0;
  std::string _picUrl;
  int _capTure = 0;
  int _desk = 0;
  int _statue = 0;
  bool _isNetCut = false;
  bool _isCanWatch = false;
  std::array<int, 5> _propArr{};
  int _logonTime = 0;
  std::string _nikeName;
  bool _isFamale = false;
  int _level = 0;
  int _exp = 0;
  int _winCount = 0;
  int _lostCount = 0;
  int _dogFall = 0;
  int _escCount = 0;
  int _btPlayOrd = 0;
  int _soundRanIndex = 0;

  void score(int value) { score_ = value; }
  void gold(double value) { gold_ = value; }
  int curScore() const { return score_; }
  // The gold as a whole number, the fraction cut.
  int curGold() const override;
  // The gold in a gold room, the score in any other room (and when no room is set).
  int curGameGold() const;
  // Picks the player's voice variant, 0 or 1, each with even chance.
  void getRandomSoundIndex();
  std::string toString() const;

 private:
  int score_ = 0;
  double gold_ = 0;
};

}  // namespace app
