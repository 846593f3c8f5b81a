// What a hostile game server sends: values at the ends of their range, records that do not fit, and floods.
// Each finding is a case of packets and what must come of them; none may abort under the sanitizers.
#include <gtest/gtest.h>

#include "tests/support/Diagnostics.h"

#include <algorithm>
#include <climits>
#include <functional>
#include <string>
#include <vector>

#include "app/model/PublicStaticData.h"
#include "app/model/single/FightData.h"
#include "app/model/single/HallData.h"
#include "app/model/single/LibData.h"
#include "app/model/single/MineData.h"
#include "app/view/common/ArtParts.h"
#include "app/view/fight/FightView.h"
#include "app/view/fight/PlayerView.h"
#include "app/view/hall/TableListView.h"
#include "app/view/hall/TableView.h"
#include "app/view/windows/AlertView.h"
#include "app/view/windows/WindowsCommonListView.h"
#include "platform/display/TextField.h"
#include "platform/display/VirtualList.h"
#include "tests/app/view/ViewFixture.h"

namespace app {
namespace {

using testsupport::Payload;
using testsupport::Player;

constexpr int GOLD_ROOM = 0;
constexpr int SCORE_ROOM = 1;

// The fields stand in the order receive() takes them, so a finding can write a packet as a plain
// brace list.
struct Packet {
  int main;
  int sub;
  int remain;
  std::vector<std::uint8_t> payload;
};

// A player record whose won, lost, drawn and fled counts are all at the end of int.
std::vector<std::uint8_t> recordAtTheEnds(int id) {
  auto bytes = testsupport::playerRecord({.id = id, .nick = "满", .desk = 3, .chair = 0, .status = 1});
  // Bytes 104 to 119 hold four little-endian ints. 104 is a multiple of 4, so the last byte of
  // each int is the one with at % 4 == 3, and FF FF FF 7F reads as 0x7FFFFFFF, which is INT_MAX.
  for (std::size_t at = 104; at < 120; ++at) {
    bytes[at] = (at % 4 == 3) ? 0x7F : 0xFF;
  }
  return bytes;
}

// A result packet carries changes, not totals: the points go onto the gold in a gold room or onto
// the score in a score room, and the four counts are added to the listed player's counts.
Packet score(int id, int points, int won, int lost = 0, int drawn = 0, int fled = 0) {
  return {2, 8, 0, testsupport::recordResult(id, points, won, lost, drawn, fled)};
}
// The actions used below are 1 for a sit-down, 2 for a stand-up, 4 for ready and 7 for a kick.
// Only the stand-up may come with chair -1.
Packet seat(int id, int action, int desk, int chair) {
  return {2, 3, 0, testsupport::seatAction(id, action, desk, chair)};
}
Packet snapshot() { return {3, 1, 0, {}}; }
// The table id is what the room lists a desk by. The 2/14 removals below repeat the 7 as their
// first value and give the table id as their second.
Packet createdDesk(int table, const std::string& name = "desk") {
  return {2, 12, 0, testsupport::desk(7, 1001, table, name)};
}

// The checks in the findings are lambdas that get a HostileServer&, not members of the fixture, so
// whatever they touch has to be public here.
class HostileServer : public testsupport::ViewFixture {
 public:
  static constexpr int OTHER = 7;
  // For the findings' checks.
  using ViewFixture::listed;
  using ViewFixture::room;
  using ViewFixture::tables;
  using ViewFixture::view;

