// The room's seats as the hall keeps them from the player records, whenever they come and across rebuilds of
// the table list; the leave after room errors, once per visit; a player's own text in an alert.
#include <gtest/gtest.h>

#include "app/view/common/ArtParts.h"
#include "app/view/hall/TableView.h"
#include "app/view/windows/AlertView.h"
#include "app/view/windows/WindowsCommonListView.h"
#include "platform/display/TextField.h"
#include "tests/app/view/ViewFixture.h"

namespace app {
namespace {

using testsupport::Player;

class RoomRoutingRulesTest : public testsupport::ViewFixture {
 protected:
  std::shared_ptr<UserInfo> chair(int desk, int index) {
    const auto model = tables().getTableStatusByID(desk);
    return model ? model->getChairUserInfo(index) : nullptr;
  }
  bool playing(int desk) { return tables().isTablePlay(desk); }
  int leaves() const {
    int count = 0;
    for (const auto& request : sent) {
      count += request.command == 2 && request.subCommand == 5 ? 1 : 0;
    }
    return count;
  }
};

TEST_F(RoomRoutingRulesTest, RecordsThatComeAfterTheOwnRecordTakeTheirChairs) {
  start(2);
  join({.id = 7, .nick = "乙", .desk = 3, .chair = 0, .status = 1});
  join({.id = OWN, .nick = "我"}, 1);
  join({.id = 8, .nick = "丙", .desk = 4, .chair = 0, .status = 1});
  join({.id = 9, .nick = "丁", .desk = 4, .chair = 1, .status = 2});
  join({.id = 10, .nick = "戊", .desk = 5, .chair = 2, .status = 5});
  join({.id = 11, .nick = "己", .desk = 6, .chair = 0, .status = 3});
  join({.id = 12, .nick = "庚", .desk = 6, .chair = 1, .status = 0});
  EXPECT_EQ(chair(3, 0), listed(7)) << "before the own record";
  EXPECT_EQ(chair(4, 0), listed(8)) << "the chair holds the room's own record";
  EXPECT_EQ(chair(4, 1), listed(9));
  EXPECT_EQ(chair(5, 2), listed(10));
  EXPECT_TRUE(playing(5)) << "a player who plays marks the table";
  EXPECT_FALSE(playing(4));
  EXPECT_EQ(tables().getTableStatusByID(6)->getEmptySeatArr(), (std::vector<int>{0, 1, 2}))
      << "a watcher and a player who stands take no chair";

  // A second record of a listed player changes nothing: the room keeps the older one.
  join({.id = 8, .nick = "丙", .desk = 9, .chair = 2, .status = 1});
  EXPECT_EQ(chair(4, 0), listed(8));
  EXPECT_EQ(chair(9, 2), nullptr);

  // A tap on table 4 asks for its free chair, not one the server knows to be taken.
  const auto row = tables().getTableViewByID(4);
  ASSERT_TRUE(row);
  row->doJoinThis();
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(numbers(sent[0]), (std::vector<std::int64_t>{OWN, 1, 4, 2}));
}

TEST_F(RoomRoutingRulesTest, CreatedAndRemovedDesksKeepTheSeatsAndPlayingMarks) {
  start(2);
  receive(2, 12, 0, testsupport::desk(7, 11, 30, "一桌"));
  receive(2, 12, 0, testsupport::desk(7, 12, 31, "二桌"));
  join({.id = OWN, .nick = "我"}, 1);
  join({.id = 8, .nick = "丙"});
  join({.id = 9, .nick = "丁"});
  act(8, 1, 30, 0);
  act(9, 1, 30, 1);
  act(9, 4, 30, 1);
  receive(2, 6, 31);  // nobody listed at 31: its mark comes from the server alone
  receive(2, 6, 30);
  ASSERT_EQ(chair(30, 0), listed(8));
  ASSERT_TRUE(playing(30));

  receive(2, 12, 0, testsupport::desk(7, 13, 32, "三桌"));
  EXPECT_EQ(tables().tables().size(), 3u);
  EXPECT_EQ(chair(30, 0), listed(8)) << "after a created desk";
  EXPECT_EQ(chair(30, 1), listed(9));
  EXPECT_TRUE(playing(30));
  EXPECT_EQ(tables().getTableViewByID(30)->isPlay(), true) << "the shown row shows it";

  EXPECT_TRUE(playing(31)) << "a desk that stays keeps its mark";

  receive(2, 14, 0, testsupport::Payload().dword(7).dword(31).bytes());
  EXPECT_EQ(tables().tables().size(), 2u);
  EXPECT_EQ(chair(30, 0), listed(8)) << "after a removed desk";
  EXPECT_EQ(chair(30, 1), listed(9));
  EXPECT_TRUE(playing(30));

  // A player who stood up before the rebuild is not put back.
  receive(2, 7, 30);
  act(9, 2, 30, 1);
  receive(2, 12, 0, testsupport::desk(7, 14, 33, "四桌"));
  EXPECT_EQ(chair(30, 0), listed(8));
  EXPECT_EQ(chair(30, 1), nullptr);
  EXPECT_FALSE(playing(30));
}

TEST_F(RoomRoutingRulesTest, TheFirstCreatedDeskReplacesTheNumberedTablesAndKeepsTheSeatsAtItsNumber) {
  start(2);
  join({.id = OWN, .nick = "我"}, 1);
  join({.id = 8, .nick = "丙", .desk = 5, .chair = 1, .status = 1});
  join({.id = 9, .nick = "丁", .desk = 6, .chair = 0, .status = 1});
  receive(2, 6, 5);
  receive(2, 12, 0, testsupport::desk(7, 11, 5, "五桌"));
  ASSERT_EQ(tables().tables().size(), 1u);
  EXPECT_EQ(chair(5, 1), listed(8));
  EXPECT_TRUE(playing(5));
  EXPECT_EQ(tables().getTableViewByID(5)->isPlay(), true) << "the shown row shows it";
  EXPECT_EQ(tables().getTableStatusByID(6), nullptr);
}

// A desk of its own numbering created after the room listed players at it: they take its chairs at once.
TEST_F(RoomRoutingRulesTest, ACreatedDeskSeatsThePlayersTheRoomAlreadyPlacesThere) {
  start(2);
  receive(2, 12, 0, testsupport::desk(7, 11, 30, "一桌"));
  join({.id = OWN, .nick = "我"}, 1);
  join({.id = 8, .nick = "丙", .desk = 32, .chair = 1, .status = 5});
  join({.id = 9, .nick = "丁", .desk = 30, .chair = 0, .status = 1});
  join({.id = 10, .nick = "戊", .desk = 32, .chair = 2, .status = 3});
  receive(2, 12, 0, testsupport::desk(7, 13, 32, "三桌"));
  ASSERT_EQ(tables().tables().size(), 2u);
  EXPECT_EQ(chair(32, 1), listed(8));
  EXPECT_EQ(chair(32, 2), nullptr) << "a watcher takes no chair";
  EXPECT_TRUE(playing(32));
  EXPECT_EQ(chair(30, 0), listed(9)) << "the other desk keeps its seat";
  EXPECT_EQ(tables().getTableStatusByID(32)->getEmptySeatArr(), (std::vector<int>{0, 2}));
}

TEST_F(RoomRoutingRulesTest, ANumberedRoomKeepsItsSeatsWhenADeskIsRemoved) {
  start(0);
  join({.id = OWN, .nick = "我"}, 1);
  join({.id = 8, .nick = "丙", .desk = 2, .chair = 2, .status = 4});
  receive(2, 14, 0, testsupport::Payload().dword(7).dword(3).bytes());
  EXPECT_EQ(tables().tables().size(), 20u);
  EXPECT_EQ(chair(2, 2), listed(8)) << "a player whose link is cut keeps the chair";
}

// Alone the module stays in the room after its leave request: a later error of a leaving type leaves again,
// while errors that come before the leave is sent share it.
TEST_F(RoomRoutingRulesTest, RoomErrorsLeaveOncePerVisit) {
  start(2);
  receive(2, 4, 0, testsupport::roomError(5, "金币不足"));
  loop.advance(500);
  receive(2, 4, 0, testsupport::roomError(1, "房间已满"));
  loop.advance(499);
  EXPECT_EQ(leaves(), 0);
  loop.advance(1);
  EXPECT_EQ(leaves(), 1);
  loop.advance(5000);
  EXPECT_EQ(leaves(), 1);

  receive(2, 4, 0, testsupport::roomError(3, "不能坐下"));
  loop.advance(2000);
  EXPECT_EQ(leaves(), 1) << "type 3 only shows its text";

  receive(2, 4, 0, testsupport::roomError(2, "帐号已在使用"));
  loop.advance(1000);
  EXPECT_EQ(leaves(), 2);
  EXPECT_EQ(raised,
            (std::vector<std::string>{"REQUEST_GLOBAL_WINDOW(金币不足)", "REQUEST_GLOBAL_WINDOW(房间已满)",
                                      "REQUEST_GLOBAL_WINDOW(不能坐下)", "REQUEST_GLOBAL_WINDOW(帐号已在使用)"}));
}

TEST_F(RoomRoutingRulesTest, TheOwnNicknameInTheFiveHourAlertShowsAsTyped) {
  start(2);
  MineData::instance()->_userInfo->_nikeName = "<b>p</b>\\q";
  receive(2, 110);
  const auto names = view->windows()->windowNames();
  const auto alert = std::dynamic_pointer_cast<AlertView>(view->windows()->GetWindow(names.back()));
  ASSERT_TRUE(alert);
  const auto text = ArtParts::textPart(alert->art(), "alert_txt");
  ASSERT_TRUE(text);
  EXPECT_EQ(text->plainText(), "<b>p</b>\\q，您好！您在游戏中已经度过了5个小时，请注意休息！");
  for (const auto& run : text->styledText().runs()) {
    EXPECT_FALSE(run.format.bold);
  }
}

}  // namespace
}  // namespace app
