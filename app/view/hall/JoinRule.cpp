/*
 * Works out what an attempt to join a table comes to and returns it as an outcome, raising nothing
 * itself. tap picks the first empty chair and may ask for a password, sitDown takes the caller's
 * chair, and submit starts from typed text. Whatever ends in a sit-down carries a finished request
 * along with its chair and table.
 */
#include "app/view/hall/JoinRule.h"

#include <limits>

#include "app/event/SeatActionRequest.h"
#include "app/model/CreateRoomData.h"
#include "app/model/PublicStaticData.h"
#include "app/view/hall/SitDownRequest.h"
#include "app/view/hall/TableNumber.h"
#include "app/view/hall/TableStatus.h"

namespace app {
namespace {

JoinOutcome outcome(JoinOutcome::Kind kind) {
  JoinOutcome out;
  out.kind = kind;
  return out;
}

JoinOutcome sendOutcome(SendRequest request) {
  JoinOutcome out = outcome(JoinOutcome::Kind::SitDown);
  out.request = std::move(request);
  return out;
}

// Callers must have checked vipDeskData, which is dereferenced at once. The request carries the
// number made for the room type, while the outcome's tableId keeps the desk id.
JoinOutcome sitAt(const TableStatus& table, int chair, int ownId, int roomType) {
  const CreateRoomData& desk = *table.vipDeskData;
  JoinOutcome out = sendOutcome(seatActionRequest(ownId, PublicStaticData::ACTION_SIT_DOWN,
                                                  TableNumber::wireNumberOf(roomType, desk.iTableID), chair,
                                                  SitDownRequest::creatorPassword(desk, ownId)));
  out.chair = chair;
  out.tableId = desk.iTableID;
  return out;
}

}  // namespace

JoinOutcome JoinRule::tap(const TableStatus& table, bool shownPlaying, int ownId, int roomType) {
  const auto empty = table.getEmptySeatArr();
  // A table without desk data is answered as full, which also guards the dereference below.
  if (empty.empty() || shownPlaying || !table.vipDeskData) {
    return outcome(JoinOutcome::Kind::Full);
  }
  const CreateRoomData& desk = *table.vipDeskData;
  if (SitDownRequest::asksPassword(desk, ownId)) {
    JoinOutcome out = outcome(JoinOutcome::Kind::AskPassword);
    out.chair = empty.front();
    out.tableId = desk.iTableID;
    return out;
  }
  return sitAt(table, empty.front(), ownId, roomType);
}

// The chair is the caller's choice: whether it is free is not looked at here, and no password is
// asked for.
JoinOutcome JoinRule::sitDown(const std::shared_ptr<TableStatus>& table, int chair, int ownId, int roomType) {
  if (!table || !table->vipDeskData) {
    return outcome(JoinOutcome::Kind::None);
  }
  return sitAt(*table, chair, ownId, roomType);
}

JoinOutcome JoinRule::submit(const std::string& numberText, const std::string& passwordText, int givenChair, int ownId,
                             const TableLookup& findTable) {
  const std::int64_t number = readNumber(numberText);
  if (number <= 0) {
    return outcome(JoinOutcome::Kind::NoNumber);
  }
  const std::string password = trim(passwordText);
  int chair = givenChair;
  // A chair above 0 skips the lookup, so table 12 with chair 3 goes straight to the request.
  // Otherwise the table must be found, and its first empty chair is used.
  if (givenChair <= 0) {
    bool shownPlaying = false;
    const TableStatus* table = findTable ? findTable(number, shownPlaying) : nullptr;
    if (table == nullptr) {
      return outcome(JoinOutcome::Kind::NoNumber);
    }
    const auto empty = table ? table->getEmptySeatArr() : std::vector<int>{};
    if (empty.empty() || shownPlaying) {
      return outcome(JoinOutcome::Kind::Full);
    }
    chair = empty.front();
  }
  // The dialog opens only in rooms of player-created tables, whose tables go by their desk ids.
  JoinOutcome out = sendOutcome(seatActionRequest(ownId, PublicStaticData::ACTION_SIT_DOWN, number, chair, password));
  out.chair = chair;
  // The cast loses nothing, because readNumber stops at the largest int.
  out.tableId = static_cast<int>(number);
  return out;
}

// "a1 2b" reads as 12 and "-5" as 5, so the result is never negative.
std::int64_t JoinRule::readNumber(const std::string& text) {
  constexpr std::int64_t most = std::numeric_limits<int>::max();
  std::int64_t value = 0;
  for (char c : text) {
    if (c < '0' || c > '9') {
      continue;
    }
    value = value * 10 + (c - '0');
    // Testing after each digit keeps the value small enough that the next multiplication by ten
    // cannot overflow 64 bits.
    if (value > most) {
      return most;
    }
  }
  return value;
}

std::string JoinRule::trim(const std::string& text) {
  const char* blanks = " \t\r\n\f\v";
  const auto first = text.find_first_not_of(blanks);
  if (first == std::string::npos) {
    return {};
  }
  // A first non-blank guarantees a last one. For "  ab " they are 2 and 3, giving a length of 2.
  const auto last = text.find_last_not_of(blanks);
  return text.substr(first, last - first + 1);
}

}  // namespace app
