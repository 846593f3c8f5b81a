#pragma once

#include <memory>
#include <string>

#include "app/interfaces/HostUserInfo.h"

namespace platform {
class DisplayObject;
}

namespace app {

class IGameHost;
class RoomInfo;

// The module contract: what a host calls on a game module's main object.
class IGame {
 public:
  virtual ~IGame();

  // The module's display root, which the host adds to its own tree.
  virtual std::shared_ptr<platform::DisplayObject> displayObject() = 0;
  // Hands the module its host; called first.
  virtual void getParent(std::shared_ptr<IGameHost> host) = 0;
  // Starts the module in the room. The module keeps `roomInfo` itself and changes its player-created desks.
  virtual void selfLoadComplete(std::shared_ptr<RoomInfo> roomInfo, const HostUserInfo& userInfo,
                                const std::string& banWord, bool isUserAgreeCamera, const std::string& webBaseUrl) = 0;
  // Releases everything the module holds; it handles nothing afterwards.
  virtual void dispose() = 0;
  // Plays the selected card when it is the player's turn (a page's right click; the lobby never calls it).
  virtual void rightClick() = 0;
};

}  // namespace app
