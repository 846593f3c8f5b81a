#pragma once

#include <memory>
#include <vector>

#include "application/view/GetSingleClassSprite.h"

namespace app {
class RoomInfo;
}

namespace application {

struct UserInfo;

// The game list hall, so far its records' side: the rooms the strip shows (game 1's), whether the strip is
// shown, the online counts and the player the panel shows. Its art, the strip's renders, the panel and the
// sign-in button come with the hall's screens.
class GameListHall : public GetSingleClassSprite {
 public:
  static constexpr int SHOWN_GAME_ID = 1;

  // The strip shows game 1.
  void showList();
  // Shows or hides the strip; showing rebuilds it from the rooms of game 1.
  void showRoomList(bool show = true);
  // The login server has ended its lists: showRoomList(true).
  void updateList() { showRoomList(true); }
  // A 1/7 record: every room with its room id in the game with its game id takes its count.
  void updateCount(const app::RoomInfo& count);
  // The panel shows the logged-in player.
  void showUserInfo();

  const std::vector<std::shared_ptr<app::RoomInfo>>& shownRooms() const { return shownRooms_; }
  bool roomListShown() const { return roomListShown_; }
  const std::shared_ptr<UserInfo>& shownUser() const { return shownUser_; }

 private:
  void buildStrip();

  std::vector<std::shared_ptr<app::RoomInfo>> shownRooms_;
  bool roomListShown_ = true;
  std::shared_ptr<UserInfo> shownUser_;
};

}  // namespace application
