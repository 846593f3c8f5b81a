#pragma once

#include <memory>

#include <nlohmann/json.hpp>

#include "app/model/CpgData.h"

namespace app {

class RoomInfo;

// Copies of records for the module's utilities. Plain lists and records are JSON values, so every copy of
// one is independent of the original.
class PublicRecordCopy {
 public:
  // Deep copies stop here: a value nested deeper is copied as null, so a hostile record cannot exhaust the
  // stack.
  static constexpr int MAX_COPY_DEPTH = 64;

  // A copy of a list; an empty list for anything else.
  static nlohmann::json cloneArray(const nlohmann::json& value);
  // A copy of a record; an empty record for anything else.
  static nlohmann::json cloneObject(const nlohmann::json& value);
  // A copy of a record's fields.
  static nlohmann::json CloneObject(const nlohmann::json& record);
  static CpgData cloneCpgData(const CpgData& meld);
  // The room's single-valued fields; not its desks nor its extension record.
  static std::shared_ptr<RoomInfo> cloneRoomInfo(const RoomInfo& room);
};

}  // namespace app
