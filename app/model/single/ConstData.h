#pragma once

#include <memory>
#include <string>

#include "app/model/single/Singleton.h"

namespace app {

class RoomInfo;

// The room and the module's fixed texts.
class ConstData : public Singleton<ConstData> {
 public:
  explicit ConstData(Token) {}

  std::shared_ptr<RoomInfo> _roomInfo;
  std::string _banWord;
  std::string _gameSoundCommonAdd = "gameResource/kov/sound/";
  std::string _clientVersion = "1129-2130";

  // Empties the room's player-created desks (the lobby's record starts its next visit without them),
  // then drops the instance.
  void dispose();
};

}  // namespace app
