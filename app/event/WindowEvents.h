#pragma once

#include <memory>
#include <string>
#include <vector>

#include "app/model/CpgData.h"

namespace platform {
class BitmapData;
class DisplayObject;
}  // namespace platform

namespace app {

// The data records of the window and tip events.

// CLOSE_WINDOW and ACTIVE_WINDOW: the window's name.
struct WindowNameData {
  std::string namer;
};

// "showAlert" and SHOW_BUSY: the text to show.
struct AlertData {
  std::string value;
};

// ASK_ALERT and AGREE_ASK_VIEW: the request that opens the question, handed back when the player agrees.
// The forced-quit request is type "forceQuit".
struct AskRequest {
  struct Args {
    std::string text;
  };
  std::string type;
  Args argOb;
};

// SHOW_TIP: the tooltip's text (empty hides it), its background's alpha and what it is shown for.
struct TipData {
  std::string text;
  double bgAlpha = 0.5;
  std::shared_ptr<platform::DisplayObject> target;
};

// SHOW_WINDOW: which table window to open ("gameEnd", "eat", "admitBug") and what it shows.
struct ShowWindowData {
  std::string type;
  std::vector<CpgData> eatCpgDataArr;
  std::shared_ptr<platform::BitmapData> btp;
};

// GAME_END_CLOSE: the result window closed; isNeedReady: the player goes on to the next hand.
struct GameEndCloseData {
  bool isNeedReady = false;
};

}  // namespace app
