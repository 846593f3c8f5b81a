/*
 * Ends the singleton's life, skipping the desk cleanup when no room is set.
 */
#include "app/model/single/ConstData.h"

#include "app/model/RoomInfo.h"

namespace app {

void ConstData::dispose() {
  if (_roomInfo) {
    _roomInfo->clearDesks();
  }
  dropInstance(this);
}

}  // namespace app
