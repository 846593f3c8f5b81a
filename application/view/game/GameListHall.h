#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "application/event/Events.h"
#include "application/view/GetSingleClassSprite.h"
#include "platform/core/Scope.h"

namespace app {
class HasDataEvent;
class RoomInfo;
}  // namespace app

namespace platform {
class DisplayObject;
class Event;
class Loop;
}  // namespace platform

namespace application {

struct GameData;
class HallUserInfo;
class RoomListViewCtrl;
class SignControl;
struct UserInfo;
class WindowsCommonListView;

// The lobby's main screen on the art "gameListHall_link": the strip of the rooms of game 1 ("mcRoomInfo"),
// the player panel ("mcUserinfo") and the sign-in button ("btnQd"). A room click records the choice, writes
// the visit log and raises the bubbling ENTER_ONE_GAME.
class GameListHall : public GetSingleClassSprite {
 public:
  static constexpr const char* ART = "gameListHall_link";
  static constexpr const char* ENTER_ONE_GAME = Events::ENTER_ONE_GAME;
  static constexpr const char* CLOSE_LITTLE_GAME = Events::CLOSE_LITTLE_GAME;
  static constexpr const char* GAME_TYPER = "game";
  static constexpr const char* LITTLE_GAME_TYPER = "littleGame";
  static constexpr int SHOWN_GAME_ID = 1;

  // Everything it starts belongs to a scope of its own, a child of `owner`. The art waits for showList (the
  // hall's package has not loaded yet).
  static std::shared_ptr<GameListHall> create(platform::Scope& owner, platform::Loop& loop);
  GameListHall(platform::Scope& owner, platform::Loop& loop);
  ~GameListHall() override;

  // The safe quit's unloading of a hosted game (the lobby's main class sets it).
  std::function<void()> quitChild;
  // While it answers true (a game loads or is hosted), a room click does nothing at all.
  std::function<bool()> enterBlocked;

  // The window stack the sign-in opens its windows on; the sign-in control is made with it, once.
  void setWindows(WindowsCommonListView& windows);
  // Builds the art, the strip and the panel (once); the strip shows game 1.
  void showList();
  // Shows or hides the strip; showing rebuilds it from the rooms of game 1.
  void showRoomList(bool show = true);
  // The login server has ended its lists: showRoomList(true).
  void updateList() { showRoomList(true); }
  // A 1/7 record: every room with its room id in the game with its game id takes its count, and the strip
  // shows it when it shows that game.
  void updateCount(const app::RoomInfo& count);
  // The panel shows the logged-in player, then the sign-in state is asked for.
  void showUserInfo();
  // Raises the bubbling SHOW_LOGIN: the root view opens the login window.
  void loginClickHandle();
  // The sign-in state has come: the sign-in button shows.
  void getSignConfigSess();
  // The sign-in button's press.
  void doSign();

  HallUserInfo& userInfo() const { return *userInfo_; }
  // None until showList.
  RoomListViewCtrl* roomList() const { return roomList_.get(); }
  const std::shared_ptr<platform::DisplayObject>& art() const { return art_; }

  // The rooms the strip shows (game 1's, as at the last rebuild), whether it is shown, the panel's player.
  const std::vector<std::shared_ptr<app::RoomInfo>>& shownRooms() const;
  bool roomListShown() const { return roomListShown_; }
  const std::shared_ptr<UserInfo>& shownUser() const;

  void dispose() override;

 private:
  void rebuildStrip();
  void EnterRoomHandle(app::HasDataEvent& event);
  void onSignPress(platform::Event& event);

  platform::Scope scope_;
  platform::Loop& loop_;
  std::shared_ptr<HallUserInfo> userInfo_;
  std::unique_ptr<SignControl> signControl_;
  std::shared_ptr<platform::DisplayObject> art_;
  std::shared_ptr<platform::DisplayObject> btnQd_;
  std::unique_ptr<RoomListViewCtrl> roomList_;
  std::shared_ptr<GameData> shownGame_;
  bool roomListShown_ = true;
};

}  // namespace application