  // The own player on chair 1 and another on chair 2 of table 3.
  void seatTheRoom(int roomType, bool goldRoom) {
    // The starting values matter to the findings. Gold 500 and score 30 overflow on the first
    // INT_MAX, and the statuses 2 and 1 are what a dropped ready or kick must leave unchanged.
    start(roomType, goldRoom);
    join({.id = OTHER, .nick = "乙", .desk = 3, .chair = 2, .status = 2, .gold = 500});
    join({.id = OWN, .nick = "我", .desk = 3, .chair = 1, .status = 1, .gold = 9720, .score = 30}, 1);
  }
  // The lines the packets made that tell of a dropped message.
  std::string send(const std::vector<Packet>& packets) {
    // Capturing starts before the first packet and is read after the last, so the text holds what
    // these packets logged and nothing from the seating.
    testsupport::captureDiagnostics();
    for (const Packet& p : packets) {
      receive(p.main, p.sub, p.remain, p.payload);
    }
    std::string dropped;
    std::string log = testsupport::capturedDiagnostics();
    // Each hit of the marker is widened to its whole line and closed with a newline, so counting
    // newlines in the result counts the dropped messages. A hit on the first line has no newline
    // before it and starts at 0; a last line without a newline is cut at the end of the log by
    // substr.
    for (std::size_t at = log.find("已丢弃"); at != std::string::npos; at = log.find("已丢弃", at + 1)) {
      const std::size_t begin = log.rfind('\n', at) == std::string::npos ? 0 : log.rfind('\n', at) + 1;
      dropped += log.substr(begin, log.find('\n', at) - begin) + "\n";
    }
    return dropped;
  }
  // n counts the rows on screen from the top; it is not a table id. at() throws when fewer rows
  // are shown, so check the number of rows first.
  std::shared_ptr<TableView> shownRow(std::size_t n) {
    return std::static_pointer_cast<TableView>(tables().list()->shownRows().at(n));
  }
};

// One row of the table-driven test: the room to build, the packets to send into it, the drop lines
// they must cause and the state they must leave.
struct Finding {
  const char* what;
  int room;  // GOLD_ROOM or SCORE_ROOM, of type 0; or the room type 2 with + 10
  std::vector<Packet> packets;
  const char* dropped;  // what the one line of each dropped message says; none: nothing is dropped
  int droppedCount;
  // Runs after the packets while the view still lives, so it may look at both the records and the
  // display.
  std::function<void(HostileServer&)> expect;
};

TEST_F(HostileServer, EachFindingIsHandledOrDroppedWithOneLine) {
  const int intMin = INT_MIN;
  const std::vector<Finding> findings = {
      {"gold plus 0x7fffffff stays at the end of int",
       GOLD_ROOM,
       {score(OTHER, INT_MAX, 1), score(OTHER, INT_MAX, 1)},
       nullptr,
       0,
       [](HostileServer& t) {
         EXPECT_EQ(t.listed(OTHER)->curGold(), INT_MAX);
         // Two results with one win each were sent, so the count still rises normally while the
         // gold is held at its end.
         EXPECT_EQ(t.listed(OTHER)->_winCount, 12);
       }},
      {"gold minus 2^31 twice stays at the other end",
       GOLD_ROOM,
       {score(OWN, intMin, 0, 1), score(OWN, intMin, 0, 1)},
       nullptr,
       0,
       [](HostileServer& t) {
         // One packet is not enough here: 9720 - 2147483648 is -2147473928, which still fits. The
         // second one would pass INT_MIN and has to stop there.
         EXPECT_EQ(t.listed(OWN)->curGold(), INT_MIN);
         EXPECT_EQ(MineData::instance()->_userInfo->curGold(), INT_MIN) << "the own record follows";
       }},
      {"a score room's score saturates too",
       SCORE_ROOM,
       {score(OWN, INT_MAX, 0, 0, 1)},
       nullptr,
       0,
       [](HostileServer& t) {
         // The player starts with score 30, so adding INT_MAX would wrap to a negative number
         // without the limit.
         EXPECT_EQ(t.listed(OWN)->curScore(), INT_MAX);
         EXPECT_EQ(t.listed(OWN)->_dogFall, 3);
       }},
      {"won, lost, drawn and fled counts at the end of int stay there",
       GOLD_ROOM,
       {{2, 2, 0, recordAtTheEnds(8)},
        score(8, 1, 1),
        score(8, 1, 0, 1),
        score(8, 1, 0, 0, 1),
        score(8, 1, 0, 0, 0, 1)},
       nullptr,
       0,
       [](HostileServer& t) {
         // Each of the four results raises a different count by one, so every count is pushed past
         // INT_MAX exactly once.
         const auto p = t.listed(8);
         EXPECT_EQ(std::vector<int>({p->_winCount, p->_lostCount, p->_dogFall, p->_escCount}),
                   std::vector<int>(4, INT_MAX));
       }},
      {"a sit-down on chair INT_MIN, then an empty snapshot",
       GOLD_ROOM,
       {seat(OWN, 1, 3, intMin), snapshot()},
       "chair out of range: -2147483648",
       1,
       [](HostileServer& t) {
         // The sit-down is dropped before it touches the record, so the snapshot after it still
         // finds the own player on chair 1 and can open the table.
         EXPECT_EQ(t.listed(OWN)->_btPlayOrd, 1) << "the record keeps its chair";
         EXPECT_TRUE(t.view->isTableShown());
         // Positions are counted from the own chair: the own player on chair 1 is at 0, and the
         // other on chair 2 is at 1.
         EXPECT_EQ(t.view->fightView()->getPlayerFromId(OWN)->pos(), 0);
         EXPECT_EQ(t.view->fightView()->getPlayerFromId(OTHER)->pos(), 1);
       }},
      {"a player record on chair INT_MIN",
       GOLD_ROOM,
       {{2, 2, 0, testsupport::playerRecord({.id = 9, .nick = "丁", .desk = 3, .chair = intMin, .status = 1})}},
       "chair out of range",
       1,
       [](HostileServer& t) { EXPECT_EQ(t.listed(9), nullptr); }},
      {"ready on chair -1 (every chair) and a kick of chair 3",
       GOLD_ROOM,
       {seat(OTHER, 4, 3, -1), seat(OWN, 7, 3, 3)},
       "chair out of range",
       2,
       [](HostileServer& t) {
         // Both packets are dropped, which is why two lines are expected. Chairs 0 to 2 are
         // accepted in these findings, so chair 3 is already one too far.
         EXPECT_EQ(t.listed(OTHER)->_statue, 2);
         EXPECT_EQ(t.listed(OWN)->_statue, 1);
       }},
      {"a stand-up may report no chair; a snapshot with the own player on none is dropped",
       GOLD_ROOM,
       {seat(OWN, 2, -1, -1), snapshot()},
       "bottom player's chair out of range: -1",
       1,
       [](HostileServer& t) {
         // The stand-up itself is accepted and makes no line. It leaves the own player without a
         // chair, and the snapshot then has no bottom seat to arrange the table around.
         EXPECT_EQ(t.listed(OWN)->_statue, 0);
         EXPECT_FALSE(t.view->isTableShown());
       }},
      {"game start and end for tables at the ends of int, a removal of desk INT_MIN",
       GOLD_ROOM,
       {{2, 6, intMin, {}}, {2, 7, INT_MAX, {}}, {2, 14, 0, Payload().dword(7).dword(intMin).bytes()}},
       nullptr,
       0,
       [](HostileServer& t) { EXPECT_EQ(t.tables().list()->itemCount(), 20u); }},
      {"a created desk whose table id is listed already",
       12,
       {createdDesk(30, "first"), createdDesk(30, "second")},
       "desk refused",
       1,
       [](HostileServer& t) {
         // A room of type 2 lists only the desks created in it, so the count starts at 0 here, not
         // at the 20 tables of the type 0 room.
         EXPECT_EQ(t.tables().list()->itemCount(), 1u);
         EXPECT_EQ(t.room->findUserDesk(30)->szTableName, "first");
       }},
      {"desk INT_MIN shows its whole number",
       12,
       {createdDesk(5), createdDesk(intMin)},
       nullptr,
       0,
       [](HostileServer& t) {
         // A failed ASSERT leaves only this lambda, so the loop still disposes the view and drops
         // the singletons. Both sizes are checked before shownRow() indexes the rows.
         ASSERT_EQ(t.tables().list()->itemCount(), 2u);
         ASSERT_EQ(t.tables().list()->shownRows().size(), 2u);
         // The desk with id INT_MIN is in the first row although desk 5 was created before it.
         const auto field =
             std::dynamic_pointer_cast<platform::TextField>(ArtParts::part(t.shownRow(0)->art(), "txtDeskIdx"));
         ASSERT_TRUE(field);
         EXPECT_EQ(field->plainText(), "- -2147483648 -");
         // The text has to fit between the gutters that the field keeps on its left and right.
         EXPECT_LE(field->textWidth(), field->fieldWidth() - 2 * platform::TextField::kGutter);
         EXPECT_LT(field->defaultFormat().size, 30) << "drawn smaller than the art's size to fit";
         const auto plain =
             std::dynamic_pointer_cast<platform::TextField>(ArtParts::part(t.shownRow(1)->art(), "txtDeskIdx"));
         EXPECT_EQ(plain->defaultFormat().size, 30) << "a short number keeps the art's size";
       }},
  };
  for (const Finding& f : findings) {
    SCOPED_TRACE(f.what);
    // A fresh room, and a new second for the limit on diagnostic lines.
    room = std::make_shared<RoomInfo>();
    main = std::make_shared<platform::Sprite>();
    loop.advance(1000);
    // The singletons are dropped at the end of each pass, and the symbol source goes with them, so
    // it must be set again before the view is built.
    LibData::instance()->setSymbolSource([this](const std::string& name) { return art.space.make(name); });
    // A value of 10 or more carries the room type: 12 gives type 2 and, not being GOLD_ROOM, a
    // score room. 0 and 1 both give type 0.
    seatTheRoom(f.room >= 10 ? f.room - 10 : 0, f.room == GOLD_ROOM);
    const std::string dropped = send(f.packets);
    if (f.dropped == nullptr) {
      EXPECT_EQ(dropped, "");
    } else {
      // The number of lines must match exactly, while the expected text need only occur in one of
      // them.
      EXPECT_EQ(std::count(dropped.begin(), dropped.end(), '\n'), f.droppedCount) << dropped;
      EXPECT_NE(dropped.find(f.dropped), std::string::npos) << dropped;
    }
    f.expect(*this);
    // The view goes first, since it works with the singletons; dropping them afterwards keeps
    // records from leaking into the next finding.
    view->dispose();
    view.reset();
    testsupport::dropSingletons();
  }
}

TEST_F(HostileServer, CreatedDesksStopAtTenThousandAndEachCostsOnlyItsRow) {
  seatTheRoom(PublicStaticData::ROOM_TYPE_VIP, true);
  std::vector<Packet> packets;
  // Ids run from 1 to one past the limit, so exactly the last desk finds the room full.
  for (int id = 1; id <= RoomInfo::MAX_DESK_COUNT + 1; ++id) {
    packets.push_back(createdDesk(id));
  }
  const std::string dropped = send(packets);
  EXPECT_EQ(tables().list()->itemCount(), static_cast<std::size_t>(RoomInfo::MAX_DESK_COUNT));
  EXPECT_NE(dropped.find("desk refused"), std::string::npos);
  EXPECT_EQ(tables().getTableStatusByID(RoomInfo::MAX_DESK_COUNT + 1), nullptr);
  const auto binds = tables().list()->bindCount();
  send({createdDesk(0)});  // refused: the room is full
  // Removing desk 5000 frees the one place that desk 20000 then takes. Both lie far below the
  // visible rows, so the bind count must not move.
  send({{2, 14, 0, Payload().dword(7).dword(5000).bytes()}, createdDesk(20000)});
  EXPECT_EQ(tables().list()->bindCount(), binds) << "a desk out of view binds no row";
  EXPECT_NE(tables().getTableStatusByID(20000), nullptr);
}

TEST_F(HostileServer, TheRoomListsAtMostFiveThousandOtherPlayersAndAlwaysTheOwn) {
  start();
  std::vector<Packet> packets;
  // One record more than the limit is sent, so the last one is refused.
  for (int id = 1; id <= static_cast<int>(HallData::MAX_ROOM_PLAYERS) + 1; ++id) {
    packets.push_back({2, 2, 0, testsupport::playerRecord({.id = id, .nick = "p"})});
  }
  const std::string dropped = send(packets);
  EXPECT_EQ(HallData::instance()->_userListArr.size(), HallData::MAX_ROOM_PLAYERS);
  EXPECT_NE(dropped.find("players already"), std::string::npos);
  // The own player is let in although the list is full, since the limit counts only the others.
  join({.id = OWN, .nick = "我", .desk = 3, .chair = 1, .status = 1}, 1);
  EXPECT_NE(listed(OWN), nullptr);
  join({.id = 1, .nick = "again"});
  EXPECT_EQ(listed(1)->_nikeName, "p") << "a listed id keeps its record, full or not";
}

TEST_F(HostileServer, AlertsAreMergedCappedAndCut) {
  start();
  auto& windows = *view->windows();
  // The mask is among the window names too; the cast to AlertView leaves it out.
  const auto shownAlerts = [&windows] {
    std::vector<std::string> texts;
    for (const auto& name : windows.windowNames()) {
      if (const auto alert = std::dynamic_pointer_cast<AlertView>(windows.GetWindow(name))) {
        texts.push_back(alert->alertText());
      }
    }
    return texts;
  };
  // Seven different texts are more than may be open at once, so this run meets both the merging of
  // equal texts and the limit.
  for (int i = 0; i < 2000; ++i) {
    windows.ShowWindow("错误 " + std::to_string(i % 7));
  }
  EXPECT_EQ(shownAlerts().size(), WindowsCommonListView::MAX_OPEN_ALERTS);
  EXPECT_EQ(windows.windowNames().size(), WindowsCommonListView::MAX_OPEN_ALERTS + 1) << "and the mask";

  windows.ClearAllWindow();
  // 1 to 5 fill the stack, 6 closes 1, the repeated 3 adds nothing because it is still open, and 7
  // closes 2. That leaves 3 to 7.
  for (const char* text : {"1", "2", "3", "4", "5", "6", "3", "3", "7"}) {
    windows.ShowWindow(text);
  }
  auto open = shownAlerts();
  std::sort(open.begin(), open.end());
  EXPECT_EQ(open, (std::vector<std::string>{"3", "4", "5", "6", "7"}))
      << "the same text is shown once, and the oldest opened closes first";
  windows.ClearWindow(windows.windowNames().back());
  windows.ShowWindow("8");
  EXPECT_EQ(shownAlerts().size(), WindowsCommonListView::MAX_OPEN_ALERTS) << "a closed alert makes room";

  windows.ClearAllWindow();
  const std::string tall(40, '<');
  const std::string longText(3000, 'x');
  // Three ways to overfill an alert: a run of markup characters, 3000 letters with no space to
  // break at, and 40 empty lines.
  for (const std::string& text : {tall, longText, std::string(40, '\n')}) {
    windows.ShowWindow(text);
  }
  int cut = 0;
  for (const auto& name : windows.windowNames()) {
    if (const auto alert = std::dynamic_pointer_cast<AlertView>(windows.GetWindow(name))) {
      EXPECT_LE(alert->height(), 360) << "no taller than its art";
      const auto field = ArtParts::textPart(alert->art(), "alert_txt");
      ASSERT_TRUE(field);
      // The bottom edge of the text must stay above the OK button, or the text would cover it.
      EXPECT_LT(field->y() + field->fieldHeight(), ArtParts::part(alert->art(), "btnOk")->y());
      // Text taller than its field is shown only in part; such alerts are counted here.
      cut += field->textHeight() > field->fieldHeight() ? 1 : 0;
    }
  }
  EXPECT_GE(cut, 1) << "the long text shows in part";
}

}  // namespace
}  // namespace app

