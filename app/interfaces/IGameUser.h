#pragma once

namespace app {

// What a host reads of the player record the module hands back: the gold, as a whole number.
class IGameUser {
 public:
  virtual ~IGameUser();
  virtual int curGold() const = 0;
};

}  // namespace app
