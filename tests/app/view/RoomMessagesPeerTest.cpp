// Every room message from the test peer's game server to a module hosted by a fake lobby: the room's player
// list and history, the hall's tables, the alerts and the leave after room errors of types 1, 2 and 5.
#include <gtest/gtest.h>

#include "tests/support/PumpUntil.h"

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <thread>

#include "app/GameKov.h"
#include "app/model/CreateRoomData.h"
#include "app/model/RoomInfo.h"
#include "app/model/UserInfo.h"
#include "app/model/single/ConstData.h"
#include "app/model/single/HallData.h"
#include "app/model/single/MineData.h"
#include "app/view/View.h"
#include "app/view/fight/FightOperateBtnList.h"
#include "app/view/fight/FightView.h"
#include "app/view/hall/HallView.h"
#include "app/view/hall/TableListView.h"
#include "app/view/hall/TableStatus.h"
#include "app/view/windows/AlertView.h"
#include "app/view/windows/WindowsCommonListView.h"
#include "platform/core/Loop.h"
#include "platform/core/ManualClock.h"
#include "platform/core/Scope.h"
#include "platform/net/NetService.h"
#include "tests/support/peer/LocalPeer.h"
#include "tests/app/FakeHost.h"
#include "tests/app/view/HostedModuleFixture.h"
#include "tests/app/view/WindowFixture.h"

namespace app {
namespace {

using namespace std::chrono_literals;
using nlohmann::json;
using peer::Link;

// The host user gets this id in enter(), so a record or an action with it concerns the module's
// own player.
constexpr int OWN = 4242;
// The id of a player who never is in the room: its leave, recorded in the history, marks the end of a batch.
constexpr int MARKER = 999999;

// Leaves out _picUrl, which gives the 144-byte record; a test that wants the longer one adds the
// key itself. The defaults of 500 gold and 80 score are the starting values for the sums checked
// below.
json player(int id, const std::string& nick, int desk, int chair, int status, int gold = 500, int score = 80) {
  return json{{"_socketIndex", 1}, {"_chrId", id},   {"_nikeName", nick}, {"_ip", "10.0.0.2"},
              {"_port", 1},        {"score", score}, {"gold", gold},      {"_exp", 3},
              {"sex", 1},          {"_member", 0},   {"_logoId", 2},      {"_picType", 0},
              {"_capTure", 0},     {"_level", 1},    {"_desk", desk},     {"_btPlayOrd", chair},
              {"_statue", status}, {"_isNetCut", 0}, {"_isCanWatch", 1},  {"_winCount", 4},
              {"_lostCount", 3},   {"_dogFall", 2},  {"_escCount", 1},    {"_propArr", {0, 0, 0, 0, 0}},
              {"_logonTime", 99}};
}

// The room must be 7, the id set in enter(), for a desk to belong to the module's room.
json desk(int room, int creator, int table, const std::string& name, int vip = 0) {
  return json{{"iRoomID", room},  {"iUserID", creator}, {"iTableID", table}, {"szTableName", name},
              {"szPassword", ""}, {"iMinPos", 10},      {"iBaseScore", 5},   {"iSitLimit", 0},
              {"bVipSort", vip},  {"lCreateTime", 1},   {"lEndTime", 2}};
}

// A module hosted by a fake lobby, connected to the test peer's game server, on a manual clock; the socket's
// data is waited for in the loop's own wait.
class RoomMessagesPeerTest : public testsupport::HostedModuleFixture {
 protected:
  // The room must be filled in before hostInRoom(), since the module connects to the address and
  // port given there. The wait ends once the list is shown and the peer has got one 2/1 packet, so
  // a test can send room messages right away. Room type 0 shows numbered tables one higher than on
  // the wire, type 1 seats players automatically, and type 2 uses the wire number as the table's
  // own.
  void enter(int roomType, bool goldRoom = true) {
    room->_roomId = 7;
    room->_roomType = roomType;
    room->_isGoldRoom = goldRoom;
    room->_deskCount = 20;
    room->_baseRate = 2;
    room->_serverIp = "127.0.0.1";
    room->_serverPort = peer.ports().game;
    HostUserInfo user;
    user._chrId = OWN;
    user._nikeName = "我";
    user._gold = 500;
    hostInRoom(user, false);
    ASSERT_TRUE(until([this] { return module.lock() && view().isListShown() && sentCount(2, 1) == 1; }));
  }

