/*
 * Turns the payloads of room messages into records. Each parser reads its fields one after another
 * from the buffer, so the order of the statements is the wire layout and moving one shifts the
 * fields after it. Chairs pass through ValueRange before they are stored.
 */
#include "app/control/GetDataControl.h"

#include <string>

#include "app/control/DebugLog.h"
#include "app/control/socket/SocketDataAnalyze.h"
#include "app/model/wire/ValueRange.h"
#include "app/model/CreateRoomData.h"
#include "app/model/UserInfo.h"

namespace app {
namespace {

using Read = SocketDataAnalyze;

constexpr std::size_t PIC_URL_LEN = 100;

std::string left(const ByteBuffer& bytes) { return std::to_string(bytes.bytesAvailable()); }

}  // namespace

// The fixed part is 144 bytes: 23 dwords (92) with the two texts of 20 and 16 come to 128 once the
// flags and counters are included, less the log-on time counted last.
std::shared_ptr<UserInfo> GetDataControl::userInfo(ByteBuffer& bytes) {
  auto user = std::make_shared<UserInfo>();
  user->_socketIndex = Read::readDword(bytes);
  user->_chrId = Read::readDword(bytes);
  user->_nikeName = Read::readLenChar(bytes, 20);
  user->_ip = Read::readLenChar(bytes, 16);
  user->_port = Read::readDword(bytes);
  user->score(Read::readDword(bytes));
  user->gold(Read::readDword(bytes));
  user->_exp = Read::readDword(bytes);
  // Reversed against the other flags: 0 means true here, while _isNetCut and _isCanWatch are true
  // for anything but 0.
  user->_isFamale = Read::readDword(bytes) == 0;
  user->_member = Read::readDword(bytes);
  user->_logoId = Read::readDword(bytes);
  user->_picType = Read::readDword(bytes);
  user->_capTure = Read::readDword(bytes);
  user->_level = Read::readDword(bytes);
  user->_desk = Read::readDword(bytes);
  // A player who sits nowhere has chair -1.
  user->_btPlayOrd = ValueRange::chairOrNone(Read::readDword(bytes));
  user->_statue = Read::readDword(bytes);
  user->_isNetCut = Read::readDword(bytes) != 0;
  user->_isCanWatch = Read::readDword(bytes) != 0;
  user->_winCount = Read::readDword(bytes);
  user->_lostCount = Read::readDword(bytes);
  user->_dogFall = Read::readDword(bytes);
  user->_escCount = Read::readDword(bytes);
  for (int& prop : user->_propArr) {
    prop = Read::readDword(bytes);
  }
  user->_logonTime = Read::readDword(bytes);
  // The path is optional and read whole or not at all: with 99 bytes left it is skipped and
  // _picUrl keeps its default.
  if (bytes.bytesAvailable() >= PIC_URL_LEN) {
    user->_picUrl = Read::readLenChar(bytes, static_cast<int>(PIC_URL_LEN));
  }
  return user;
}

UserActionMessage GetDataControl::userAction(ByteBuffer& bytes) {
  UserActionMessage action;
  action.userId = Read::readDword(bytes);
  action.actionType = Read::readDword(bytes);
  action.desk = Read::readDword(bytes);
  action._btPlayOrd = ValueRange::chairOrNone(Read::readDword(bytes));
  // The fields take four dwords, 16 bytes, so a payload of exactly that size logs 0 left; any
  // other number shows that the sender's layout is longer.
  DebugLog::debug("获取到用户动作,剩余字节数=" + left(bytes));
  return action;
}

RoomErrorMessage GetDataControl::roomError(ByteBuffer& bytes) {
  RoomErrorMessage error;
  error.typer = Read::readDword(bytes);
  // The text has a fixed width of 52 bytes, which makes the message 56 bytes with its type.
  error.text = Read::readLenChar(bytes, 52);
  DebugLog::debug("获取到登录房间错误,剩余字节数=" + left(bytes));
  DebugLog::debug("错误类型=" + std::to_string(error.typer) + ",错误信息=" + error.text);
  return error;
}

// Six dwords, 24 bytes. The four outcome flags are read independently, and nothing here checks
// that just one of them is set.
UserUpdateMessage GetDataControl::userUpdate(ByteBuffer& bytes) {
  UserUpdateMessage update;
  update.userId = Read::readDword(bytes);
  update.addPoint = Read::readDword(bytes);
  update.isWin = Read::readDword(bytes) != 0;
  update.isLost = Read::readDword(bytes) != 0;
  update.isDraw = Read::readDword(bytes) != 0;
  update.isFlee = Read::readDword(bytes) != 0;
  DebugLog::debug("获取到房间内用户结束游戏,剩余字节数=" + left(bytes));
  return update;
}

// The 84 bytes are three ids (12), a 32-byte name, a 16-byte password and six more dwords (24).
std::shared_ptr<CreateRoomData> GetDataControl::getCreatedDeskData(ByteBuffer& bytes) {
  auto desk = std::make_shared<CreateRoomData>();
  desk->iRoomID = Read::readDword(bytes);
  desk->iUserID = Read::readDword(bytes);
  desk->iTableID = Read::readDword(bytes);
  desk->szTableName = Read::readLenChar(bytes, 32);
  desk->szPassword = Read::readLenChar(bytes, 16);
  desk->iMinPos = Read::readDword(bytes);
  desk->iBaseScore = Read::readDword(bytes);
  desk->iSitLimit = Read::readDword(bytes);
  desk->bVipSort = Read::readDword(bytes);
  desk->lCreateTime = Read::readDword(bytes);
  desk->lEndTime = Read::readDword(bytes);
  return desk;
}

}  // namespace app
