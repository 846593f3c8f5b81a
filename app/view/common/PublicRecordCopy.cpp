#include "app/view/common/PublicRecordCopy.h"

#include "app/model/RoomInfo.h"

namespace app {

nlohmann::json PublicRecordCopy::cloneArray(const nlohmann::json& value) {
  return value.is_array() ? value : nlohmann::json::array();
}

nlohmann::json PublicRecordCopy::cloneObject(const nlohmann::json& value) {
  return value.is_object() ? value : nlohmann::json::object();
}

nlohmann::json PublicRecordCopy::CloneObject(const nlohmann::json& record) { return cloneObject(record); }

CpgData PublicRecordCopy::cloneCpgData(const CpgData& meld) {
  CpgData copy;
  copy._cardType = meld._cardType;
  copy._eatCard = meld._eatCard;
  copy._firstCard = meld._firstCard;
  copy._huXi = meld._huXi;
  copy._cardArr = meld._cardArr;
  return copy;
}

std::shared_ptr<RoomInfo> PublicRecordCopy::cloneRoomInfo(const RoomInfo& room) {
  auto copy = std::make_shared<RoomInfo>(room);
  copy->roomExtInfo.reset();
  copy->forgetDesks();
  return copy;
}

}  // namespace app
