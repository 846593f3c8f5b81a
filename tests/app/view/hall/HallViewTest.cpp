/*
 * Runs the hall view against a fixture: a case builds a hall for one room type, clicks, taps or
 * drags on it, then checks the requests gathered in `sent`, the texts in `alerts` and the parts of
 * the shown rows. Seats and running hands live in table models, while rows exist for the tables in
 * view, so several cases change a model first and look at its row after a scroll. Created desks go
 * into the room before the hall is told of them, because the hall takes their membership and order
 * from the room. Cool-downs are stepped through with `loop.advance`.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "app/model/PublicStaticData.h"
#include "app/view/common/ArtParts.h"
#include "app/view/hall/TableCheckPassView.h"
#include "app/view/hall/TableListView.h"
#include "app/view/hall/TableStatus.h"
#include "app/view/hall/TableView.h"
#include "platform/display/TreeDump.h"
#include "platform/display/VirtualList.h"
#include "tests/app/view/hall/HallFixture.h"
#include "tests/app/view/hall/HallRecords.h"

namespace app {
namespace {

using testsupport::desk;
using testsupport::HallFixture;
using testsupport::player;
using testsupport::sent;

std::string text(const std::shared_ptr<TableView>& row, const char* part) {
  auto field = ArtParts::textPart(row->art(), part);
  return field ? field->plainText() : "<none>";
}
// False means hidden or absent alike. An EXPECT_FALSE on it therefore also passes when the row has
// no such part, which is why these checks are often paired with an EXPECT_TRUE on another part.
bool shows(const std::shared_ptr<TableView>& row, const char* part) {
  auto node = ArtParts::part(row->art(), part);
  return node && node->visible();
}

class HallView : public HallFixture {};

TEST_F(HallView, TheHallOfATestRoomShowsItsTitleAndNumberedRows) {
  build(PublicStaticData::ROOM_TYPE_VIP);
  EXPECT_EQ(ArtParts::textPart(hall->art(), "txtRoomName")->plainText(), "Tolvane > Tolvane金币房间");
  EXPECT_TRUE(ArtParts::part(hall->art(), "btnQuickJoin")->visible());
  EXPECT_FALSE(hall->tableView()->joiningShown());
  // The position centres a 1600 by 900 area in one of 1920 by 1080 and then lifts it by 25: x is
  // 160, y is 90 - 25 = 65.
  EXPECT_DOUBLE_EQ(hall->tableView()->x(), (1920 - 1600) / 2.0);
  EXPECT_DOUBLE_EQ(hall->tableView()->y(), (1080 - 900) / 2.0 - 25);

  const auto& list = hall->tableView()->list();
  EXPECT_EQ(list->parent()->name(), "mcTableListView") << "in place of the placeholder";
  EXPECT_EQ(ArtParts::part(hall->art(), "mcTableListView")->name(), "mcTableListView");
  // The list must replace the child called tableContain, not lie beside it, so a search by that
  // name in the list's parent has to come back empty.
  EXPECT_EQ(std::dynamic_pointer_cast<platform::DisplayObjectContainer>(list->parent())->getChildByName("tableContain"),
            nullptr);
  EXPECT_DOUBLE_EQ(list->options().width, 1520);
  EXPECT_DOUBLE_EQ(list->options().height, 720);
  EXPECT_DOUBLE_EQ(list->options().rowHeight, 120);
  EXPECT_EQ(list->itemCount(), 120u);
  // A height of 720 at 120 per row holds six rows, however many of the 120 tables exist.
  EXPECT_EQ(list->rowCount(), 6u) << "rows only for the tables in view";

  const auto rows = list->shownRows();
  ASSERT_EQ(rows.size(), 6u);
  auto first = std::static_pointer_cast<TableView>(rows[0]);
  EXPECT_EQ(text(first, "txtDeskIdx"), "- 1 -");
  EXPECT_EQ(text(first, "txtName"), "Tolvane");
  EXPECT_EQ(text(first, "txtBaseScore"), "2");
  EXPECT_EQ(text(first, "txtStarPos"), "10");
  EXPECT_TRUE(shows(first, "btnJoin"));
  EXPECT_FALSE(shows(first, "mcPlaying"));
  EXPECT_FALSE(shows(first, "vipMark"));
  // The row's index is the table's own number counted from 1, matching the "- 1 -" it displays,
  // and not its position in the list.
  EXPECT_EQ(first->index(), 1);
  EXPECT_EQ(text(std::static_pointer_cast<TableView>(rows[5]), "txtDeskIdx"), "- 6 -");
}

TEST_F(HallView, AnAutomaticRoomHidesQuickJoinAndShowsTheJoiningMarkUntilASitDown) {
  build(PublicStaticData::ROOM_TYPE_AUTO, 5);
  EXPECT_FALSE(ArtParts::part(hall->art(), "btnQuickJoin")->visible());
  EXPECT_TRUE(hall->tableView()->joiningShown());
  hall->tableView()->userSitDown(player(7, 3, 1));  // somebody else, anywhere
  EXPECT_FALSE(hall->tableView()->joiningShown());
  // Puts the mark back so that the next sit-down has something to clear; without this the last
  // check would pass on the state left by the first sit-down.
  hall->tableView()->setWaitingForJoin();
  EXPECT_TRUE(hall->tableView()->joiningShown());
  hall->tableView()->userSitDown(player(8, 99, 0));  // no such table: the mark still goes
  EXPECT_FALSE(hall->tableView()->joiningShown());
}

// Room types 0 and 1 send the table's number less one, type 2 sends it unchanged. The top row is
// table 1 and goes out as 0, the fifth row is table 5 and goes out as 4, and the sixth row in a
// type 2 room is table 6 and goes out as 6.
TEST_F(HallView, ARowTapSendsTheServersNumberOfItsTable) {
  struct Case {
    int roomType;
    int row;  // shown row, from the top
    std::int64_t wire;
  };
  // In an automatic room the joining mark covers the middle rows.
  for (const Case& c : {Case{0, 0, 0}, Case{1, 4, 4}, Case{2, 6 - 1, 6}}) {
    SCOPED_TRACE(c.roomType);
    build(c.roomType, 20);
    // All passes share one `sent`, so it is emptied after the build and before the tap; the count
    // of one then belongs to this tap alone.
    sent.clear();
    tapShownRow(c.row);
    ASSERT_EQ(sent.size(), 1u) << hall->tableView()->list()->rowCount() << " rows";
    EXPECT_EQ(sent[0].command, 2);
    EXPECT_EQ(sent[0].subCommand, 3);
    // The third number is the table in the server's counting and the last is the chair: nobody
    // sits here, so the first empty chair is 0.
    EXPECT_EQ(testsupport::sent(sent[0]).numbers, (std::vector<std::int64_t>{OWN, 1, c.wire, 0}));
    // The hall is disposed and released inside the loop because the next pass builds another one
    // for a different room type in the same fixture.
    hall->dispose();
    hall.reset();
  }
}

TEST_F(HallView, APlayingTableScrolledOutOfViewShowsItsMarkWhenItComesBack) {
  build(PublicStaticData::ROOM_TYPE_NOR, 20);
  const auto& list = hall->tableView()->list();
  hall->tableView()->setTableStatus(14, true);  // table 15: not shown
  // No row exists for a table out of view, so null here says nothing about the table itself; the
  // model still answers on the next line.
  EXPECT_EQ(hall->tableView()->getTableViewByID(14), nullptr);
  EXPECT_TRUE(hall->tableView()->isTablePlay(14));
  // Twenty rows of 120 are 2400 high and 720 of that shows, so 1680 is the furthest scroll. That
  // is exactly 14 rows, which lets table 15 just reach the top.
  drag(-14 * 120);  // table 15 at the top
  EXPECT_DOUBLE_EQ(list->scrollPosition(), 14 * 120);
  auto row = hall->tableView()->getTableViewByID(14);
  ASSERT_TRUE(row);
  EXPECT_EQ(text(row, "txtDeskIdx"), "- 15 -");
  EXPECT_TRUE(shows(row, "mcPlaying"));
  EXPECT_FALSE(shows(row, "btnJoin"));
  EXPECT_TRUE(sent.empty()) << "a drag is no tap";
  // The tap lands on table 15, now the top row. Its running hand refuses the join although nobody
  // was seated there, so an alert appears and no request goes out.
  tapShownRow(0);
  EXPECT_TRUE(sent.empty());
  EXPECT_EQ(alerts, (std::vector<std::string>{"桌子已满员,请选择其它桌子进入！"}));
  // The mark follows the model while shown too.
  hall->tableView()->setTableStatus(14, false);
  EXPECT_FALSE(shows(row, "mcPlaying"));
  EXPECT_TRUE(shows(row, "btnJoin"));
  // Table 1 was marked playing while shown, then scrolled away and back.
  drag(14 * 120);
  hall->tableView()->setTableStatus(0, true);
  // Ten rows of travel push table 1 out of the six in view, so the mark checked after the return
  // had to survive its row leaving the view.
  drag(-1200);
  drag(1200);
  EXPECT_TRUE(shows(hall->tableView()->getTableViewByID(0), "mcPlaying"));
}

TEST_F(HallView, ASitDownReportedWhileTheRowIsOffScreenCountsWhenItIsTapped) {
  build(PublicStaticData::ROOM_TYPE_VIP);
  // Both players are seated before table 40 has a row. The row must take its free chairs from the
  // model when it appears: 0 and 2 are taken, which leaves 1.
  seat(player(1001, 40, 0));
  seat(player(1002, 40, 2));
  EXPECT_EQ(hall->tableView()->getTableViewByID(40), nullptr);
  // List positions count from 0, so table 40 is at position 39.
  hall->tableView()->list()->scrollToIndex(39);
  auto row = hall->tableView()->getTableViewByID(40);
  ASSERT_TRUE(row);
  EXPECT_EQ(row->getEmptySeatArr(), (std::vector<int>{1}));
  // The row may come to rest anywhere in the visible height, so its top is read from the row.
  // Adding 60, half of the 120 row height, aims at its middle.
  const double top = row->y();
  tapAt(hall->tableView()->list()->localToGlobal({700, top + 60}));
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(testsupport::sent(sent[0]).numbers, (std::vector<std::int64_t>{OWN, 1, 40, 1}));
  // The table fills: the next tap alerts.
  seat(player(1003, 40, 1));
  // Nothing has scrolled since the first tap, so the same point still hits table 40. With all
  // three chairs taken the number of requests stays at one.
  tapAt(hall->tableView()->list()->localToGlobal({700, top + 60}));
  EXPECT_EQ(sent.size(), 1u);
  EXPECT_EQ(alerts.size(), 1u);
}

TEST_F(HallView, QuickJoinPicksTheFullestTableAndCoolsDownForTwoSeconds) {
  build(PublicStaticData::ROOM_TYPE_NOR, 10);
  // Server numbers count from 0 in this room: one player at table 1, two at table 3. Table 3 is
  // the fullest with room and its free chair is 1, hence the 2 and 1 at the end of the request.
  seat(player(1, 0, 0));
  seat(player(2, 2, 0));
  seat(player(3, 2, 2));  // table 3 has one chair left
  auto quick = ArtParts::part(hall->art(), "btnQuickJoin");
  click(quick);
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(testsupport::sent(sent[0]).numbers, (std::vector<std::int64_t>{OWN, 1, 2, 1}));
  click(quick);
  // The presses at 0 and 1999 ms are both ignored. They must not restart the wait either, since
  // one more millisecond, 2000 after the accepted press, has to enable the button again.
  loop.advance(1999);
  click(quick);
  EXPECT_EQ(sent.size(), 1u) << "within 2000 ms of an accepted press";
  loop.advance(1);
  EXPECT_TRUE(hall->quickJoinEnabled());
  click(quick);
  EXPECT_EQ(sent.size(), 2u);
}

// In a room of created desks the button does not pick a table. It opens the dialog without data,
// so the number field starts empty and the player types the desk.
TEST_F(HallView, QuickJoinInACreatedRoomOpensAnEmptyDialog) {
  build(PublicStaticData::ROOM_TYPE_VIP);
  click(ArtParts::part(hall->art(), "btnQuickJoin"));
  EXPECT_TRUE(sent.empty());
  auto dialog = hall->passDialog();
  ASSERT_TRUE(dialog);
  EXPECT_EQ(dialog->numberField()->plainText(), "");
  ASSERT_EQ(tips.size(), 1u) << "any tooltip is hidden first";
  EXPECT_EQ(tips[0].text, "");
  EXPECT_DOUBLE_EQ(tips[0].bgAlpha, 0.8);
  EXPECT_EQ(tips[0].target, hall);
  // Bounds are taken in the hall's coordinates, the same space as the table view's x. Half of the
  // 1600 width is 800, so both sides name the same centre line.
  const platform::Rect r = dialog->boundsIn(hall.get());
  EXPECT_DOUBLE_EQ(r.x + r.width / 2, hall->tableView()->x() + 800) << "centred over the hall";
}

// Another player's password desk: 9 with chair 0 taken.
class PasswordDesk : public HallFixture {
 protected:
  // The room gets its desks before the hall is built, so that the hall starts from these three and
  // not from numbered tables. They are added out of order to show that the rows follow the room's
  // order.
  void SetUp() override {
    HallFixture::SetUp();
    room->_roomType = PublicStaticData::ROOM_TYPE_VIP;
    room->addUserDesk(desk(9, "s3cret", 1001));
    room->addUserDesk(desk(12, "mine", OWN));
    room->addUserDesk(desk(4));
    build(PublicStaticData::ROOM_TYPE_VIP);
  }
  // Chair 0 is filled before the tap so that the dialog receives chair 1. A dialog holding chair 0
  // would look the table up on submit, which is a different path with its own case.
  std::shared_ptr<TableCheckPassView> tapDesk9() {
    seat(player(1001, 9, 0));
    tapShownRow(1);  // desks in id order: 4, 9, 12
    return hall->passDialog();
  }
  // Buttons are searched for in the dialog's first child, so this helper depends on the art
  // staying at child position 0.
  void clickIn(const std::shared_ptr<TableCheckPassView>& dialog, const char* name) {
    click(ArtParts::part(dialog->getChildAt(0), name));
  }
  // Types as a player does: focus the field, then text.
  void type(const std::shared_ptr<platform::TextField>& field, const std::string& text) {
    stage->setFocus(field);
    stage->textInput(text);
  }
};

TEST_F(PasswordDesk, CreatedDesksArrivingBeforeTheHallAreItsOnlyTables) {
  EXPECT_EQ(hall->tableView()->list()->itemCount(), 3u);
  auto row = hall->tableView()->getTableViewByID(9);
  ASSERT_TRUE(row);
  EXPECT_EQ(text(row, "txtName"), "desk9");
  for (const auto& shown : hall->tableView()->list()->shownRows()) {
    // Searching a dump of the whole row catches the password in whichever part it might turn up,
    // not just in the known text fields.
    const std::string dump = platform::dumpTree(*shown).dump();
    EXPECT_EQ(dump.find("s3cret"), std::string::npos) << "a row never shows a password";
    // The closing quote narrows the match to dumped text that ends in this word, so a longer word
    // merely containing it does not fail the check.
    EXPECT_EQ(dump.find("mine\""), std::string::npos);
  }
}

TEST_F(PasswordDesk, TheDialogSendsTheGivenChairAndTheTrimmedPassword) {
  auto dialog = tapDesk9();
  ASSERT_TRUE(dialog);
  EXPECT_TRUE(sent.empty());
  EXPECT_EQ(dialog->numberField()->plainText(), "9");
  EXPECT_TRUE(dialog->passwordField()->displayAsPassword());
  type(dialog->passwordField(), "  s3cret ");
  // The dump is taken while the dialog is open and the password is typed in, the moment at which
  // the plain text could show up.
  const std::string dump = platform::dumpTree(*stage).dump();
  EXPECT_EQ(dump.find("s3cret"), std::string::npos) << "the tree dump shows the mask only";
  clickIn(dialog, "btnSubmit");
  ASSERT_EQ(sent.size(), 1u);
  const auto s = testsupport::sent(sent[0]);
  EXPECT_EQ(s.numbers, (std::vector<std::int64_t>{OWN, 1, 9, 1}));
  EXPECT_EQ(s.password, "s3cret");
  // The width of the password item is fixed: six characters are sent here and it is still 16.
  EXPECT_EQ(s.passwordWidth, 16);
  EXPECT_TRUE(dialog->closed());
  EXPECT_EQ(hall->passDialog(), nullptr);
}

TEST_F(PasswordDesk, TheNumberFieldTakesDigitsOnly) {
  auto dialog = tapDesk9();
  ASSERT_TRUE(dialog);
  // The dialog opened with 9 filled in. Clearing it leaves the field to the typed characters, of
  // which the letter, the dash and the space are dropped.
  dialog->numberField()->setText("");
  type(dialog->numberField(), "1a2-3 ");
  EXPECT_EQ(dialog->numberField()->plainText(), "123");
}

TEST_F(PasswordDesk, AnEmptyNumberAlertsSendsNothingAndCloses) {
  click(ArtParts::part(hall->art(), "btnQuickJoin"));
  auto dialog = hall->passDialog();
  ASSERT_TRUE(dialog);
  clickIn(dialog, "btnSubmit");
  EXPECT_TRUE(sent.empty());
  EXPECT_EQ(alerts, (std::vector<std::string>{"请输入要进入的桌子号!"}));
  // The dialog closes even though the submit was refused, so another try means opening it again.
  EXPECT_TRUE(dialog->closed());
}

TEST_F(PasswordDesk, ChairZeroLooksTheTypedTableUp) {
  click(ArtParts::part(hall->art(), "btnQuickJoin"));  // no data: chair 0
  auto dialog = hall->passDialog();
  type(dialog->numberField(), "9");
  type(dialog->passwordField(), "pw");
  // The chair is taken after the dialog opened. The request still names chair 1, which shows that
  // the first empty chair is worked out at submit time and not when the dialog appears.
  seat(player(1001, 9, 0));
  clickIn(dialog, "btnSubmit");
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(testsupport::sent(sent[0]).numbers, (std::vector<std::int64_t>{OWN, 1, 9, 1}));

  click(ArtParts::part(hall->art(), "btnQuickJoin"));
  EXPECT_EQ(hall->passDialog(), nullptr) << "quick join cools down";
  loop.advance(2000);
  click(ArtParts::part(hall->art(), "btnQuickJoin"));
  dialog = hall->passDialog();
  // Without a given chair the number has to name a listed desk. 77 does not, so it ends in the
  // same alert as an empty field, and the count of requests stays at the one from desk 9.
  type(dialog->numberField(), "77");
  clickIn(dialog, "btnSubmit");
  EXPECT_EQ(sent.size(), 1u);
  EXPECT_EQ(alerts, (std::vector<std::string>{"请输入要进入的桌子号!"})) << "no table 77";
}

TEST_F(PasswordDesk, CloseSendsNothingAndEachOpeningIsANewDialog) {
  auto first = tapDesk9();
  ASSERT_TRUE(first);
  clickIn(first, "btnClose");
  EXPECT_TRUE(first->closed());
  EXPECT_TRUE(sent.empty());
  // Player 1001 still sits at desk 9, so this tap again leads to the password question for chair
  // 1.
  tapShownRow(1);
  auto second = hall->passDialog();
  ASSERT_TRUE(second);
  EXPECT_NE(second, first);
  // Calling the row's join action directly stands in for a tap that the dialog would intercept.
  hall->tableView()->getTableViewByID(9)->doJoinThis();  // the open dialog covers the row
  auto third = hall->passDialog();
  EXPECT_NE(third, second);
  EXPECT_TRUE(second->closed()) << "one dialog at a time";
}

TEST_F(PasswordDesk, TheCreatorSitsAtTheirOwnDeskWithItsStoredPassword) {
  // The third row is desk 12, whose creator is the own player: no question is asked, and the empty
  // desk gives chair 0.
  tapShownRow(2);
  EXPECT_EQ(hall->passDialog(), nullptr);
  ASSERT_EQ(sent.size(), 1u);
  const auto s = testsupport::sent(sent[0]);
  EXPECT_EQ(s.numbers, (std::vector<std::int64_t>{OWN, 1, 12, 0}));
  EXPECT_EQ(s.password, "mine");
}

TEST_F(PasswordDesk, CreatedChangedAndRemovedDesks) {
  const auto sitter = player(1001, 9, 0);
  seat(sitter);
  hall->tableView()->setTableStatus(4, true);
  // Another desk arrives: it takes its place in the room's order, and the other tables keep their seats
  // and hands.
  auto added = desk(2);
  // The room must list the desk before the hall is told, because the hall asks the room where it
  // belongs. Desk 3 further down skips this step and is refused.
  room->addUserDesk(added);
  hall->addVipCreatedDesk(added);
  EXPECT_EQ(hall->tableView()->list()->itemCount(), 4u);
  // The shown rows are fetched anew on each call, since an insertion changes which table each
  // position holds.
  const auto shownRow = [this](std::size_t n) {
    return std::static_pointer_cast<TableView>(hall->tableView()->list()->shownRows()[n]);
  };
  EXPECT_EQ(text(shownRow(0), "txtDeskIdx"), "- 2 -");
  // Desk 4, with its running hand, held the top position until now. The mark has to move down with
  // its table and not stay behind for desk 2.
  EXPECT_TRUE(shows(shownRow(0), "btnJoin"));
  EXPECT_TRUE(shows(hall->tableView()->getTableViewByID(4), "mcPlaying"));
  EXPECT_EQ(hall->tableView()->getTableStatusByID(9)->getChairUserInfo(0), sitter);
  hall->addVipCreatedDesk(nullptr);
  hall->addVipCreatedDesk(desk(3));  // not in the room's desks: refused there, so not shown either
  EXPECT_EQ(hall->tableView()->list()->itemCount(), 4u);

  // A desk changes: its row shows the new name, mark and numbers at once.
  auto listed = room->findUserDesk(9);
  // The edit is made on a copy, so the listed record does not change ahead of `editUserDesk`. The
  // hall is then given the record which that call returns.
  CreateRoomData changed = *listed;
  changed.szTableName = "renamed";
  changed.bVipSort = 1;
  changed.iBaseScore = 50;
  listed = room->editUserDesk(changed);
  hall->editCreatedDesk(listed);
  auto row = hall->tableView()->getTableViewByID(9);
  EXPECT_EQ(text(row, "txtName"), "renamed");
  EXPECT_TRUE(shows(row, "vipMark"));
  EXPECT_EQ(text(row, "txtBaseScore"), "50");
  EXPECT_EQ(hall->tableView()->list()->itemCount(), 4u) << "not reordered";
  hall->editCreatedDesk(desk(99));  // not listed: nothing

  room->removeUserDesk(12);
  hall->removeDesk(12);
  EXPECT_EQ(hall->tableView()->list()->itemCount(), 3u);
  EXPECT_EQ(hall->tableView()->getTableStatusByID(12), nullptr);
  EXPECT_EQ(hall->tableView()->getTableStatusByID(9)->getChairUserInfo(0), sitter) << "kept on a removal too";
  // A second removal of the same desk finds nothing and leaves the count at three.
  hall->removeDesk(12);
  EXPECT_EQ(hall->tableView()->list()->itemCount(), 3u);
}

TEST_F(HallView, CreatedDesksArrivingAfterTheNumberedTablesReplaceThem) {
  build(PublicStaticData::ROOM_TYPE_VIP);
  EXPECT_EQ(hall->tableView()->list()->itemCount(), 120u);
  // The 120 numbered tables are 14400 high, so 5000 is a valid offset. A single created desk is
  // 120 high and could not be seen from there, hence the return to 0.
  hall->tableView()->list()->setScrollPosition(5000);
  auto created = desk(3);
  room->addUserDesk(created);
  hall->addVipCreatedDesk(created);
  EXPECT_EQ(hall->tableView()->list()->itemCount(), 1u);
  EXPECT_EQ(hall->tableView()->list()->scrollPosition(), 0);
  EXPECT_EQ(text(std::static_pointer_cast<TableView>(hall->tableView()->list()->shownRows()[0]), "txtName"), "desk3");
}

TEST_F(HallView, TheCreatorsKickAlertsTheOwnPlayerOnly) {
  build(PublicStaticData::ROOM_TYPE_VIP, 10);
  auto own = MineData::instance()->_userInfo;
  own->_desk = 5;
  own->_btPlayOrd = 2;
  own->_statue = PublicStaticData::USER_STATE_READY;
  seat(own);
  seat(player(1001, 5, 0));
  // Removing somebody else hands back their record without an alert. An empty chair gives null,
  // and the own player's record comes back with the state cleared and the alert raised.
  EXPECT_EQ(hall->tableView()->kickUser(5, 0)->_chrId, 1001);
  EXPECT_TRUE(alerts.empty());
  EXPECT_EQ(hall->tableView()->kickUser(5, 1), nullptr);
  EXPECT_EQ(hall->tableView()->kickUser(5, 2), own);
  EXPECT_EQ(own->_statue, 0);
  EXPECT_EQ(alerts, (std::vector<std::string>{"您已被创建者请出桌子!"}));
}

TEST_F(HallView, QuitSendsTheLeaveRequest) {
  build(PublicStaticData::ROOM_TYPE_NOR, 3);
  click(ArtParts::part(hall->art(), "btnQuit"));
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].command, 2);
  EXPECT_EQ(sent[0].subCommand, 5);
  EXPECT_EQ(testsupport::sent(sent[0]).numbers, (std::vector<std::int64_t>{OWN}));
}

TEST_F(HallView, InitDataSeatsTheRoomAndMarksItsHands) {
  build(PublicStaticData::ROOM_TYPE_NOR, 10);
  auto& players = HallData::instance()->_userListArr;
  players.push_back(player(1, 0, 0, PublicStaticData::USER_STATE_PLAY));
  players.push_back(player(2, 1, 1, PublicStaticData::USER_STATE_READY));
  players.push_back(player(3, 2, 0, PublicStaticData::USER_STATE_WATCH));
  // The players were added after the build, so `initData` is called by hand to seat them. Player 1
  // plays at server number 0, which puts the mark on table 1.
  hall->tableView()->initData();
  EXPECT_TRUE(shows(hall->tableView()->getTableViewByID(0), "mcPlaying"));
  EXPECT_EQ(hall->tableView()->getTableViewByID(1)->getEmptySeatArr(), (std::vector<int>{0, 2}));
  EXPECT_EQ(hall->tableView()->getTableViewByID(2)->getEmptySeatArr().size(), 3u) << "a watcher takes no chair";
}

TEST_F(HallView, DisposeLeavesNothingRunningAndRowsLetGoOfTheirPlayers) {
  build(PublicStaticData::ROOM_TYPE_NOR, 10);
  seat(player(1, 0, 0));
  click(ArtParts::part(hall->art(), "btnQuickJoin"));
  // The model is held across the dispose so that its chairs can still be examined once the hall
  // has dropped it.
  auto model = hall->tableView()->getTableStatusByID(0);
  hall->dispose();
  EXPECT_EQ(model->getChairUserInfo(0), nullptr);
  EXPECT_EQ(hall->numChildren(), 0);
  loop.advance(5000);
  EXPECT_EQ(loop.timeUntilNextWork(), -1) << "the cool-down went with the hall";
  hall->quickJoin();
  hall->quitHandle();
  // The one request is the quick join from before the dispose; calling quick join or quit
  // afterwards adds none.
  EXPECT_EQ(sent.size(), 1u);
}

TEST_F(HallView, ItsOwnersScopeCountsTheCoolDownAndCancelsItWithTheListeners) {
  platform::Scope owner;
  build(PublicStaticData::ROOM_TYPE_NOR, 10, &owner);
  EXPECT_GT(owner.liveCount(), 0u) << "the buttons' listeners";
  click(ArtParts::part(hall->art(), "btnQuickJoin"));
  ASSERT_EQ(sent.size(), 1u);
  owner.dispose();
  EXPECT_EQ(owner.liveCount(), 0u);
  EXPECT_EQ(loop.timeUntilNextWork(), -1) << "the cool-down went with the owner";
  click(ArtParts::part(hall->art(), "btnQuickJoin"));
  EXPECT_EQ(sent.size(), 1u) << "the button no longer reaches the hall";
}

TEST_F(HallView, TheTableDialogsListenersCountInTheHallsOwnerUntilItCloses) {
  platform::Scope owner;
  build(PublicStaticData::ROOM_TYPE_VIP, 120, &owner);
  // Measured after the build, so the hall's own listeners are part of the baseline and do not
  // count as the dialog's.
  const std::size_t before = owner.liveCount();
  click(ArtParts::part(hall->art(), "btnQuickJoin"));
  const auto dialog = hall->passDialog();
  ASSERT_TRUE(dialog);
  // The press adds the dialog's listeners and the cool-down to the scope, so the count returns to
  // the baseline only after both have ended.
  EXPECT_GT(owner.liveCount(), before);
  dialog->close();
  loop.advance(app::HallView::QUICK_JOIN_COOL_DOWN_MS);  // the quick-join press started the cool-down too
  EXPECT_EQ(owner.liveCount(), before);
}

TEST_F(HallView, WithoutArtTheTablesStillFollowTheRoom) {
  LibData::instance()->setSymbolSource(nullptr);
  build(PublicStaticData::ROOM_TYPE_NOR, 4);
  hall->tableView()->userSitDown(player(1, 3, 1));
  EXPECT_EQ(hall->tableView()->getTableStatusByID(3)->getEmptySeatArr(), (std::vector<int>{0, 2}));
  // Without art there is no button to click, so the method is called directly. The pick rests on
  // the models and still finds a table.
  hall->quickJoin();
  EXPECT_EQ(sent.size(), 1u);
}

}  // namespace
}  // namespace app
