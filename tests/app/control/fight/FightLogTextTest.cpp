// The hand's messages as the problem reports write them.
#include "app/control/fight/FightLogText.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/event/FightRequests.h"
#include "app/model/game/FightRecords.h"
#include "app/model/single/FightData.h"

namespace app {
namespace {

// Holds the user name that text() passes, so the two must change together. The heading stands
// between received and sent messages and is printed even when both lists are empty.
constexpr const char* TAIL = "===============================下面打印用户张三发送的消息：";

// Sets just the type and first card, the two values the log prints for a meld.
CpgData meld(int type, int first) {
  CpgData m;
  m._cardType = type;
  m._firstCard = first;
  return m;
}

TurnRecord turn(int seat, int action, bool isGetCard, int card) {
  TurnRecord t;
  t.btSeat = seat;
  t.iAction = action;
  t.isGetCard = isGetCard;
  t.getCardId = card;
  return t;
}

AnimationRecord move(int seat, int card, int type, std::vector<CpgData> melds = {}) {
  AnimationRecord a;
  a.btSeat = seat;
  a.card = card;
  a.animationType = type;
  // The count must be read before the next line moves the vector away; taken afterwards it could
  // be 0.
  a.cpgDataListOb.num = static_cast<int>(melds.size());
  a.cpgDataListOb.cpgDataListArr = std::move(melds);
  return a;
}

struct ReceivedCase {
  const char* name;
  FightLogEntry entry;
  std::string text;
};

// The fight data comes from instance(), so TearDown disposes it to keep one test's message lists
// from reaching the next.
class FightLogTextTest : public ::testing::Test {
 protected:
  std::shared_ptr<FightData> fight = FightData::instance();
  void TearDown() override { fight->dispose(); }
  std::string text() const { return fightLogText(*fight, "张三"); }
};

TEST_F(FightLogTextTest, EachReceivedMessageBetweenBars) {
  GameBeginRecord begin;
  begin.bankBtSeat = 1;
  begin.cardArr = {1, 2, 3};
  begin.roomMode = 2;
  GameEndRecord end;
  end.huBtSeat = 2;
  // Seat 1 holds no cards on purpose: its label must still appear, with nothing after the equals
  // sign.
  end.userCardArr = {std::vector<int>{4, 5}, std::vector<int>{}, std::vector<int>{19}};
  end.diPai = {8, 13};
  // A start record must read the same whether the entry holds it by value or through a shared
  // pointer. When the record's type does not fit the command, as with a string under 80, the text
  // after the dashes stays empty. An animation type without a name, such as 9, loses its bracketed
  // label but keeps its melds.
  const std::vector<ReceivedCase> cases = {
      {"start", {100, begin}, "|||command=100---游戏开始：bankBtSeat=1,cardArr=1,2,3,roomMode=2|||"},
      {"start, shared",
       {100, std::make_shared<GameBeginRecord>(begin)},
       "|||command=100---游戏开始：bankBtSeat=1,cardArr=1,2,3,roomMode=2|||"},
      {"turn",
       {80, turn(0, 0, true, 7)},
       "|||command=80---等待玩家出牌：btSeat=0,iAction=0,isGetCard=true,getCardId=7|||"},
      {"prompt",
       {111, turn(2, 5, false, -1)},
       "|||command=111---等待玩家吃碰胡操作：btSeat=2,iAction=5,isGetCard=false,getCardId=-1|||"},
      {"play without melds",
       {115, move(0, 5, 3)},
       "|||command=115---玩家摸牌、弃牌、吃碰偎牌：btSeat=0,card=5,animationType=3;【从手中弃牌】牌组长度=0（|||"},
      {"claim with two melds",
       {115, move(1, 6, 5, {meld(3, 6), meld(5, 6)})},
       "|||command=115---玩家摸牌、弃牌、吃碰偎牌：btSeat=1,card=6,animationType=5;【吃牌】牌组长度=2（cardType=3,"
       "firstCard=6；"
       "cardType=5,firstCard=6）|||"},
      {"unnamed animation",
       {115, move(1, 6, 9, {meld(4, 2)})},
       "|||command=115---玩家摸牌、弃牌、吃碰偎牌：btSeat=1,card=6,animationType=9;牌组长度=1（cardType=4,firstCard="
       "2）|||"},
      {"hand end",
       {104, std::make_shared<GameEndRecord>(end)},
       "|||command=104---0:用户剩余牌=4,5；1:用户剩余牌=；2:用户剩余牌=19；huBtSeat=2底牌：8,13。|||"},
      {"other sub command", {116, 3}, "|||command=116---|||"},
      {"record of another type", {80, std::string("x")}, "|||command=80---|||"},
  };
  for (const auto& c : cases) {
    // Replaces the whole list, so each case is printed alone; no requests have been sent, so the
    // heading ends the text.
    fight->_fightListArr = {c.entry};
    EXPECT_EQ(text(), c.text + TAIL) << c.name;
  }
}

TEST_F(FightLogTextTest, SentRequestsShowUpToFourItemsEndedBySemicolonAfterTheLast) {
  fight->_fightSendListArr = {outCardRequest(0, 7)};
  EXPECT_EQ(text(), std::string(TAIL) + "command=4,subCommand=110,firstSend=0,secondSend=7；");

  // The fifth item must not show up in the text, and the boolean in second place must be printed
  // as true, not as 1.
  SendRequest five;
  five.command = 4;
  five.subCommand = 111;
  five.sendData = std::vector<SendItem>{SendItem::longValue(1), SendItem::boolean(true), SendItem::longValue(3),
                                        SendItem::longValue(4), SendItem::longValue(5)};
  SendRequest none;
  none.command = 4;
  none.subCommand = 119;
  // The order matters: the first request ends in a full stop and the last one in a semicolon. The
  // second has no sendData, so its text stops after the sub command.
  fight->_fightSendListArr = {five, none};
  EXPECT_EQ(text(), std::string(TAIL) +
                        "command=4,subCommand=111,firstSend=1,secondSend=true,threeSend=3,fourSend=4。"
                        "command=4,subCommand=119；");
}

TEST_F(FightLogTextTest, AnEmptyHandIsOnlyTheHeadingOfTheSentMessages) { EXPECT_EQ(text(), TAIL); }

}  // namespace
}  // namespace app
