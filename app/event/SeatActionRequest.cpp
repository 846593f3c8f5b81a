/*
 * Packs a seat action into a room request, with the items in the order the wire expects.
 */
#include "app/event/SeatActionRequest.h"

#include "app/model/wire/Protocol.h"

namespace app {

SendRequest seatActionRequest(std::int64_t userId, int action, std::int64_t desk, int chair,
                              const std::optional<std::string>& password) {
  std::vector<SendItem> items{SendItem::longValue(userId), SendItem::longValue(action), SendItem::longValue(desk),
                              SendItem::longValue(chair)};
  // The item count depends on this: four without a password, five with one, which takes a
  // fixed-width field.
  if (password) {
    items.push_back(SendItem::tchar(*password, SEAT_PASSWORD_BYTES));
  }
  SendRequest request;
  request.command = Protocol::IDM_ROOM;
  request.subCommand = Protocol::IDA_USER_ACTION;
  request.sendData = std::move(items);
  return request;
}

}  // namespace app
