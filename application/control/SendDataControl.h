#pragma once

#include <string>

namespace platform {
class EventDispatcher;
}

namespace application {

// The lobby's two fixed requests, raised as bubbling SEND_DATA_HTO_SERVER on the given view.
struct SendDataControl {
  // 1/6: send the game and room lists (a bare header).
  static void requestGameAndRoom(platform::EventDispatcher& view);
  // 1/10: the page domain, TCHAR(32), sent in place of the list request.
  static void sendDomain(platform::EventDispatcher& view, const std::string& domain);
};

}  // namespace application
