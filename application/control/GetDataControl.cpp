/*
 * Turns the fixed-width replies of the login server into records. Each reader first passes its
 * payload through layout(), which checks the length and rewinds, then takes the fields in wire
 * order. Every read or skip moves the buffer's position on, so the order of the lines is the
 * layout itself and must not be rearranged. The widths in a reader add up to its LENGTH constant
 * in the header; the two change together. No state is kept between calls.
 */
#include "application/control/GetDataControl.h"

#include <string>

#include "app/model/RoomInfo.h"
#include "app/model/wire/ByteBuffer.h"
#include "app/model/wire/PacketParseError.h"
#include "application/control/socket/SocketDataAnalyze.h"
#include "application/view/common/PublicFunction.h"

namespace application {
namespace {

using Codec = SocketDataAnalyze;

// From the start of the payload, with all of the layout there.
app::ByteBuffer& layout(app::ByteBuffer& bytes, std::size_t length, const char* message) {
  // One check covers the whole layout before the first field is read. A payload of exactly the
  // expected length passes.
  if (bytes.length() < length) {
    throw app::PacketParseError(std::string(message) + " of " + std::to_string(bytes.length()) + " bytes, " +
                                std::to_string(length) + " expected");
  }
  // The position may stand anywhere on entry, for instance at the end after an earlier read.
  bytes.setPosition(0);
  return bytes;
}

// Takes a whole integer, not one byte; 1, 2 and -1 all count as true.
bool flag(app::ByteBuffer& bytes) { return Codec::readInt(bytes) != 0; }

// Steps over bytes that no record keeps. Without the skip, every field after it would be read from
// the wrong place.
void skip(app::ByteBuffer& bytes, int width) { bytes.take(static_cast<std::size_t>(width)); }

}  // namespace

RegistReply GetDataControl::regist(app::ByteBuffer& payload) {
  // Three integers of 4 bytes, names of 20 and 20, the skipped 36 and the email's 32 make 120.
  auto& bytes = layout(payload, REGIST_LENGTH, "registration reply");
  RegistReply reply;
  reply.userId = Codec::readInt(bytes);
  reply.userName = Codec::readLenChar(bytes, 20);
  reply.recommendUserName = Codec::readLenChar(bytes, 20);
  // The password field, bytes 44 to 79: it follows one integer and two names (4 + 20 + 20).
  skip(bytes, 36);
  reply.email = Codec::readLenChar(bytes, 32);
  reply.isMale = flag(bytes);
  reply.logoId = Codec::readInt(bytes);
  return reply;
}

LoginReply GetDataControl::login(app::ByteBuffer& payload) {
  // Nine integers (36 bytes) and fields of 20, 20, 36 and 100 make 212.
  auto& bytes = layout(payload, LOGIN_LENGTH, "login reply");
  LoginReply reply;
  reply.userId = Codec::readInt(bytes);
  reply.userName = Codec::readLenChar(bytes, 20);
  reply.accId = Codec::readLenChar(bytes, 20);
  skip(bytes, 36);
  reply.loginId = Codec::readInt(bytes);
  reply.grade = Codec::readInt(bytes);
  reply.loginResult = Codec::readInt(bytes);
  // True when the number is 0, whereas isMale in regist() is true when it is not 0: both replies
  // use 0 for female.
  reply.isFamale = Codec::readInt(bytes) == 0;
  reply.gold = Codec::readInt(bytes);
  reply.level = Codec::readInt(bytes);
  reply.nelbChip = Codec::readInt(bytes);
  reply.picType = Codec::readInt(bytes);
  reply.picUrl = Codec::readLenChar(bytes, 100);
  return reply;
}

GameInfoReply GetDataControl::gameInfo(app::ByteBuffer& payload) {
  auto& bytes = layout(payload, GAME_INFO_LENGTH, "game record");
  GameInfoReply reply;
  reply.gameId = Codec::readInt(bytes);
  reply.gameType = Codec::readInt(bytes);
  reply.gameName = Codec::readLenChar(bytes, 16);
  // Three unused names of 20 bytes each, bytes 24 to 83, so gameIconButton starts at 84.
  skip(bytes, 20 + 20 + 20);
  reply.gameIconButton = Codec::readLenChar(bytes, 32);
  reply.gameIcon = Codec::readLenChar(bytes, 32);
  return reply;
}

std::shared_ptr<app::RoomInfo> GetDataControl::roomInfo(app::ByteBuffer& payload) {
  // Eighteen integers, the four flags among them, take 72 bytes and the seven texts 140, together
  // 212.
  auto& bytes = layout(payload, ROOM_INFO_LENGTH, "room record");
  auto room = std::make_shared<app::RoomInfo>();
  room->_roomId = Codec::readInt(bytes);
  room->_gameId = Codec::readInt(bytes);
  room->_gameType = Codec::readInt(bytes);
  room->_isRuning = flag(bytes);
  room->_isGoldRoom = flag(bytes);
  room->_isMatchRoom = flag(bytes);
  room->_isCanWatch = flag(bytes);
  room->_roomType = Codec::readInt(bytes);
  room->_gameName = Codec::readLenChar(bytes, 16);
  room->_roomName = Codec::readLenChar(bytes, 24);
  room->_roomName2 = Codec::readLenChar(bytes, 24);
  room->_matchTable = Codec::readLenChar(bytes, 20);
  room->_version = Codec::readLenChar(bytes, 16);
  room->_serverIp = Codec::readLenChar(bytes, 16);
  room->_serverPort = Codec::readInt(bytes);
  room->_cameraIp = Codec::readLenChar(bytes, 24);
  room->_cameraPort = Codec::readInt(bytes);
  room->_deskCount = Codec::readInt(bytes);
  room->_chairCount = Codec::readInt(bytes);
  room->_onLineCount = Codec::readInt(bytes);
  room->_maxCount = Codec::readInt(bytes);
  room->_basePoint = Codec::readInt(bytes);
  room->_baseRate = Codec::readInt(bytes);
  room->_powerType = Codec::readInt(bytes);
  room->_taxRate = Codec::readInt(bytes);
  return room;
}

std::shared_ptr<app::RoomInfo> GetDataControl::onLineCount(app::ByteBuffer& payload) {
  auto& bytes = layout(payload, ONLINE_COUNT_LENGTH, "online count");
  // Fields not set below keep what a new RoomInfo starts with, so the result is no full room
  // record.
  auto room = std::make_shared<app::RoomInfo>();
  room->_roomId = Codec::readInt(bytes);
  room->_gameId = Codec::readInt(bytes);
  room->_gameType = Codec::readInt(bytes);
  room->_onLineCount = Codec::readInt(bytes);
  room->_powerType = Codec::readInt(bytes);
  // Unused, but part of the layout: five integers make 20 bytes, and these 16 bring it to 36.
  skip(bytes, 16);
  PublicFunction::traceRoomInfo(*room, false);
  return room;
}

std::shared_ptr<app::RoomExtInfo> GetDataControl::roomExtInfo(app::ByteBuffer& payload) {
  // Eight integers of 4 bytes make the 32.
  auto& bytes = layout(payload, DESK_CONFIG_LENGTH, "desk configuration");
  auto ext = std::make_shared<app::RoomExtInfo>();
  ext->iRoomID = Codec::readInt(bytes);
  ext->iCreateGold = Codec::readInt(bytes);
  ext->iLimitTimes = Codec::readInt(bytes);
  ext->iTimeUnit = Codec::readInt(bytes);
  ext->iVipSortCost = Codec::readInt(bytes);
  ext->bActivityType = Codec::readInt(bytes);
  ext->iActStartTime = Codec::readInt(bytes);
  ext->iActEndTime = Codec::readInt(bytes);
  return ext;
}

}  // namespace application
