#pragma once

#include <cstdint>
#include <memory>

#include "application/view/GetSingleClassSprite.h"
#include "platform/core/Scope.h"

namespace app {
class RoomInfo;
}

namespace platform {
class Event;
class TextField;
}  // namespace platform

namespace application {

// One room of the strip on the art "RoomItemRender": its name (when the art has the field), base score and
// online count. A click raises the bubbling ENTER_ROOM_CLICK {item: the room}.
class RoomRender : public GetSingleClassSprite {
 public:
  static constexpr const char* ENTER_ROOM_CLICK = "ENTER_ROOM_CLICK";
  static constexpr const char* ART = "RoomItemRender";
  static constexpr std::uint32_t GLOW_COLOR = 0xFFFF00;
  // A render is named after its room: "room" and the room id.
  static constexpr const char* NAME_PREFIX = "room";

  explicit RoomRender(platform::Scope& owner);

  // Setting a room builds the render; setting none stops its input.
  void setRoomInfo(std::shared_ptr<app::RoomInfo> room);
  const std::shared_ptr<app::RoomInfo>& roomInfo() const { return roomInfo_; }
  // "txtCount" shows the count and the room's maximum.
  void updateCount(int count);
  bool glowing() const { return glowing_; }
  void dispose() override;

 private:
  void build();
  void setGlow(bool on);
  void onOver(platform::Event& event);
  void onOutOrPress(platform::Event& event);
  void onClick(platform::Event& event);

  platform::Scope scope_;
  std::shared_ptr<app::RoomInfo> roomInfo_;
  std::shared_ptr<platform::DisplayObject> art_;
  std::shared_ptr<platform::TextField> txtRoomName_;
  std::shared_ptr<platform::TextField> txtBaseScore_;
  std::shared_ptr<platform::TextField> txtCount_;
  bool glowing_ = false;
};

}  // namespace application
