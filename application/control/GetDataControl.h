#pragma once

#include <cstddef>
#include <memory>

#include "application/model/LoginReplies.h"

namespace app {
class ByteBuffer;
class RoomInfo;
struct RoomExtInfo;
}  // namespace app

namespace application {

// The readers of the login server's replies. Each reads its layout from the start of the payload; a payload
// shorter than the layout throws app::PacketParseError before any record exists, and extra bytes are ignored.
struct GetDataControl {
  static constexpr std::size_t REGIST_LENGTH = 120;
  static constexpr std::size_t LOGIN_LENGTH = 212;
  static constexpr std::size_t GAME_INFO_LENGTH = 148;
  static constexpr std::size_t ROOM_INFO_LENGTH = 212;
  static constexpr std::size_t ONLINE_COUNT_LENGTH = 36;
  static constexpr std::size_t DESK_CONFIG_LENGTH = 32;

  // 1/2. The password field is read past, never kept.
  static RegistReply regist(app::ByteBuffer& bytes);
  // 1/3. The password field is read past, never kept.
  static LoginReply login(app::ByteBuffer& bytes);
  // 1/4; serverName, clientName and tableName are read past.
  static GameInfoReply gameInfo(app::ByteBuffer& bytes);
  // 1/5: a new room; each flag is true when its number is not 0.
  static std::shared_ptr<app::RoomInfo> roomInfo(app::ByteBuffer& bytes);
  // 1/7: a new room that carries only the ids, the count and the power type (traced in short).
  static std::shared_ptr<app::RoomInfo> onLineCount(app::ByteBuffer& bytes);
  // 1/11: a room's extension record.
  static std::shared_ptr<app::RoomExtInfo> roomExtInfo(app::ByteBuffer& bytes);
};

}  // namespace application
