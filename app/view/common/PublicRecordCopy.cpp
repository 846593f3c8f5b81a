/*
 * Copies JSON values, melds and rooms for callers that want to change the copy alone. The JSON
 * copies go through copyBounded, while melds and rooms have their own functions.
 */
#include "app/view/common/PublicRecordCopy.h"

#include "app/model/RoomInfo.h"

namespace app {
namespace {

// The root is depth 0, so lists and objects survive at depths 0 to 63 and become null at 64. Plain
// values return before that test and are kept at depth 64 as well.
nlohmann::json copyBounded(const nlohmann::json& value, int depth) {
  if (!value.is_structured()) {
    return value;
  }
  if (depth >= PublicRecordCopy::MAX_COPY_DEPTH) {
    return nullptr;
  }
  nlohmann::json copy = value.is_array() ? nlohmann::json::array() : nlohmann::json::object();
  for (auto it = value.begin(); it != value.end(); ++it) {
    if (value.is_array()) {
      copy.push_back(copyBounded(*it, depth + 1));
    } else {
      copy[it.key()] = copyBounded(*it, depth + 1);
    }
  }
  return copy;
}

}  // namespace

nlohmann::json PublicRecordCopy::cloneArray(const nlohmann::json& value) {
  return value.is_array() ? copyBounded(value, 0) : nlohmann::json::array();
}

nlohmann::json PublicRecordCopy::cloneObject(const nlohmann::json& value) {
  return value.is_object() ? copyBounded(value, 0) : nlohmann::json::object();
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
  // Copies the whole room first and then drops two parts from the copy, so a new RoomInfo field
  // comes along by itself; in cloneCpgData it must be added by hand.
  auto copy = std::make_shared<RoomInfo>(room);
  copy->roomExtInfo.reset();
  copy->forgetDesks();
  return copy;
}

}  // namespace app
