/*
 * Keeps the room's player list and turns the logged room messages into a text. The lookups scan
 * the list linearly, and userJoin relies on them to keep ids unique. Received and sent messages go
 * through pushHistory into one deque, so their order is preserved, and anlyzeDebugRoom formats
 * each entry by its direction.
 */
#include "app/model/single/HallData.h"

#include <algorithm>

#include "app/event/SendRequest.h"
#include "app/model/PublicStaticData.h"
#include "app/model/UserInfo.h"
#include "app/model/single/MineData.h"

namespace app {
namespace {

// A list shorter than expected gives an empty field instead of an out-of-range read; items that
// hold no string are printed through number().
std::string itemText(const std::vector<SendItem>& items, std::size_t index) {
  if (index >= items.size()) {
    return {};
  }
  const SendItem& item = items[index];
  if (const auto* text = std::get_if<std::string>(&item.data)) {
    return *text;
  }
  return std::to_string(item.number());
}

// The record type held by the variant picks the fields, not the command number. PlayerIdMessage 7
// under command 5 gives "[get:5],id=7"; an entry without a record gives the tag alone.
std::string receivedText(const RoomHistoryEntry& entry) {
  std::string out = "[get:" + std::to_string(entry.command) + "],";
  if (const auto* login = std::get_if<UserInfoMessage>(&entry.data)) {
    out += std::to_string(login->isLoginOk) + ",";
    if (login->userInfo) {
      const UserInfo& user = *login->userInfo;
      out += user._nikeName + ",id=" + std::to_string(user._chrId) + ",desk=" + std::to_string(user._desk) +
             ",seat=" + std::to_string(user._btPlayOrd);
    }
  } else if (const auto* action = std::get_if<UserActionMessage>(&entry.data)) {
    out += "id=" + std::to_string(action->userId) + ",actionType=" + std::to_string(action->actionType) +
           ",desk=" + std::to_string(action->desk) + ",seat=" + std::to_string(action->_btPlayOrd);
  } else if (const auto* error = std::get_if<RoomErrorMessage>(&entry.data)) {
    out += "type=" + std::to_string(error->typer) + "," + error->text;
  } else if (const auto* player = std::get_if<PlayerIdMessage>(&entry.data)) {
    out += "id=" + std::to_string(player->userId);
  } else if (const auto* table = std::get_if<TableIndexMessage>(&entry.data)) {
    out += "tableIndex=" + std::to_string(table->tableIndex);
  } else if (const auto* update = std::get_if<UserUpdateMessage>(&entry.data)) {
    out += "id=" + std::to_string(update->userId);
  }
  return out;
}

std::string sentText(const RoomHistoryEntry& entry) {
  std::string out = "[send:" + std::to_string(entry.command) + "],";
  const auto& items = entry.sendData;
  // Sub command 3 carries four items, 1 and 5 start with an id; other commands show only their
  // tag.
  if (entry.command == 3) {
    out += "id=" + itemText(items, 0) + ",act=" + itemText(items, 1) + ",desk=" + itemText(items, 2) +
           ",seat=" + itemText(items, 3);
  } else if (entry.command == 1 || entry.command == 5) {
    out += "id=" + itemText(items, 0);
  }
  return out;
}

}  // namespace

std::shared_ptr<UserInfo> HallData::getUserInfo(int chrId) const {
  for (const auto& user : _userListArr) {
    if (user->_chrId == chrId) {
      return user;
    }
  }
  return nullptr;
}

std::vector<std::shared_ptr<UserInfo>> HallData::getUAFromTableIndex(int tableIndex) const {
  std::vector<std::shared_ptr<UserInfo>> players;
  for (const auto& user : _userListArr) {
    if (user->_desk == tableIndex) {
      players.push_back(user);
    }
  }
  return players;
}

std::shared_ptr<UserInfo> HallData::getLookonUserInfo() const {
  const auto& own = MineData::instance()->_userInfo;
  if (!own) {
    return nullptr;
  }
  // Desk and chair come from the own player's entry in the room list, so an own player not listed
  // there watches nobody.
  const auto ownRecord = getUserInfo(own->_chrId);
  if (!ownRecord) {
    return nullptr;
  }
  for (const auto& user : _userListArr) {
    // Several watchers can share a chair, so the state test is what singles out the seated player.
    if (user->_chrId != own->_chrId && user->_desk == ownRecord->_desk && user->_btPlayOrd == ownRecord->_btPlayOrd &&
        user->_statue != PublicStaticData::USER_STATE_WATCH) {
      return user;
    }
  }
  return nullptr;
}

// An id already listed is not reported as full, which lets a caller tell a duplicate from a lack
// of room. With 4999 players listed the answer is false for everyone; from 5000 on, only the own
// player and listed ids escape it.
bool HallData::isFullFor(int chrId) const {
  if (_userListArr.size() < MAX_ROOM_PLAYERS) {
    return false;
  }
  const auto& own = MineData::instance()->_userInfo;
  return (!own || own->_chrId != chrId) && !getUserInfo(chrId);
}

bool HallData::userJoin(std::shared_ptr<UserInfo> user) {
  // The null test must stay first, since the other two read the id through the pointer.
  if (!user || getUserInfo(user->_chrId) || isFullFor(user->_chrId)) {
    return false;
  }
  _userListArr.push_back(std::move(user));
  return true;
}

void HallData::userLeave(int chrId) {
  auto it = std::find_if(_userListArr.begin(), _userListArr.end(),
                         [chrId](const auto& user) { return user->_chrId == chrId; });
  // An unknown id leaves the list unchanged; erasing end() would be undefined.
  if (it != _userListArr.end()) {
    _userListArr.erase(it);
  }
}

void HallData::pushDebugArray(int subCommand, RoomMessage data) {
  RoomHistoryEntry entry;
  entry.type = "get";
  entry.command = subCommand;
  entry.data = std::move(data);
  pushHistory(std::move(entry));
}

void HallData::pushDebugSendArray(const SendRequest& request) {
  RoomHistoryEntry entry;
  entry.typer = "send";
  entry.command = request.subCommand;
  // Without a send list the entry keeps an empty one, and sentText then prints empty fields.
  if (request.sendData) {
    entry.sendData = *request.sendData;
  }
  pushHistory(std::move(entry));
}

void HallData::pushHistory(RoomHistoryEntry entry) {
  // Trimming happens before the append, so a full history settles at 2001 entries, losing the
  // oldest for each new one.
  if (_debugRoomArr.size() > DEBUG_ROOM_CAP) {
    _debugRoomArr.pop_front();
  }
  _debugRoomArr.push_back(std::move(entry));
}

std::string HallData::anlyzeDebugRoom() const {
  std::string out;
  for (std::size_t i = 0; i < _debugRoomArr.size(); ++i) {
    const RoomHistoryEntry& entry = _debugRoomArr[i];
    // Only typer is tested: received entries leave it empty and so take the other branch.
    out += entry.typer == "send" ? sentText(entry) : receivedText(entry);
    // Entries are separated by "." and the last one ends with ";". An empty history gives just
    // "len=0.".
    out += i + 1 == _debugRoomArr.size() ? ";" : ".";
  }
  out += "len=" + std::to_string(_debugRoomArr.size()) + ".";
  return out;
}

void HallData::dispose() {
  _userListArr.clear();
  _chatDataArr.clear();
  // Stays last, because it may release the final reference to this object.
  dropInstance(this);
}

}  // namespace app