namespace app {
namespace {

TEST_F(HostileServer, ABusyTableQueuesAtMostTenThousandMessages) {
  seatTheRoom(0, true);
  table->isBusying(true);
  // Two messages more than the queue holds, so exactly two drop lines are expected. Messages wait
  // in the queue as long as the table is busy.
  std::vector<Packet> packets(View::MAX_QUEUED_MESSAGES + 2, Packet{4, 80, 0, {}});
  const std::string dropped = send(packets);
  EXPECT_EQ(view->queue().size(), View::MAX_QUEUED_MESSAGES);
  EXPECT_EQ(std::count(dropped.begin(), dropped.end(), '\n'), 2) << dropped;
  EXPECT_NE(dropped.find("消息队列已满,已丢弃:4/80"), std::string::npos);
  // This ends the busy state and lets the waiting messages through, which empties the queue.
  table->handleSaveAct();
  EXPECT_TRUE(view->queue().empty());

  // Bytes count as well: two packets of 40 MiB do not both wait.
  table->isBusying(true);
  // A new second begins, so the limit on diagnostic lines cannot swallow the drop expected next.
  loop.advance(1000);
  const std::string big =
      send({{4, 81, 0, std::vector<std::uint8_t>(40u << 20)}, {4, 82, 0, std::vector<std::uint8_t>(40u << 20)}});
  // The first 40 MiB packet waits, but 80 MiB together is over the byte limit, so 4/82 is dropped
  // although the queue holds only one message.
  EXPECT_EQ(view->queue().size(), 1u);
  EXPECT_NE(big.find("4/82"), std::string::npos);
}

}  // namespace
}  // namespace app
