#pragma once

#include <memory>
#include <vector>

#include "platform/core/Scope.h"

namespace platform {
class DisplayObject;
class DisplayObjectContainer;
}  // namespace platform

namespace application {

struct GameData;
class HtouchScroll;
class RoomRender;

// The room strip on the art "mcRoomInfo": one RoomRender per room of the game shown, side by side in the
// login server's order, in "mcRoomlist" behind "mcMask", scrolled by an HtouchScroll with "leftMove" and
// "rightMove".
class RoomListViewCtrl {
 public:
  static constexpr double GAP = 0;

  // "mcRoomlist" is emptied.
  RoomListViewCtrl(platform::Scope& owner, std::shared_ptr<platform::DisplayObject> art);
  ~RoomListViewCtrl();

  // The strip's art visible or not.
  void showRoomList(bool show);
  bool roomListShown() const;
  // Setting a game rebuilds the strip; setting none empties it.
  void setGameData(std::shared_ptr<GameData> game);
  const std::shared_ptr<GameData>& gameData() const { return gameData_; }
  void initRooms();
  // Each render shows its room's online count again.
  void updateRooms();
  // The first render whose room has that id, or none.
  std::shared_ptr<RoomRender> findRoomRender(int roomId) const;
  // Empties the strip and forgets the game.
  void dispos();

  const std::vector<std::shared_ptr<RoomRender>>& renders() const { return renders_; }
  HtouchScroll& scroller() const { return *scroll_; }

 private:
  void clearRenders();

  platform::Scope scope_;
  std::shared_ptr<platform::DisplayObject> art_;
  std::shared_ptr<platform::DisplayObjectContainer> list_;
  std::unique_ptr<HtouchScroll> scroll_;
  std::shared_ptr<GameData> gameData_;
  std::vector<std::shared_ptr<RoomRender>> renders_;
};

}  // namespace application