  TableListView& tables() { return *view().hallView()->tableView(); }
  std::shared_ptr<UserInfo> listed(int id) { return HallData::instance()->getUserInfo(id); }
  std::size_t historySize() { return HallData::instance()->_debugRoomArr.size(); }
  // Cuts out the last entry of the history text, without its closing semicolon. From
  // "[get:3],id=7;[get:5],id=999999;" it returns "[get:5],id=999999". The search runs backwards
  // from the last semicolon to the nearest "[", so an entry whose own text holds a "[" would be
  // cut short.
  std::string lastHistory() {
    const std::string text = HallData::instance()->anlyzeDebugRoom();
    const auto end = text.rfind(';');
    const auto start = text.rfind("[", end);
    return text.substr(start, end - start);
  }

  void send(int main, int sub, std::uint32_t remain, const json& fields) {
    peer.send(Link::Game, main, sub, remain, fields);
  }
  // Sends a message, then one that is always recorded, and waits until that one is handled.
  void sendAndSettle(int main, int sub, std::uint32_t remain, const json& fields) {
    // Must be read before sending: the wait below looks for a marker beyond this count, and
    // markers of earlier calls stay in the history.
    const auto before = markers();
    send(main, sub, remain, fields);
    send(2, 5, 0, {{"userId", MARKER}});
    // Messages are handled in the order sent, so a new marker proves that the message before it is
    // done. A module that has left records nothing more, so its end also stops the wait.
    ASSERT_TRUE(until([&] { return !module.lock() || markers() > before; }));
  }
  // How many marker leaves the history holds.
  static std::size_t markers() {
    std::size_t n = 0;
    for (const auto& entry : HallData::instance()->_debugRoomArr) {
      // Entries hold different message types, and get_if gives null for the others. Real leaves
      // have the same type as the marker, so the id is compared too.
      const auto* left = std::get_if<PlayerIdMessage>(&entry.data);
      n += left != nullptr && left->userId == MARKER;
    }
    return n;
  }
  // The tests pass remain 1 with the own player's record and leave it 0 for other players.
  void join(int id, const std::string& nick, int desk, int chair, int status, std::uint32_t remain = 0) {
    sendAndSettle(2, 2, remain, player(id, nick, desk, chair, status));
  }
  // The same 2/3 code travels both ways: here it is the server's news of a seat action, while
  // sentCount(2, 3) counts the module's own requests.
  void act(int id, int action, int desk, int chair) {
    sendAndSettle(2, 3, 0, {{"userId", id}, {"actionType", action}, {"desk", desk}, {"_btPlayOrd", chair}});
  }
  // Counts over the whole connection, so packets sent while entering are included. What the module
  // has just sent may not have reached the peer yet; wait with until() before expecting a count
  // above zero.
  int sentCount(int main, int sub) {
    int n = 0;
    for (const auto& p : peer.packets(Link::Game)) {
      n += p.packet.main == static_cast<std::uint32_t>(main) && p.packet.sub == static_cast<std::uint32_t>(sub);
    }
    return n;
  }
  // Returns the first match, so with several packets of one code the later ones are not seen.
  std::optional<peer::RecordedPacket> packet(int main, int sub) {
    for (const auto& p : peer.packets(Link::Game)) {
      if (p.packet.main == static_cast<std::uint32_t>(main) && p.packet.sub == static_cast<std::uint32_t>(sub)) {
        return p;
      }
    }
    return std::nullopt;
  }
  // Windows of other kinds fail the cast and are passed over, so a test can compare the whole list
  // with the alerts it expects.
  std::vector<std::string> alerts() {
    std::vector<std::string> texts;
    for (const auto& name : view().windows()->windowNames()) {
      if (const auto alert = std::dynamic_pointer_cast<AlertView>(view().windows()->GetWindow(name))) {
        texts.push_back(alert->alertText());
      }
    }
    return texts;
  }
};

TEST_F(RoomMessagesPeerTest, PlayerRecordsOfBothLengthsJoinTheRoomAndTheOwnRecordFillsTheHall) {
  enter(0);
  join(7, "乙", 3, 1, 2);
  // The own record comes second on purpose of the check below: player 7 is already in the room and
  // must get a chair in the hall when the own record arrives.
  join(OWN, "我", 3, 0, 1, 1);
  ASSERT_NE(listed(OWN), nullptr);
  EXPECT_EQ(listed(OWN)->_picUrl, "") << "a 144-byte record has no picture path";
  const auto table = tables().getTableStatusByID(3);
  ASSERT_NE(table, nullptr);
  // The lookup takes the wire number 3, while the table's own iTableID is one higher.
  EXPECT_EQ(table->vipDeskData->iTableID, 4) << "numbered tables: wire table 3 is table 4";
  EXPECT_EQ(table->getChairUserInfo(1), listed(7)) << "the hall seats the room's players on the own record";
  EXPECT_EQ(table->getChairUserInfo(0), listed(OWN));
  EXPECT_EQ(view().hallView()->mineUserInfo(), listed(OWN));

  json withPicture = player(8, "丙", 0, 0, 0);
  withPicture["_picUrl"] = "head/8.png";
  sendAndSettle(2, 2, 0, withPicture);
  EXPECT_EQ(listed(8)->_picUrl, "head/8.png");
  EXPECT_EQ(listed(8)->curGold(), 500);
  EXPECT_FALSE(listed(8)->_isFamale);

  // The first record of an id stays.
  join(8, "丁", 5, 2, 1);
  // The second record with id 8 carried another name, desk and chair; the name shows that it did
  // not replace the first.
  EXPECT_EQ(listed(8)->_nikeName, "丙");
  EXPECT_EQ(sentCount(2, 3), 0) << "no automatic seat request outside automatic-matching rooms";
  const std::string text = HallData::instance()->anlyzeDebugRoom();
  EXPECT_NE(text.find("[get:2],1,我,id=4242,desk=3,seat=0"), std::string::npos) << text;
}

TEST_F(RoomMessagesPeerTest, TheOwnRecordInAnAutomaticRoomAsksForASeat) {
  enter(1);
  EXPECT_TRUE(tables().joiningShown());
  join(OWN, "我", -1, -1, 0, 1);
  // join() has only waited for the module to handle the record; the request still has to travel to
  // the peer.
  ASSERT_TRUE(until([this] { return sentCount(2, 3) > 0; }));
  const auto request = packet(2, 3);
  ASSERT_TRUE(request.has_value());
  const json fields = testsupport::LocalPeer::fields(*request);
  EXPECT_EQ(fields["userId"], OWN);
  EXPECT_EQ(fields["actionType"], 8);
  // The record came with desk and chair -1, yet the request carries 0 for both: action 8 leaves
  // the choice of seat to the server.
  EXPECT_EQ(fields["desk"], 0);
  EXPECT_EQ(fields["_btPlayOrd"], 0);
  EXPECT_EQ(sentCount(2, 3), 1);
}

TEST_F(RoomMessagesPeerTest, EverySeatActionChangesTheRoomRecordAndTheHall) {
  enter(2);
  join(OWN, "我", -1, -1, 0, 1);
  join(7, "乙", -1, -1, 0);
  struct Step {
    int action;
    int desk;
    int chair;
    int status;
  };
  // Room type 2: wire table N is table N; table 4 exists among the 20 numbered ones.
  const Step steps[] = {{0, 4, 1, 0}, {1, 4, 1, 1}, {4, 4, 1, 2}, {5, 4, 1, 4},
                        {6, 4, 1, 5}, {3, 4, 1, 3}, {8, 0, 0, 3}};
  // The steps build on each other. Action 8 has no status of its own, so the 3 left by action 3
  // must still be there, while desk and chair go to 0.
  for (const Step& s : steps) {
    act(7, s.action, s.desk, s.chair);
    EXPECT_EQ(listed(7)->_statue, s.status) << "action " << s.action;
    EXPECT_EQ(listed(7)->_desk, s.desk) << "action " << s.action;
    EXPECT_EQ(listed(7)->_btPlayOrd, s.chair) << "action " << s.action;
    EXPECT_EQ(lastHistory(), "[get:5],id=999999");
  }
  // The last step moved only the room record to desk 0, chair 0; the hall still shows the player
  // at table 4, chair 1, where action 1 put it.
  EXPECT_EQ(tables().getTableStatusByID(4)->getChairUserInfo(1), listed(7)) << "sat down, then only stored";

  // A watcher's stand-up frees no chair; a seated player's frees the previous one.
  act(7, 2, 0, 0);
  // The player had status 3, a watcher, so the status falls to 0 but the hall's chair stays taken.
  EXPECT_EQ(listed(7)->_statue, 0);
  EXPECT_EQ(tables().getTableStatusByID(4)->getChairUserInfo(1), listed(7));
  // Sitting down again gives status 1, so the next stand-up counts as a seated player's. It names
  // desk -1 and chair -1, so the chair to free must come from the stored record.
  act(7, 1, 4, 1);
  act(7, 2, -1, -1);
  EXPECT_EQ(tables().getTableStatusByID(4)->getChairUserInfo(1), nullptr);

  // Ready at a playing table leaves the hall's chair as it is; a player not in the room changes nothing.
  act(OWN, 1, 6, 2);
  // A hand start carries no fields; the table number, here 6, travels in remain.
  sendAndSettle(2, 6, 6, json::object());
  act(OWN, 4, 6, 2);
  EXPECT_EQ(listed(OWN)->_statue, 2);
  act(555, 1, 6, 0);
  EXPECT_EQ(listed(555), nullptr);
  EXPECT_EQ(tables().getTableStatusByID(6)->getChairUserInfo(0), nullptr);

  // The creator removes the own player: the chair is freed, the status becomes 0, an alert tells.
  act(OWN, 7, 6, 2);
  // The hand start and the ready action came before this, so the removal works from status 2 at a
  // playing table.
  EXPECT_EQ(listed(OWN)->_statue, 0);
  EXPECT_EQ(tables().getTableStatusByID(6)->getChairUserInfo(2), nullptr);
  EXPECT_EQ(alerts(), std::vector<std::string>{"您已被创建者请出桌子!"});
  const std::string text = HallData::instance()->anlyzeDebugRoom();
  EXPECT_NE(text.find("[get:3],id=7,actionType=4,desk=4,seat=1"), std::string::npos) << text;
}

TEST_F(RoomMessagesPeerTest, AStandUpInAnAutomaticRoomLeavesTheRoom) {
  enter(1);
  join(OWN, "我", 0, 0, 1, 1);
  join(7, "乙", 9, 2, 1);
  // Player 7 stands up at desk 9 while the own player sits at desk 0: in an automatic room another
  // table's stand-up is enough to leave. No marker follows, because the module's end is itself
  // what the test waits for.
  send(2, 3, 0, {{"userId", 7}, {"actionType", 2}, {"desk", 9}, {"_btPlayOrd", 2}});
  ASSERT_TRUE(until([this] { return module.expired(); }));
  EXPECT_EQ(host->calls.back(), "quitChild()");
}

// Takes the error type as parameter and keeps the whole peer fixture, so each type runs with a
// freshly entered room.
class RoomErrorTest : public RoomMessagesPeerTest, public ::testing::WithParamInterface<int> {};

TEST_P(RoomErrorTest, ARoomErrorShowsTheServersTextAndTypesOneTwoAndFiveLeaveASecondLater) {
  const int type = GetParam();
  const bool leaves = type == 1 || type == 2 || type == 5;
  enter(0);
  sendAndSettle(2, 4, 0, {{"typer", type}, {"text", "房间已满<b>"}});
  // The markup in the text must reach the host's alert unchanged, as it must the history.
  EXPECT_EQ(host->calls.back(), "showAlert(房间已满<b>)");
  EXPECT_EQ(HallData::instance()->anlyzeDebugRoom().find("[get:4],type=" + std::to_string(type) + ",房间已满<b>") !=
                std::string::npos,
            true);
  if (leaves) {
    // A second such error within the second leaves no second time.
    sendAndSettle(2, 4, 0, {{"typer", type}, {"text", "again"}});
  }
  // One millisecond short of the delay: nothing may be sent and the module must still be there.
  // The single millisecond further down then tips it over.
  loop.advance(999);
  loop.settle();
  EXPECT_EQ(sentCount(2, 5), 0);
  EXPECT_FALSE(module.expired());
  loop.advance(1);
  if (leaves) {
    // The leave sends 2/5 to the server before the module goes, so the packet's arrival at the
    // peer is awaited first.
    ASSERT_TRUE(until([this] { return sentCount(2, 5) == 1; }));
    EXPECT_TRUE(module.expired()) << "the host unloaded the module";
    EXPECT_EQ(host->calls.back(), "quitChild()");
  } else {
    loop.advance(2000);
    // The condition never holds, so this simply keeps the loop running for 100 ms of real time. A
    // leave packet sent by mistake would get through to the peer in that time and be counted.
    until([] { return false; }, 100ms);
    EXPECT_EQ(sentCount(2, 5), 0);
    EXPECT_FALSE(module.expired());
  }
}

// Types 1, 2 and 5 take the leaving branch; 0, 3 and 4 check that the module stays.
INSTANTIATE_TEST_SUITE_P(EveryType, RoomErrorTest, ::testing::Values(0, 1, 2, 3, 4, 5));

TEST_F(RoomMessagesPeerTest, DisposeCancelsTheLeaveAfterARoomError) {
  enter(0);
  sendAndSettle(2, 4, 0, {{"typer", 5}, {"text", "金币不足"}});
  // Holding the module keeps the object alive after dispose(), so it is the dispose that has to
  // cancel the pending leave, not the destructor.
  const auto held = module.lock();
  held->dispose();
  loop.advance(2000);
  until([] { return false; }, 100ms);
  EXPECT_EQ(sentCount(2, 5), 0);
}

TEST_F(RoomMessagesPeerTest, HandStartAndEndMarkTheTablesPlayers) {
  enter(0);
  join(OWN, "我", 2, 0, 2, 1);
  join(7, "乙", 2, 1, 1);
  join(8, "丙", 2, 2, 3);
  join(9, "丁", 5, 0, 1);
  // Table 2 is named in remain. Its ready player (2) and seated player (1) both go to 5, while the
  // watcher (3) keeps its status.
  sendAndSettle(2, 6, 2, json::object());
  EXPECT_EQ(listed(OWN)->_statue, 5);
  EXPECT_EQ(listed(7)->_statue, 5);
  EXPECT_EQ(listed(8)->_statue, 3) << "a watcher does not play";
  EXPECT_EQ(listed(9)->_statue, 1) << "another table";
  EXPECT_TRUE(tables().isTablePlay(2));
  EXPECT_NE(HallData::instance()->anlyzeDebugRoom().find("[get:6],tableIndex=2"), std::string::npos);
  sendAndSettle(2, 7, 2, json::object());
  // The end of the hand sets 1, not the status from before it: the own player was ready (2) when
  // the hand began.
  EXPECT_EQ(listed(OWN)->_statue, 1);
  EXPECT_EQ(listed(8)->_statue, 3);
  EXPECT_FALSE(tables().isTablePlay(2));
}

TEST_F(RoomMessagesPeerTest, ScoreUpdatesAddGoldInAGoldRoom) {
  enter(0, true);
  join(OWN, "我", 2, 0, 5, 1);
  join(7, "乙", 2, 1, 5);
  // Entering the room has already left calls in the host's list; without this the exact comparison
  // below would fail.
  host->calls.clear();
  sendAndSettle(2, 8, 0,
                {{"userId", OWN}, {"addPoint", -40}, {"isWin", 0}, {"isLost", 1}, {"isDraw", 1}, {"isFlee", 0}});
  // In a gold room the points go to the gold, 500 - 40 = 460, and the score stays at 80.
  EXPECT_EQ(listed(OWN)->curGold(), 460);
  EXPECT_EQ(listed(OWN)->curScore(), 80);
  EXPECT_EQ(listed(OWN)->_lostCount, 4) << "only the first true count grows";
  EXPECT_EQ(listed(OWN)->_dogFall, 2);
  // The host user's own data is a separate record from the room's and has to follow the same
  // change.
  EXPECT_EQ(MineData::instance()->_userInfo->curGold(), 460);
  EXPECT_EQ(host->calls, std::vector<std::string>{"updateUser(460)"});
  sendAndSettle(2, 8, 0, {{"userId", 7}, {"addPoint", 40}, {"isWin", 1}, {"isLost", 0}, {"isDraw", 0}, {"isFlee", 0}});
  EXPECT_EQ(listed(7)->curGold(), 540);
  EXPECT_EQ(listed(7)->_winCount, 5);
  EXPECT_EQ(host->calls.size(), 1u) << "another player's update is not the host's";
  sendAndSettle(2, 8, 0, {{"userId", 31}, {"addPoint", 40}, {"isWin", 1}, {"isLost", 0}, {"isDraw", 0}, {"isFlee", 0}});
  // Id 31 is not in the room, so no player changes, but the message is still written to the
  // history.
  EXPECT_NE(HallData::instance()->anlyzeDebugRoom().find("[get:8],id=31"), std::string::npos);
}

TEST_F(RoomMessagesPeerTest, ScoreUpdatesAddScoreInAScoreRoom) {
  enter(0, false);
  join(OWN, "我", 2, 0, 5, 1);
  sendAndSettle(2, 8, 0,
                {{"userId", OWN}, {"addPoint", 15}, {"isWin", 0}, {"isLost", 0}, {"isDraw", 0}, {"isFlee", 1}});
  // In a score room the points go to the score, 80 + 15 = 95, and the gold stays at 500.
  EXPECT_EQ(listed(OWN)->curScore(), 95);
  EXPECT_EQ(listed(OWN)->curGold(), 500);
  EXPECT_EQ(listed(OWN)->_escCount, 2);
  EXPECT_EQ(MineData::instance()->_userInfo->curScore(), 95);
}

TEST_F(RoomMessagesPeerTest, CreatedChangedAndRemovedDesksFollowTheRoomRecordAndTheHall) {
  enter(2);
  EXPECT_EQ(tables().tables().size(), 20u) << "no desk created yet: the numbered tables";
  const auto before = historySize();
  sendAndSettle(2, 12, 0, desk(7, 11, 30, "一桌"));
  sendAndSettle(2, 12, 0, desk(7, 12, 31, "二桌", 1));
  // Each sendAndSettle() adds one marker, so two calls make exactly two entries if a 2/12 itself
  // adds none.
  EXPECT_EQ(historySize(), before + 2) << "only the markers are recorded";
  ASSERT_EQ(tables().tables().size(), 2u);
  // Desk 31 was created second but is a VIP desk, so it moves ahead of desk 30.
  EXPECT_EQ(tables().tables()[0]->vipDeskData->szTableName, "二桌") << "VIP desks first";
  sendAndSettle(2, 13, 0, desk(7, 11, 30, "改名"));
  EXPECT_EQ(room->findUserDesk(30)->szTableName, "改名");
  EXPECT_EQ(tables().getTableStatusByID(30)->vipDeskData->szTableName, "改名");
  sendAndSettle(2, 13, 0, desk(7, 11, 99, "无此桌"));
  // A change for an unknown desk must not create it.
  EXPECT_EQ(room->findUserDesk(99), nullptr);
  sendAndSettle(2, 14, 0, {{"roomId", 8}, {"tableId", 30}});
  EXPECT_NE(room->findUserDesk(30), nullptr) << "another room's desk";
  sendAndSettle(2, 14, 0, {{"roomId", 7}, {"tableId", 30}});
  EXPECT_EQ(room->findUserDesk(30), nullptr);
  EXPECT_EQ(tables().tables().size(), 1u);
}

TEST_F(RoomMessagesPeerTest, WaitingToBeSeatedAndTheFiveHourNotice) {
  enter(1);
  join(OWN, "我", 0, 0, 1, 1);
  // The own record already has desk 0, chair 0 and status 1, so it counts as a sit-down and no
  // seat has to be asked for.
  EXPECT_FALSE(tables().joiningShown()) << "a sit-down hides the joining mark";
  sendAndSettle(2, 15, 0, json::object());
  EXPECT_TRUE(tables().joiningShown());
  EXPECT_FALSE(view().fightView()->operateBtnList()->startBtnShown());
  sendAndSettle(2, 110, 0, json::object());
  EXPECT_EQ(alerts(), std::vector<std::string>{"我，您好！您在游戏中已经度过了5个小时，请注意休息！"});
}

TEST_F(RoomMessagesPeerTest, TheLeaveOfAPlayerRemovesItFromTheRoomOnly) {
  enter(0);
  join(7, "乙", 2, 1, 1);
  join(OWN, "我", 2, 0, 1, 1);
  sendAndSettle(2, 5, 0, {{"userId", 7}});
  EXPECT_EQ(listed(7), nullptr);
  // The chair keeps its player although the room list has dropped it; only seat actions such as a
  // stand-up free a chair.
  EXPECT_NE(tables().getTableStatusByID(2)->getChairUserInfo(1), nullptr) << "the hall is not touched";
}

}  // namespace
}  // namespace app
