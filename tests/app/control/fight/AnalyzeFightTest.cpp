/*
 * Feeds the readers of AnalyzeFight payloads built at fixed byte offsets and checks the records,
 * the bytes consumed and the line logged. The small blocks come first: a card list of 84 bytes, a
 * group of 24 and a group list of 176. The records are made of these blocks and single dwords, so
 * a block that consumed a wrong length would shift each field behind it. The last tests spoil
 * payloads and expect a PacketParseError instead of a record.
 */
#include "app/control/fight/AnalyzeFight.h"

#include <gtest/gtest.h>

#include "tests/support/Diagnostics.h"

#include <functional>
#include <string>
#include <vector>

#include "app/model/wire/ByteBuffer.h"
#include "app/model/wire/PacketParseError.h"
#include "app/control/socket/SocketDataAnalyze.h"

#include "tests/app/control/fight/GamePayloads.h"

namespace app {
namespace {

using testsupport::GamePayload;
using Bytes = std::vector<std::uint8_t>;

// Reading moves a buffer's position, so the tests build a new buffer whenever they read a changed
// payload.
ByteBuffer buffer(const GamePayload& payload) { return ByteBuffer(payload.bytes()); }

// Runs a reader and returns what it logged.
template <class Read>
std::string logOf(Read read) {
  // Capturing has to start before the reader runs, as the read line is written during the call.
  // Tests that care only about the record ignore the returned text.
  testsupport::captureDiagnostics();
  read();
  return testsupport::capturedDiagnostics();
}

TEST(AnalyzeFightBlocks, CardListConsumesItsWholeBlockWhateverTheCount) {
  // A card list is a count and 20 slots of four bytes, 4 + 20 * 4 = 84, and the slots are there
  // even when the count is 0. The 77 behind it is read correctly only if all of them were skipped.
  GamePayload p(84 + 4);
  p.cards(0, {}).at(84, 77);
  ByteBuffer bytes = buffer(p);
  EXPECT_TRUE(AnalyzeFight::readCard(bytes).empty());
  EXPECT_EQ(bytes.position(), 84u);
  EXPECT_EQ(SocketDataAnalyze::readDword(bytes), 77);
}

TEST(AnalyzeFightBlocks, CardListKeepsOnlyTheCountedIds) {
  // Offset 16 is slot 3, the first past the count of three, and offset 80 is slot 19, the last.
  // Both hold values that would be refused as counted cards. The counted -1 is valid: it stands
  // for no known card.
  GamePayload p(84);
  // Slots past the count are not read as cards, whatever they hold.
  p.cards(0, {19, 0, -1}).at(4 + 4 * 3, 5000).at(4 + 4 * 19, -77);
  ByteBuffer bytes = buffer(p);
  EXPECT_EQ(AnalyzeFight::readCard(bytes), (std::vector<int>{19, 0, -1}));
  // Twenty ids fill each slot, the largest count the block can hold.
  p.cards(0, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19});
  ByteBuffer full = buffer(p);
  EXPECT_EQ(AnalyzeFight::readCard(full).size(), 20u);
}

TEST(AnalyzeFightBlocks, GroupListWithNoGroupConsumes176Bytes) {
  // A group list is the number of groups, the total and seven groups of 24 bytes: 8 + 7 * 24 =
  // 176. The group at offset 8 lies past the count of 0, so its card ids of 5000 are not checked.
  GamePayload p(176 + 4);
  p.groups(0, 0, 9).group(8, 5, 3, {5000, 5000, 5000, 5000}).at(176, 42);
  ByteBuffer bytes = buffer(p);
  const CpgDataList list = AnalyzeFight::readCardArray(bytes);
  EXPECT_EQ(list.num, 0);
  EXPECT_EQ(list.totalPoint, 9);
  EXPECT_TRUE(list.cpgDataListArr.empty());
  EXPECT_EQ(bytes.position(), 176u);
}

TEST(AnalyzeFightBlocks, GroupListKeepsTheFirstNumGroups) {
  GamePayload p(176);
  // Groups start at 8, 32 and 56, 24 bytes apart; the third is past the count of 2 and must not
  // appear.
  p.groups(0, 2, 7).group(8, 3, 0, {2, 3, 4}).group(32, 5, 1, {3, 3, 3}).group(56, 4, 9, {9, 9, 9});
  ByteBuffer bytes = buffer(p);
  const CpgDataList list = AnalyzeFight::readCardArray(bytes);
  ASSERT_EQ(list.cpgDataListArr.size(), 2u);
  // The expected values stand in the order type, eaten card, first card, 胡息, cards. The eaten card
  // is not on the wire and stays 0, and the first card, here 2, is taken from the ids.
  EXPECT_EQ(list.cpgDataListArr[0], (CpgData{3, 0, 2, 0, {2, 3, 4}}));
  EXPECT_EQ(list.cpgDataListArr[1], (CpgData{5, 0, 3, 1, {3, 3, 3}}));
  EXPECT_EQ(bytes.position(), 176u);
}

// A group has four id slots on the wire, but the type decides how many are kept: two for types 1
// and 8, three for the others here. The -1 slots are dropped first, then the list is cut or filled
// up with -1. So {-1, 12, -1, 13} of type 3 becomes {12, 13, -1}, and four 11s of type 8 become
// two.
TEST(AnalyzeFightBlocks, CardGroupKeepsTheIdsItsTypeHolds) {
  struct Case {
    const char* name;
    int type;
    std::vector<int> wire;
    std::vector<int> kept;
  };
  const std::vector<Case> cases = {
      {"碰 of three", 5, {3, 3, 3, -1}, {3, 3, 3}},
      {"团圆 of four keeps three", 6, {7, 7, 7, 7}, {7, 7, 7}},
      {"pair keeps two", 1, {4, 4, -1, -1}, {4, 4}},
      {"提 keeps two", 8, {11, 11, 11, 11}, {11, 11}},
      {"gaps are dropped in wire order", 3, {-1, 12, -1, 13}, {12, 13, -1}},
      {"too few ids are filled with no card", 4, {6, -1, -1, -1}, {6, -1, -1}},
      {"an empty group", 0, {-1, -1, -1, -1}, {-1, -1, -1}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    GamePayload p(24);
    p.at(0, c.type).at(4, 2);
    for (std::size_t i = 0; i < 4; ++i) p.at(8 + 4 * i, c.wire[i]);
    ByteBuffer bytes = buffer(p);
    const CpgData group = AnalyzeFight::readCardItem(bytes);
    EXPECT_EQ(group._cardType, c.type);
    EXPECT_EQ(group._huXi, 2);
    EXPECT_EQ(group._cardArr, c.kept);
    // The first card is taken after the gaps are dropped: 12 in the case with gaps, although slot
    // 0 holds -1. It is -1 only when the group is empty.
    EXPECT_EQ(group._firstCard, c.kept.front());
    EXPECT_EQ(group._eatCard, 0);
    EXPECT_EQ(bytes.position(), 24u);
  }
}

TEST(AnalyzeFightRecords, GameBeginFromItsOffsets) {
  // Banker 2, the hand 小一 大拾 小五, mode 3, 镏子 6, and four bytes after the record.
  GamePayload p(96 + 4);
  // Banker at 0, the card list from 4 to 87, then two dwords: 96 bytes in all. The four bytes left
  // over are no error; they only show up in the logged remainder.
  p.at(0, 2).cards(4, {0, 19, 4}).at(88, 3).at(92, 6);
  ByteBuffer bytes = buffer(p);
  GameBeginRecord begin;
  EXPECT_EQ(logOf([&] { begin = AnalyzeFight::gameBegin(bytes); }), "获取到游戏开始，剩余字节=4\n");
  EXPECT_EQ(begin.bankBtSeat, 2);
  EXPECT_EQ(begin.cardArr, (std::vector<int>{0, 19, 4}));
  EXPECT_EQ(begin.roomMode, 3);
  EXPECT_EQ(begin.leftLiuZi, 6);
  EXPECT_EQ(bytes.position(), 96u);
}

TEST(AnalyzeFightRecords, GameBeginFromAHexDump) {
  // As on the wire: banker 1, an empty hand (dealt face down), mode 1, 镏子 0.
  Bytes wire = {0x01, 0, 0, 0, 0, 0, 0, 0};
  // Fills the 20 unused slots with 0xFF, each of which reads as -1, up to offset 88 where the last
  // two dwords begin.
  wire.resize(88, 0xFF);
  wire.insert(wire.end(), {0x01, 0, 0, 0, 0, 0, 0, 0});
  ByteBuffer bytes(wire);
  GameBeginRecord begin;
  logOf([&] { begin = AnalyzeFight::gameBegin(bytes); });
  EXPECT_EQ(begin.bankBtSeat, 1);
  EXPECT_TRUE(begin.cardArr.empty());
  EXPECT_EQ(begin.roomMode, 1);
  EXPECT_EQ(begin.leftLiuZi, 0);
}

TEST(AnalyzeFightRecords, TurnFromItsOffsets) {
  GamePayload p(192);
  // The action is a set of bits and is passed on whole: 1 + 2 + 64 = 67. The flag at 8 is true for
  // any value but 0, hence the 5. The group list starts at 16, so its first group is at 24.
  p.at(0, 1).at(4, 1 | 2 | 64).at(8, 5).at(12, 16).groups(16, 1, 3).group(24, 5, 3, {16, 16, 16});
  ByteBuffer bytes = buffer(p);
  TurnRecord turn;
  EXPECT_EQ(logOf([&] { turn = AnalyzeFight::outTurn(bytes); }), "获取到OUT_TURN，剩余字节=0\n");
  EXPECT_EQ(turn.btSeat, 1);
  EXPECT_EQ(turn.iAction, 67);
  EXPECT_TRUE(turn.isGetCard);
  EXPECT_EQ(turn.getCardId, 16);
  ASSERT_EQ(turn.cpgDataListOb.cpgDataListArr.size(), 1u);
  EXPECT_EQ(turn.cpgDataListOb.cpgDataListArr[0]._cardArr, (std::vector<int>{16, 16, 16}));
  p.at(8, 0);
  ByteBuffer notGot = buffer(p);
  logOf([&] { EXPECT_FALSE(AnalyzeFight::outTurn(notGot).isGetCard); });
}

TEST(AnalyzeFightRecords, AnimationFromItsOffsets) {
  // Seat 2 claims 吃 of 小三 小四 小五 with the shown 小四; its first group gives first card and 胡息.
  GamePayload p(188 + 12);
  // Three dwords precede the group list, so its first group is at 12 + 8 = 20 and the record ends
  // at 188. The other 12 bytes are only counted in the log.
  p.at(0, 2).at(4, 3).at(8, 5).groups(12, 1, 0).group(20, 3, 1, {2, 3, 4});
  ByteBuffer bytes = buffer(p);
  AnimationRecord record;
  EXPECT_EQ(logOf([&] { record = AnalyzeFight::animation(bytes); }), "获取到ANIMATION_DATA，剩余字节=12\n");
  EXPECT_EQ(record.btSeat, 2);
  EXPECT_EQ(record.card, 3);
  EXPECT_EQ(record.animationType, 5);
  ASSERT_EQ(record.cpgDataListOb.cpgDataListArr.size(), 1u);
  // The group's first card is 2, its own first id, not the shown card 3 from offset 4.
  EXPECT_EQ(record.cpgDataListOb.cpgDataListArr[0], (CpgData{3, 0, 2, 1, {2, 3, 4}}));
}

// A valid end of a hand, with only the winner's seat left open. After the single group and the
// points come four card lists 84 bytes apart, from 48 to 383, then the group list up to 559. The
// refusal cases start from this payload and change one place.
GamePayload gameEndPayload(int huBtSeat) {
  GamePayload p(668);
  p.at(0, 7).group(4, 4, 8, {7, 7, 7}).at(28, huBtSeat).at(32, 2).at(36, 12).at(40, -6).at(44, -6);
  p.cards(48, {1, 2, 3}).cards(132, {10}).cards(216, {11, 12}).cards(300, {});
  p.groups(384, 2, 21).group(392, 5, 3, {6, 6, 6}).group(416, 3, 0, {13, 14, 15});
  p.at(560, 2).at(564, 15);
  // Each of the 23 slots holds its own index, so a table read one dword too early or too late
  // shows at both ends. It runs from 568 to 659, right up to the dword at 660.
  for (int slot = 0; slot < 23; ++slot) p.at(568 + 4 * static_cast<std::size_t>(slot), slot);
  p.at(660, 40).at(664, 5);
  return p;
}

TEST(AnalyzeFightRecords, GameEndFromItsOffsets) {
  ByteBuffer bytes = buffer(gameEndPayload(1));
  GameEndRecord end;
  EXPECT_EQ(logOf([&] { end = AnalyzeFight::shGameEnd(bytes); }), "获取到游戏结束，剩余字节=0\n");
  EXPECT_EQ(end.card, 7);
  EXPECT_EQ(end.huCpgData, (CpgData{4, 0, 7, 8, {7, 7, 7}}));
  EXPECT_EQ(end.huBtSeat, 1);
  EXPECT_EQ(end.fee, 2);
  EXPECT_EQ(end.pointArr, (std::array<int, 3>{12, -6, -6}));
  EXPECT_EQ(end.diPai, (std::vector<int>{1, 2, 3}));
  EXPECT_EQ(end.userCardArr[0], (std::vector<int>{10}));
  EXPECT_EQ(end.userCardArr[1], (std::vector<int>{11, 12}));
  EXPECT_TRUE(end.userCardArr[2].empty());
  EXPECT_EQ(end.cpgDataListOb.num, 2);
  EXPECT_EQ(end.cpgDataListOb.totalPoint, 21);
  EXPECT_EQ(end.cpgDataListOb.cpgDataListArr[1]._cardArr, (std::vector<int>{13, 14, 15}));
  EXPECT_EQ(end.roomMode, 2);
  EXPECT_EQ(end.yingXi, 15);
  EXPECT_EQ(end.xiArray[0], 0);
  EXPECT_EQ(end.xiArray[22], 22);
  EXPECT_EQ(end.allLiuZi, 40);
  EXPECT_EQ(end.leftLiuZi, 5);
}

TEST(AnalyzeFightRecords, GameEndWithoutAWinnerStillCarriesTheHandsAndThePile) {
  // A negative seat names no winner. It must be carried through as it is, and the pile and hands
  // behind it must still be read.
  for (const int seat : {-1, -2}) {
    SCOPED_TRACE(seat);
    ByteBuffer bytes = buffer(gameEndPayload(seat));
    GameEndRecord end;
    logOf([&] { end = AnalyzeFight::shGameEnd(bytes); });
    EXPECT_EQ(end.huBtSeat, seat);
    EXPECT_EQ(end.diPai.size(), 3u);
    EXPECT_EQ(end.userCardArr[1].size(), 2u);
  }
}

// A valid table snapshot with the state left open. Three hands, three discard lists and three
// group lists are followed by a whole start record at 1044 (96 bytes) and a whole turn record at
// 1140 (192 bytes). The single dwords go on at 1332 and the record ends at 1440.
GamePayload snapshotPayload(int state) {
  GamePayload p(1440);
  p.at(0, 1).at(4, state);
  p.cards(8, {0, 1}).cards(92, {-1, -1, -1}).cards(176, {});
  p.cards(260, {5}).cards(344, {}).cards(428, {18, 19});
  p.groups(512, 1, 6).group(520, 4, 6, {9, 9, 9});
  p.groups(688, 0, 0).groups(864, 1, 1).group(872, 5, 1, {3, 3, 3});
  p.at(1040, 30);
  p.at(1044, 2).cards(1048, {7}).at(1132, 1).at(1136, 9);
  p.at(1140, 0).at(1144, 2).at(1148, 1).at(1152, 12).groups(1156, 0, 0);
  p.at(1332, 1).at(1336, 4).at(1340, 3).at(1344, 11);
  // Alternating 0 and 1, so that an array shifted by one dword would turn the odd entries checked
  // below into 0.
  for (int i = 0; i < 20; ++i) p.at(1348 + 4 * static_cast<std::size_t>(i), i % 2);
  p.at(1428, 12345).at(1432, 2).at(1436, 17);
  return p;
}

TEST(AnalyzeFightRecords, SnapshotFromItsOffsets) {
  ByteBuffer bytes = buffer(snapshotPayload(2));
  std::optional<TableSnapshot> read;
  EXPECT_EQ(logOf([&] { read = AnalyzeFight::gameStation(bytes); }),
            "解析MSG_START\n获取到断线重练或者重入消息，剩余字节=0\n");
  ASSERT_TRUE(read.has_value());
  const TableSnapshot& s = *read;
  EXPECT_EQ(s.isCanWatch, 1);
  EXPECT_EQ(s.gameState, 2);
  EXPECT_EQ(s.userHandCardArr[0], (std::vector<int>{0, 1}));
  // Three cards of -1 are a hand whose cards are unknown but counted, which is not the same as the
  // empty hand in the next line.
  EXPECT_EQ(s.userHandCardArr[1], (std::vector<int>{-1, -1, -1}));
  EXPECT_TRUE(s.userHandCardArr[2].empty());
  EXPECT_EQ(s.userOutCardArr[0], (std::vector<int>{5}));
  EXPECT_EQ(s.userOutCardArr[2], (std::vector<int>{18, 19}));
  // at() throws on an empty list, so a lost group fails the test instead of reading past the end.
  EXPECT_EQ(s.jinCardArr[0].cpgDataListArr.at(0), (CpgData{4, 0, 9, 6, {9, 9, 9}}));
  EXPECT_TRUE(s.jinCardArr[1].cpgDataListArr.empty());
  EXPECT_EQ(s.jinCardArr[2].cpgDataListArr.at(0)._cardArr, (std::vector<int>{3, 3, 3}));
  EXPECT_EQ(s.leftNum, 30);
  EXPECT_EQ(s.startInfo.bankBtSeat, 2);
  EXPECT_EQ(s.startInfo.cardArr, (std::vector<int>{7}));
  EXPECT_EQ(s.startInfo.roomMode, 1);
  // The last dword of the embedded start record goes to allLiuZi here, while gameBegin puts the
  // dword at the same place into leftLiuZi.
  EXPECT_EQ(s.startInfo.allLiuZi, 9);
  EXPECT_EQ(s.outTurn.iAction, 2);
  EXPECT_TRUE(s.outTurn.isGetCard);
  EXPECT_EQ(s.outTurn.getCardId, 12);
  EXPECT_EQ(s.outCardBtSeat, 1);
  EXPECT_EQ(s.cardId, 4);
  EXPECT_EQ(s.roomMode, 3);
  EXPECT_EQ(s.allLiuZi, 11);
  EXPECT_EQ(s.limitOutArr[1], 1);
  EXPECT_EQ(s.limitOutArr[19], 1);
  EXPECT_EQ(s.getCardBtSeat, 2);
  EXPECT_EQ(s.getCardId, 17);
  EXPECT_EQ(bytes.position(), 1440u);
}

TEST(AnalyzeFightRecords, EmptySnapshotMeansNoHandAndStateZeroIsARecord) {
  // No bytes at all is a valid answer and gives no snapshot, but a payload of a single byte is
  // refused, as the cases below show. State 0 must not be taken for an absent snapshot either.
  ByteBuffer empty;
  EXPECT_FALSE(AnalyzeFight::gameStation(empty).has_value());
  ByteBuffer waiting = buffer(snapshotPayload(0));
  std::optional<TableSnapshot> read;
  logOf([&] { read = AnalyzeFight::gameStation(waiting); });
  ASSERT_TRUE(read.has_value());
  EXPECT_EQ(read->gameState, 0);
}

TEST(AnalyzeFightRecords, TalkAndLiuZiFromTheirOffsets) {
  // "张三" to everybody: "abc".
  GamePayload p(320 + 2);
  // The sender's name is GBK on the wire, two bytes for each character, and comes out as UTF-8.
  // The two bytes behind the record at 320 are only counted.
  p.at(0, 0).at(4, 2).at(8, 0xFFFFFF).at(12, 3).text(16, {0xd5, 0xc5, 0xc8, 0xfd}).text(64, {'a', 'b', 'c'});
  ByteBuffer bytes = buffer(p);
  TalkRecord talk;
  EXPECT_EQ(logOf([&] { talk = AnalyzeFight::talk(bytes); }), "获取到聊天信息，剩余字节=2\n");
  EXPECT_EQ(talk.btSeat, 2);
  EXPECT_EQ(talk.color, 0xFFFFFF);
  EXPECT_TRUE(talk.isWatcher);
  EXPECT_EQ(talk.fromName, "张三");
  EXPECT_EQ(talk.toName, "");
  EXPECT_EQ(talk.msg, "abc");

  GamePayload l(12);
  // The change is signed, so -2 has to arrive as a negative number.
  l.at(0, 3).at(4, -2).at(8, 40);
  ByteBuffer liuZi = buffer(l);
  LiuZiRecord record;
  EXPECT_EQ(logOf([&] { record = AnalyzeFight::liuZi(liuZi); }), "获取到镏子，剩余字节=0\n");
  EXPECT_EQ(record.tableIndex, 3);
  EXPECT_EQ(record.liuZi, -2);
  EXPECT_EQ(record.allLiuZi, 40);
}

// Every hostile payload is refused before a record exists.
TEST(AnalyzeFightHostile, EveryRefusedPayload) {
  using Reader = std::function<void(ByteBuffer&)>;
  // The readers return different record types; these wrappers drop the result so that all of them
  // fit one table.
  const Reader begin = [](ByteBuffer& b) { AnalyzeFight::gameBegin(b); };
  const Reader turn = [](ByteBuffer& b) { AnalyzeFight::outTurn(b); };
  const Reader animation = [](ByteBuffer& b) { AnalyzeFight::animation(b); };
  const Reader end = [](ByteBuffer& b) { AnalyzeFight::shGameEnd(b); };
  const Reader snapshot = [](ByteBuffer& b) { AnalyzeFight::gameStation(b); };
  const Reader talk = [](ByteBuffer& b) { AnalyzeFight::talk(b); };
  const Reader liuZi = [](ByteBuffer& b) { AnalyzeFight::liuZi(b); };
  struct Case {
    const char* name;
    Reader read;
    Bytes payload;
  };
  const auto valid = [](std::size_t size) { return GamePayload(size); };
  // The rows sit just outside the limits: a card count must be 0 to 20, a card id -1 to 19, a
  // group count 0 to 7. The huge counts matter because 0x7FFFFFFF times four bytes no longer fits
  // in 32 bits, and 0x80000000 turns negative in the cast. Sizes one byte short show that a record
  // is not accepted with its last field cut.
  const std::vector<Case> cases = {
      {"4/100 one byte short", begin, valid(95).bytes()},
      {"4/100 hand count 21", begin, valid(96).at(4, 21).bytes()},
      {"4/100 hand count -1", begin, valid(96).at(4, -1).bytes()},
      {"4/100 huge hand count", begin, valid(96).at(4, 0x7FFFFFFF).bytes()},
      {"4/100 card id 20", begin, valid(96).cards(4, {3, 20}).bytes()},
      {"4/100 card id -2", begin, valid(96).cards(4, {-2}).bytes()},
      {"4/80 empty", turn, {}},
      {"4/80 one byte short", turn, valid(191).bytes()},
      {"4/80 card id 20", turn, valid(192).at(12, 20).bytes()},
      {"4/80 meld count 8", turn, valid(192).at(16, 8).bytes()},
      {"4/80 meld count -1", turn, valid(192).at(16, -1).bytes()},
      {"4/80 huge meld count", turn, valid(192).at(16, static_cast<std::int32_t>(0x80000000)).bytes()},
      {"4/115 one byte short", animation, valid(187).bytes()},
      {"4/115 card id 100", animation, valid(188).at(4, 100).bytes()},
      {"4/115 card id -5", animation, valid(188).at(4, -5).bytes()},
      {"4/115 meld card id 20", animation, valid(188).groups(12, 1, 0).group(20, 3, 0, {18, 19, 20}).bytes()},
      {"4/115 second meld card -3", animation,
       valid(188).groups(12, 2, 0).group(20, 5, 1, {1, 1, 1}).group(44, 5, 1, {-3}).bytes()},
      {"4/104 one byte short", end, gameEndPayload(0).resize(667).bytes()},
      {"4/104 card id 21", end, gameEndPayload(0).at(0, 21).bytes()},
      {"4/104 winning card 99", end, gameEndPayload(0).group(4, 4, 0, {99}).bytes()},
      {"4/104 pile count 81", end, gameEndPayload(0).at(48, 81).bytes()},
      {"4/104 third hand count 22", end, gameEndPayload(0).at(300, 22).bytes()},
      {"4/104 hand card id 20", end, gameEndPayload(0).cards(216, {20}).bytes()},
      {"4/104 meld count 9", end, gameEndPayload(0).at(384, 9).bytes()},
      {"3/1 one byte", snapshot, Bytes{0}},
      {"3/1 one byte short", snapshot, snapshotPayload(1).resize(1439).bytes()},
      {"3/1 hand count 21", snapshot, snapshotPayload(1).at(176, 21).bytes()},
      {"3/1 discard id 20", snapshot, snapshotPayload(1).cards(344, {20}).bytes()},
      {"3/1 third meld count 8", snapshot, snapshotPayload(1).at(864, 8).bytes()},
      {"3/1 meld card 20", snapshot, snapshotPayload(1).group(520, 4, 6, {20, 20, 20}).bytes()},
      {"3/1 start hand count -1", snapshot, snapshotPayload(1).at(1048, -1).bytes()},
      {"3/1 turn card 20", snapshot, snapshotPayload(1).at(1152, 20).bytes()},
      {"3/1 turn meld count 8", snapshot, snapshotPayload(1).at(1156, 8).bytes()},
      {"3/1 card id -2", snapshot, snapshotPayload(1).at(1336, -2).bytes()},
      {"3/1 shown card 20", snapshot, snapshotPayload(1).at(1436, 20).bytes()},
      {"3/2 one byte short", talk, valid(319).bytes()},
      {"镏子 one byte short", liuZi, valid(11).bytes()},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ByteBuffer bytes(c.payload);
    // Only this exception type passes; an out-of-range or allocation error from the library would
    // fail the case, so the bad value has to be caught by the reader's own checks.
    EXPECT_THROW(c.read(bytes), PacketParseError);
  }
}

TEST(AnalyzeFightHostile, ARefusalWritesNoReadLine) {
  // The count of 21 is refused partway through the record. The read line is written only after a
  // complete read, so the log stays empty.
  ByteBuffer bytes(GamePayload(96).at(4, 21).bytes());
  EXPECT_EQ(logOf([&] { EXPECT_THROW(AnalyzeFight::gameBegin(bytes), PacketParseError); }), "");
}

}  // namespace
}  // namespace app
