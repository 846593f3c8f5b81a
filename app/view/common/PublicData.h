#pragma once

#include <string>

#include "app/GameKovSettings.h"

namespace app {

// The module's table of shared constants. Nothing reads it: the chat history's cap and the webcam frame's
// size are written where they are used as well.
struct PublicData {
  static constexpr int CHAT_MAX_LINE = 100;
  static constexpr int CAMERA_W = 106;
  static constexpr int CAMERA_H = 90;

  // The portal's pages are settings of the module (the recharge page is empty unless set).
  static const std::string& SERVICE_ADDRESS() { return GameKovSettings::current().serviceAddress; }
  static const std::string& GUAN_WANG_ADDRESS() { return GameKovSettings::current().guanWangAddress; }
  static const std::string& CHONG_ZHI_ADDRESS() { return GameKovSettings::current().chongZhiAddress; }
};

}  // namespace app
