/*
 * Checks the shared state that the game module keeps in its singletons: how an instance is dropped
 * and made anew, who is in the hall, the debug history of the room, what a new hand resets, and
 * which purse counts as game gold. Tests reach the state through instance() and write public
 * fields directly, so what one of them leaves behind would be seen by the next; the fixture
 * disposes of the singletons after each test to prevent that. Some results depend on two objects
 * at once: the lookup of a watched player needs the own record in MineData, and a user's game gold
 * needs the room in ConstData.
 */
#include <gtest/gtest.h>

#include "app/event/SendRequest.h"
#include "app/model/PublicStaticData.h"
#include "app/model/RoomInfo.h"
#include "app/model/UserInfo.h"
#include "app/model/single/ConstData.h"
#include "app/model/single/FightData.h"
#include "app/model/single/GameSetData.h"
#include "app/model/single/HallData.h"
#include "app/model/single/MineData.h"

namespace app {
namespace {

// Desk, chair and status default to 0, so a test names just the values that its lookup depends on.
std::shared_ptr<UserInfo> player(int id, int desk = 0, int chair = 0, int status = 0, std::string nick = "p") {
  auto user = std::make_shared<UserInfo>();
  user->_chrId = id;
  user->_desk = desk;
  user->_btPlayOrd = chair;
  user->_statue = status;
  user->_nikeName = std::move(nick);
  return user;
}

class SingletonsTest : public ::testing::Test {
 protected:
  // instance() makes a new object when none is left, so this also works for a singleton that the
  // test never touched or has already disposed of.
  void TearDown() override {
    ConstData::instance()->dispose();
    MineData::instance()->dispose();
    HallData::instance()->dispose();
    FightData::instance()->dispose();
    GameSetData::instance()->dispose();
  }
};

// The test keeps first beyond its dispose and calls it again later, so dropping the singleton must
// not destroy an object that somebody still holds.
TEST_F(SingletonsTest, DisposeDropsTheInstanceButHoldersKeepTheirs) {
  auto first = HallData::instance();
  EXPECT_EQ(HallData::instance(), first);
  first->userJoin(player(1));
  first->dispose();
  EXPECT_FALSE(HallData::exists());
  auto second = HallData::instance();
  EXPECT_NE(second, first);
  EXPECT_TRUE(second->_userListArr.empty());
  // Disposing the old instance again must not drop the new one.
  first->dispose();
  EXPECT_EQ(HallData::instance(), second);
}

// The test shares ownership of the room, so it can see that dispose clears the desk list inside
// the room and does not merely let go of its own pointer. The optional stays engaged with an empty
// list.
TEST_F(SingletonsTest, ConstDataDisposeEmptiesTheSharedRoomsDesks) {
  auto room = std::make_shared<RoomInfo>();
  room->_roomType = PublicStaticData::ROOM_TYPE_VIP;
  room->addUserDesk(std::make_shared<CreateRoomData>());
  ConstData::instance()->_roomInfo = room;
  ConstData::instance()->dispose();
  ASSERT_TRUE(room->userDesks.has_value());
  EXPECT_TRUE(room->userDesks->empty());
  EXPECT_EQ(ConstData::instance()->_roomInfo, nullptr);
  // These two are read from a fresh instance, so they pin the default values.
  EXPECT_EQ(ConstData::instance()->_gameSoundCommonAdd, "gameResource/kov/sound/");
  EXPECT_EQ(ConstData::instance()->_clientVersion, "1129-2130");
}

// The id decides what a duplicate is: the second join with id 5 returns false and its nickname is
// discarded.
TEST_F(SingletonsTest, UserJoinKeepsTheOlderRecord) {
  auto hall = HallData::instance();
  EXPECT_TRUE(hall->userJoin(player(5, 0, 0, 0, "first")));
  EXPECT_FALSE(hall->userJoin(player(5, 0, 0, 0, "second")));
  ASSERT_EQ(hall->_userListArr.size(), 1u);
  EXPECT_EQ(hall->getUserInfo(5)->_nikeName, "first");
  // Player 5 sits at desk 0, so desk 3 holds exactly 6 and 7. Once 6 leaves, both the lookup by id
  // and the lookup by desk must have forgotten it.
  hall->userJoin(player(6, 3));
  hall->userJoin(player(7, 3));
  EXPECT_EQ(hall->getUAFromTableIndex(3).size(), 2u);
  hall->userLeave(6);
  EXPECT_EQ(hall->getUserInfo(6), nullptr);
  EXPECT_EQ(hall->getUAFromTableIndex(3).size(), 1u);
}

TEST_F(SingletonsTest, LookonSkipsTheOwnRecordAndWatchers) {
  auto hall = HallData::instance();
  EXPECT_EQ(hall->getLookonUserInfo(), nullptr) << "no own record";
  // This record stays at desk 0, chair 0. The seat that the lookup matches, desk 4 and chair 2, is
  // that of the hall's own record with the same id 1.
  MineData::instance()->_userInfo = player(1);
  hall->userJoin(player(1, 4, 2, PublicStaticData::USER_STATE_WATCH));
  hall->userJoin(player(2, 4, 2, PublicStaticData::USER_STATE_WATCH));
  // Player 3 is playing, but at chair 1, so sharing the desk is not enough. Player 4 below matches
  // in desk, chair and state.
  hall->userJoin(player(3, 4, 1, PublicStaticData::USER_STATE_PLAY));
  EXPECT_EQ(hall->getLookonUserInfo(), nullptr) << "only watchers at the own chair";
  hall->userJoin(player(4, 4, 2, PublicStaticData::USER_STATE_PLAY));
  ASSERT_NE(hall->getLookonUserInfo(), nullptr);
  EXPECT_EQ(hall->getLookonUserInfo()->_chrId, 4);
}

TEST_F(SingletonsTest, RoomHistoryTextAndCap) {
  auto hall = HallData::instance();
  EXPECT_EQ(hall->anlyzeDebugRoom(), "len=0.");
  hall->pushDebugArray(2, UserInfoMessage{1, player(80358, 3, 1, 0, "张三")});
  hall->pushDebugArray(3, UserActionMessage{7, 1, 3, 2});
  hall->pushDebugArray(4, RoomErrorMessage{5, "金币不足"});
  hall->pushDebugArray(5, PlayerIdMessage{8});
  hall->pushDebugArray(6, TableIndexMessage{9});
  // Of this message just the id reaches the text, as "id=10".
  hall->pushDebugArray(8, UserUpdateMessage{10, 3, true, false, false, false});
  // A sent request is labelled with its subCommand: both requests have command 2, yet they appear
  // as [send:3] and [send:1].
  SendRequest sit;
  sit.command = 2;
  sit.subCommand = 3;
  sit.sendData = std::vector<SendItem>{SendItem::longValue(80358), SendItem::longValue(1), SendItem::longValue(3),
                                       SendItem::longValue(2)};
  hall->pushDebugSendArray(sit);
  SendRequest login;
  login.command = 2;
  login.subCommand = 1;
  // The text shows the first item alone; 10001 is left out.
  login.sendData = std::vector<SendItem>{SendItem::longValue(80358), SendItem::longValue(10001)};
  hall->pushDebugSendArray(login);
  EXPECT_EQ(hall->anlyzeDebugRoom(),
            "[get:2],1,张三,id=80358,desk=3,seat=1."
            "[get:3],id=7,actionType=1,desk=3,seat=2."
            "[get:4],type=5,金币不足."
            "[get:5],id=8."
            "[get:6],tableIndex=9."
            "[get:8],id=10."
            "[send:3],id=80358,act=1,desk=3,seat=2."
            "[send:1],id=80358;"
            "len=8.");

  // The list settles at 2001 entries, not 2000. Ids 0 to 1999 fill it to 2000, id 2000 still makes
  // it grow, and id 2001 pushes out the oldest, id 0, which leaves id 1 in front.
  hall->_debugRoomArr.clear();
  for (int i = 0; i < 2000; ++i) {
    hall->pushDebugArray(5, PlayerIdMessage{i});
  }
  EXPECT_EQ(hall->_debugRoomArr.size(), 2000u);
  hall->pushDebugArray(5, PlayerIdMessage{2000});
  EXPECT_EQ(hall->_debugRoomArr.size(), 2001u);
  hall->pushDebugArray(5, PlayerIdMessage{2001});
  EXPECT_EQ(hall->_debugRoomArr.size(), 2001u);
  EXPECT_EQ(std::get<PlayerIdMessage>(hall->_debugRoomArr.front().data).userId, 1);
}

TEST_F(SingletonsTest, FightDataInitResetsTheHandOnly) {
  auto fight = FightData::instance();
  EXPECT_EQ(fight->_prevOutCard, -1);
  EXPECT_EQ(fight->_yuYin, 1);
  EXPECT_TRUE(fight->_isUserOpenCamera);
  // Each value differs from its default, so a field that init() forgot would show. The banker's id
  // is the exception that has to survive.
  fight->_prevOutCard = 5;
  fight->_isTuoGuan = true;
  fight->_gameStatus = 5;
  fight->_autoNum = 2;
  fight->_bankChrId = 77;
  fight->_fightSendListArr.emplace_back();
  fight->_fightListArr.emplace_back();
  fight->_balanceList.emplace_back();
  fight->init();
  EXPECT_EQ(fight->_prevOutCard, -1);
  EXPECT_FALSE(fight->_isTuoGuan);
  EXPECT_EQ(fight->_gameStatus, 0);
  EXPECT_EQ(fight->_autoNum, 0);
  EXPECT_TRUE(fight->_fightSendListArr.empty());
  EXPECT_TRUE(fight->_fightListArr.empty());
  EXPECT_TRUE(fight->_balanceList.empty());
  EXPECT_EQ(fight->_bankChrId, 77);
}

TEST_F(SingletonsTest, GameGoldFollowsTheRoomKind) {
  UserInfo user;
  // The fraction is cut off, not rounded: 12.9 gives 12.
  user.gold(12.9);
  user.score(40);
  EXPECT_EQ(user.curGold(), 12);
  EXPECT_EQ(user.curGameGold(), 40) << "no room: the score";
  auto room = std::make_shared<RoomInfo>();
  ConstData::instance()->_roomInfo = room;
  EXPECT_EQ(user.curGameGold(), 40);
  room->_isGoldRoom = true;
  EXPECT_EQ(user.curGameGold(), 12);
  // Far beyond the range of int, where a plain conversion would be undefined, so the result is
  // held at the largest int.
  user.gold(1e300);
  EXPECT_EQ(user.curGold(), std::numeric_limits<int>::max());
  // The index is random, so the loop checks its range and not a particular value.
  for (int i = 0; i < 20; ++i) {
    user.getRandomSoundIndex();
    EXPECT_TRUE(user._soundRanIndex == 0 || user._soundRanIndex == 1);
  }
  EXPECT_EQ(player(9, 2, 1, 0, "n")->toString(),
            "UserID = 9 nickName = n ip =  score = 0 picUrl = \ndesk = 2 btPlayOrd = 1");
}

}  // namespace
}  // namespace app
