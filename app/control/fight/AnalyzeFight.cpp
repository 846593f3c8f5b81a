/*
 * Decodes the game's binary messages into records and encodes meld lists for sending. Small block
 * readers for card lists, melds and meld lists are combined by the record readers, which take
 * fields strictly in wire order. A record reader first checks that its full size is there, then
 * reads, and range errors surface as exceptions before a record is returned. The code shares no
 * state except the buffer's read position, so a skipped or extra read shifts all the fields after
 * it.
 */
#include "app/control/fight/AnalyzeFight.h"

#include <algorithm>
#include <string>

#include "app/control/DebugLog.h"
#include "app/model/wire/ByteBuffer.h"
#include "app/model/wire/PacketParseError.h"
#include "app/control/socket/SocketDataAnalyze.h"
#include "app/model/game/CardCode.h"
#include "app/model/wire/ValueRange.h"

namespace app {
namespace {

// A long takes four bytes on the wire, and the size constants count on it: the three longs of
// LiuZiRecord make its 12 bytes.
int readLong(ByteBuffer& bytes) { return SocketDataAnalyze::readDword(bytes); }

// The whole block must be there before any of it is read, so a short payload starts nothing.
void need(const ByteBuffer& bytes, std::size_t size, const char* block) {
  // The size is a minimum: a longer payload passes, and nothing is consumed by the test.
  if (bytes.bytesAvailable() < size) {
    throw PacketParseError(std::string(block) + " needs " + std::to_string(size) + " bytes, " +
                           std::to_string(bytes.bytesAvailable()) + " left");
  }
}

// Returns the id itself, so a read can be wrapped in the check. The no-card value -1 passes, so
// callers that need a real card must test for it.
int checkedCard(int id, const char* field) { return ValueRange::within(id, CardCode::BACK, CardCode::MAX_ID, field); }

bool flag(int value) { return value != 0; }

void logRest(const char* what, const ByteBuffer& bytes) {
  DebugLog::debug(std::string(what) + std::to_string(bytes.bytesAvailable()));
}

template <std::size_t N>
void readLongs(ByteBuffer& bytes, std::array<int, N>& values) {
  // The array's length decides how many longs are read, so resizing such a field in a record moves
  // every field behind it.
  for (int& value : values) {
    value = readLong(bytes);
  }
}

template <std::size_t N>
void readCardLists(ByteBuffer& bytes, std::array<std::vector<int>, N>& lists) {
  for (auto& list : lists) {
    list = AnalyzeFight::readCard(bytes);
  }
}

// Writes no diagnostic line itself, which lets gameStation read a turn in the middle of a
// snapshot. The size is four longs and a meld list: 16 + 176 = 192.
TurnRecord readTurn(ByteBuffer& bytes) {
  need(bytes, AnalyzeFight::TURN_SIZE, "TurnRecord");
  TurnRecord turn;
  turn.btSeat = readLong(bytes);
  turn.iAction = readLong(bytes);
  turn.isGetCard = flag(readLong(bytes));
  turn.getCardId = checkedCard(readLong(bytes), "getCardId");
  turn.cpgDataListOb = AnalyzeFight::readCardArray(bytes);
  return turn;
}

StartInfo readStartInfo(ByteBuffer& bytes) {
  // One long, a card list and two more longs: 4 + 84 + 8 = 96.
  need(bytes, AnalyzeFight::START_INFO_SIZE, "StartInfo");
  StartInfo start;
  start.bankBtSeat = readLong(bytes);
  start.cardArr = AnalyzeFight::readCard(bytes);
  start.roomMode = readLong(bytes);
  start.allLiuZi = readLong(bytes);
  return start;
}

}  // namespace

std::vector<int> AnalyzeFight::readCard(ByteBuffer& bytes) {
  need(bytes, CARD_LIST_SIZE, "CardList");
  const int count = readLong(bytes);
  // All twenty slots are read whatever the count, which keeps the block at 4 + 80 = 84 bytes.
  std::vector<int> ids = SocketDataAnalyze::readDwordGroup(bytes, MAX_CARDS);
  // A count of 3 keeps the first three ids and drops the other seventeen slots. Cutting before the
  // loop below means that leftovers in unused slots are not range-checked.
  ids.resize(static_cast<std::size_t>(ValueRange::within(count, 0, MAX_CARDS, "CardList count")));
  for (const int id : ids) {
    checkedCard(id, "CardList card");
  }
  return ids;
}

// The block has a fixed 8 + 7 * 24 = 176 bytes. With two melds, two groups are parsed and the
// remaining 5 * 24 = 120 bytes are skipped, so the next field starts at the right place.
CpgDataList AnalyzeFight::readCardArray(ByteBuffer& bytes) {
  need(bytes, GROUP_LIST_SIZE, "GroupList");
  CpgDataList list;
  list.num = readLong(bytes);
  list.totalPoint = readLong(bytes);
  // The count is checked before it drives the loop and the skip; a value above 7 would make the
  // skipped length negative before its conversion to an unsigned size.
  const int num = ValueRange::within(list.num, 0, MAX_GROUPS, "GroupList count");
  for (int i = 0; i < num; ++i) {
    list.cpgDataListArr.push_back(readCardItem(bytes));
  }
  // The groups past num carry nothing.
  bytes.take(CARD_GROUP_SIZE * static_cast<std::size_t>(MAX_GROUPS - num));
  return list;
}

CpgData AnalyzeFight::readCardItem(ByteBuffer& bytes) {
  need(bytes, CARD_GROUP_SIZE, "CardGroup");
  CpgData group;
  group._cardType = readLong(bytes);
  group._huXi = readLong(bytes);
  // All four slots are read and checked, but negative ids are left out, so gaps close up: 5, -1,
  // 6, 7 becomes 5, 6, 7.
  for (const int id : SocketDataAnalyze::readDwordGroup(bytes, GROUP_CARDS)) {
    if (checkedCard(id, "CardGroup card") >= 0) {
      group._cardArr.push_back(id);
    }
  }
  // The type alone fixes the length. Two ids under a type that is not a pair get one -1 added, and
  // a fourth id is cut off.
  const bool pair = group._cardType == FightStaticData::TYPE_DUI || group._cardType == FightStaticData::TYPE_TURN;
  group._cardArr.resize(pair ? 2 : 3, CardCode::BACK);
  // The resize leaves at least two entries, so front is valid; a group without cards has -1 as its
  // first card.
  group._firstCard = group._cardArr.front();
  return group;
}

GameBeginRecord AnalyzeFight::gameBegin(ByteBuffer& bytes) {
  // Longs and one card list: 4 + 84 + 8 = 96.
  need(bytes, GAME_BEGIN_SIZE, "GameBeginRecord");
  GameBeginRecord begin;
  begin.bankBtSeat = readLong(bytes);
  begin.cardArr = readCard(bytes);
  begin.roomMode = readLong(bytes);
  begin.leftLiuZi = readLong(bytes);
  logRest("获取到游戏开始，剩余字节=", bytes);
  return begin;
}

TurnRecord AnalyzeFight::outTurn(ByteBuffer& bytes) {
  TurnRecord turn = readTurn(bytes);
  logRest("获取到OUT_TURN，剩余字节=", bytes);
  return turn;
}

AnimationRecord AnalyzeFight::animation(ByteBuffer& bytes) {
  // Three longs and a meld list: 12 + 176 = 188.
  need(bytes, ANIMATION_SIZE, "AnimationRecord");
  AnimationRecord record;
  record.btSeat = readLong(bytes);
  record.card = checkedCard(readLong(bytes), "card");
  record.animationType = readLong(bytes);
  record.cpgDataListOb = readCardArray(bytes);
  logRest("获取到ANIMATION_DATA，剩余字节=", bytes);
  return record;
}

GameEndRecord AnalyzeFight::shGameEnd(ByteBuffer& bytes) {
  // The nested readers check their own blocks again, but this test covers the whole record, so a
  // short one fails before its first field is read.
  need(bytes, GAME_END_SIZE, "GameEndRecord");
  GameEndRecord end;
  end.card = checkedCard(readLong(bytes), "card");
  end.huCpgData = readCardItem(bytes);
  end.huBtSeat = readLong(bytes);
  end.fee = readLong(bytes);
  readLongs(bytes, end.pointArr);
  end.diPai = readCard(bytes);
  readCardLists(bytes, end.userCardArr);
  end.cpgDataListOb = readCardArray(bytes);
  end.roomMode = readLong(bytes);
  end.yingXi = readLong(bytes);
  readLongs(bytes, end.xiArray);
  end.allLiuZi = readLong(bytes);
  end.leftLiuZi = readLong(bytes);
  logRest("获取到游戏结束，剩余字节=", bytes);
  return end;
}

StartInfo AnalyzeFight::startInfo(ByteBuffer& bytes) {
  StartInfo start = readStartInfo(bytes);
  DebugLog::debug("解析MSG_START");
  return start;
}

std::optional<TableSnapshot> AnalyzeFight::gameStation(ByteBuffer& bytes) {
  // Only a payload with no bytes left gives none; one that has some but fewer than 1440 throws
  // below.
  if (bytes.bytesAvailable() == 0) {
    return std::nullopt;
  }
  need(bytes, TABLE_SNAPSHOT_SIZE, "TableSnapshot");
  TableSnapshot snapshot;
  snapshot.isCanWatch = readLong(bytes);
  snapshot.gameState = readLong(bytes);
  readCardLists(bytes, snapshot.userHandCardArr);
  readCardLists(bytes, snapshot.userOutCardArr);
  for (auto& melds : snapshot.jinCardArr) {
    melds = readCardArray(bytes);
  }
  snapshot.leftNum = readLong(bytes);
  // This goes through the public reader, so a snapshot also writes the start line to the log; the
  // turn after it is read silently.
  snapshot.startInfo = startInfo(bytes);
  snapshot.outTurn = readTurn(bytes);
  snapshot.outCardBtSeat = readLong(bytes);
  snapshot.cardId = checkedCard(readLong(bytes), "cardId");
  snapshot.roomMode = readLong(bytes);
  snapshot.allLiuZi = readLong(bytes);
  readLongs(bytes, snapshot.limitOutArr);
  // The value is dropped, but the read must stay: without it getCardBtSeat would take these four
  // bytes and the card id would be read one field early.
  readLong(bytes);  // reserved
  snapshot.getCardBtSeat = readLong(bytes);
  snapshot.getCardId = checkedCard(readLong(bytes), "getCardId");
  logRest("获取到断线重练或者重入消息，剩余字节=", bytes);
  return snapshot;
}

TalkRecord AnalyzeFight::talk(ByteBuffer& bytes) {
  // Four longs and three fixed-width texts: 16 + 24 + 24 + 256 = 320.
  need(bytes, TALK_SIZE, "TalkRecord");
  TalkRecord record;
  record.msgType = readLong(bytes);
  record.btSeat = readLong(bytes);
  record.color = readLong(bytes);
  record.isWatcher = flag(readLong(bytes));
  record.fromName = SocketDataAnalyze::readLenChar(bytes, 24);
  record.toName = SocketDataAnalyze::readLenChar(bytes, 24);
  record.msg = SocketDataAnalyze::readLenChar(bytes, 256);
  logRest("获取到聊天信息，剩余字节=", bytes);
  return record;
}

LiuZiRecord AnalyzeFight::liuZi(ByteBuffer& bytes) {
  need(bytes, LIU_ZI_SIZE, "LiuZiRecord");
  LiuZiRecord record;
  record.tableIndex = readLong(bytes);
  record.liuZi = readLong(bytes);
  record.allLiuZi = readLong(bytes);
  logRest("获取到镏子，剩余字节=", bytes);
  return record;
}

// The list is always 44 longs, 2 in front and 6 for each of seven groups, which makes the 176
// bytes that readCardArray expects.
std::vector<SendItem> AnalyzeFight::writeCardArray(int num, int type, int huXi, const std::vector<int>& cards) {
  std::vector<SendItem> items{SendItem::longValue(num), SendItem::longValue(huXi)};
  // The clamp limits only the groups that get cards; the leading num is sent as given. A num of 2
  // puts the same cards into groups 0 and 1.
  const int withCards = std::clamp(num, 0, MAX_GROUPS);
  for (int i = 0; i < MAX_GROUPS; ++i) {
    const auto group = writeCardItem(type, huXi, i < withCards ? cards : std::vector<int>{});
    items.insert(items.end(), group.begin(), group.end());
  }
  return items;
}

std::vector<SendItem> AnalyzeFight::writeCardItem(int type, int huXi, const std::vector<int>& cards) {
  std::vector<SendItem> items{SendItem::longValue(type), SendItem::longValue(huXi)};
  for (std::size_t i = 0; i < GROUP_CARDS; ++i) {
    // Three cards 3, 4, 5 go out as 3, 4, 5, -1; cards beyond the fourth are not sent.
    items.push_back(SendItem::longValue(i < cards.size() ? cards[i] : CardCode::BACK));
  }
  return items;
}

}  // namespace app
