#pragma once

#include <memory>

#include "app/model/room/RoomMessages.h"

namespace app {

class ByteBuffer;
class CreateRoomData;
class UserInfo;

// The parsers of the room messages (main command 2). Each reads its own fields from the payload's start and
// ignores further bytes; a payload shorter than its layout, or a chair outside -1 (none) to 2 (ValueRange), throws
// PacketParseError.
struct GetDataControl {
  // 2/2: 144 bytes and, when at least 100 more follow, the picture path.
  static std::shared_ptr<UserInfo> userInfo(ByteBuffer& bytes);
  // 2/3
  static UserActionMessage userAction(ByteBuffer& bytes);
  // 2/4
  static RoomErrorMessage roomError(ByteBuffer& bytes);
  // 2/8
  static UserUpdateMessage userUpdate(ByteBuffer& bytes);
  // 2/12 and 2/13: the 84-byte desk record.
  static std::shared_ptr<CreateRoomData> getCreatedDeskData(ByteBuffer& bytes);
};

}  // namespace app
