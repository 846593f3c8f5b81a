#pragma once

#include "app/control/socket/Protocol.h"
#include "app/event/SendRequest.h"

namespace app {

// The seat-action request 2/3: player id, action, wire table number and chair, four LONGs.
inline SendRequest userActionRequest(int userId, int action, int desk, int chair) {
  SendRequest request;
  request.command = Protocol::IDM_ROOM;
  request.subCommand = Protocol::IDA_USER_ACTION;
  request.sendData = std::vector<SendItem>{SendItem::longValue(userId), SendItem::longValue(action),
                                           SendItem::longValue(desk), SendItem::longValue(chair)};
  return request;
}

}  // namespace app
