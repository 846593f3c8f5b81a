#pragma once

#include <string>

#include "app/interfaces/IGameUser.h"

namespace app {

// The program that hosts a game module. The module calls these five and nothing else.
class IGameHost {
 public:
  virtual ~IGameHost();

  // Shows the text to the player.
  virtual void showAlert(const std::string& text) = 0;
  // Hides (false) or shows (true) the host's own room list.
  virtual void showRoomList(bool isShow) = 0;
  // The player's record after a score update and on leaving; the host takes its gold from curGold.
  virtual void updateUser(const IGameUser& user) = 0;
  // The module's music switch on leaving; the host keeps it as its sound switch.
  virtual void setMusic(bool isOn) = 0;
  // The module's last call on leaving: the host disposes the module before it returns and unloads it
  // once the module's code is no longer on the stack.
  virtual void quitChild() = 0;
};

}  // namespace app
