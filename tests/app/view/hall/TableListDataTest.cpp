/*
 * Checks the list of table models behind the hall: finding a table by server number or id, seating
 * and removing players, marking hands, picking a table for quick join, and inserting or removing
 * single desks. Server numbers depend on the room type, so most cases build a list of a given type
 * and compare positions. `rebuild` replaces the models, whereas `insert` and `remove` keep those
 * of the other desks, and lookups must stay right after positions shift.
 */
#include "app/view/hall/TableListData.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "app/model/PublicStaticData.h"
#include "app/view/hall/JoinRule.h"
#include "app/view/hall/TableNumber.h"
#include "app/view/hall/TableStatus.h"
#include "tests/app/view/hall/HallRecords.h"

namespace app {
namespace {

using namespace testsupport;

constexpr int NUMBERED = PublicStaticData::ROOM_TYPE_NOR;
constexpr int AUTOMATIC = PublicStaticData::ROOM_TYPE_AUTO;
constexpr int CREATED = PublicStaticData::ROOM_TYPE_VIP;

// The desks are numbered from 1, so table n is at position n - 1 whatever the room type.
TableListData list(int roomType, int tables) {
  TableListData data(roomType);
  data.rebuild(numberedDesks(tables));
  return data;
}

TEST(TableListData, ModelsStartEmptyAndIdleInDeskOrder) {
  TableListData data(CREATED);
  // The null entry is skipped without leaving a gap, and the given order is kept: `rebuild` does
  // not sort, so 9 stays ahead of 3.
  data.rebuild({desk(9), desk(3), nullptr, desk(5)});
  ASSERT_EQ(data.size(), 3u);
  EXPECT_EQ(data.tables()[0]->vipDeskData->iTableID, 9);
  EXPECT_EQ(data.tables()[2]->vipDeskData->iTableID, 5);
  for (const auto& table : data.tables()) {
    EXPECT_FALSE(table->bIsPlaying);
    EXPECT_EQ(table->getEmptySeatArr(), (std::vector<int>{0, 1, 2}));
  }
}

TEST(TableListData, ServerNumbersFindTheirTablePerRoomType) {
  struct Case {
    int roomType;
    std::int64_t wire;
    std::optional<std::size_t> index;  // of tables 1..20 in order
  };
  // In numbered and automatic rooms number n means table n + 1, so 19 finds table 20 and 20 finds
  // nothing. In created rooms it is the id itself, so 0 finds nothing. One more than 2147483647
  // does not fit an int, and that number must still find no table.
  const Case cases[] = {
      {NUMBERED, 0, 0},
      {NUMBERED, 19, 19},
      {NUMBERED, 20, std::nullopt},
      {NUMBERED, -1, std::nullopt},
      {AUTOMATIC, 0, 0},
      {AUTOMATIC, 6, 6},
      {CREATED, 0, std::nullopt},
      {CREATED, 7, 6},
      {CREATED, 20, 19},
      {CREATED, 21, std::nullopt},
      {NUMBERED, 2147483647, std::nullopt},
  };
  for (const Case& c : cases) {
    TableListData data = list(c.roomType, 20);
    EXPECT_EQ(data.indexOfWireNumber(c.wire), c.index) << "room type " << c.roomType << " number " << c.wire;
    EXPECT_EQ(data.getTableStatusByID(c.wire) != nullptr, c.index.has_value());
  }
}

TEST(TableListData, GameStartOfTableZeroMarksTableOneInANumberedRoom) {
  TableListData data = list(NUMBERED, 20);
  // The result is the position of the changed table; an unknown number gives no value and changes
  // nothing.
  EXPECT_EQ(data.setTableStatus(0, true), 0u);
  EXPECT_TRUE(data.tables()[0]->bIsPlaying);
  EXPECT_TRUE(data.isTablePlay(0));
  EXPECT_FALSE(data.isTablePlay(1));
  EXPECT_FALSE(data.setTableStatus(99, true).has_value());
}

TEST(TableListData, ADeskOfSevenSeatsThePlayerAtTableSevenInACreatedRoom) {
  TableListData data = list(CREATED, 10);
  auto lisi = player(1001, 7, 2);
  EXPECT_EQ(data.userSitDown(lisi), 6u);
  EXPECT_EQ(data.tables()[6]->getChairUserInfo(2), lisi);
  EXPECT_EQ(data.tables()[6]->getEmptySeatArr(), (std::vector<int>{0, 1}));
}

TEST(TableListData, ChairsOutsideTheTableChangeNothing) {
  TableListData data = list(CREATED, 3);
  // Valid chairs are 0 to 2. Sitting down at 3 or -1 is ignored, and so is standing up from 5, but
  // -1 on a stand-up stands for the whole table.
  data.userSitDown(player(1, 1, 3));
  data.userSitDown(player(2, 1, -1));
  EXPECT_EQ(data.tables()[0]->getEmptySeatArr(), (std::vector<int>{0, 1, 2}));
  data.userSitDown(player(3, 1, 0));
  data.userSitDown(player(4, 1, 1));
  data.userStandUp(1, 5);
  EXPECT_EQ(data.tables()[0]->getEmptySeatArr(), (std::vector<int>{2}));
  EXPECT_EQ(data.tables()[0]->getChairUserInfo(7), nullptr);
  data.userStandUp(1);
  EXPECT_EQ(data.tables()[0]->getEmptySeatArr(), (std::vector<int>{0, 1, 2})) << "chair -1 empties the table";
}

TEST(TableListData, InitDataSeatsThoseWhoSitAndMarksThePlayingTables) {
  TableListData data = list(NUMBERED, 6);
  // Statuses 0 to 5 at tables 1 to 6 (server numbers 0 to 5).
  std::vector<std::shared_ptr<UserInfo>> room;
  // The loop value serves as both table number and status: the player with status 5 sits at server
  // number 5, which is table 6.
  for (int status = 0; status <= 5; ++status) {
    room.push_back(player(100 + status, status, 1, status));
  }
  EXPECT_EQ(data.initData(room), 4) << "statuses 1, 2, 4 and 5 sit";
  const std::vector<bool> seated{false, true, true, false, true, true};
  for (int i = 0; i < 6; ++i) {
    EXPECT_EQ(data.tables()[i]->getChairUserInfo(1) != nullptr, seated[i]) << "status " << i;
    EXPECT_EQ(data.tables()[i]->bIsPlaying, i == 5) << "status " << i;
  }
  EXPECT_EQ(data.tables()[2]->getChairUserInfo(1), room[2]) << "the chair holds the room's own record";
}

TEST(TableListData, KickEmptiesTheChairAndPutsThePlayerBackInTheRoom) {
  TableListData data = list(CREATED, 3);
  auto lisi = player(1001, 2, 1, PublicStaticData::USER_STATE_READY);
  data.userSitDown(lisi);
  EXPECT_EQ(data.kickUser(2, 0), nullptr) << "an empty chair";
  EXPECT_EQ(data.kickUser(9, 1), nullptr) << "no such table";
  EXPECT_EQ(data.kickUser(2, 1), lisi);
  // The kick changes the player's own record too, so whoever shares that record sees the player as
  // no longer seated.
  EXPECT_EQ(lisi->_statue, PublicStaticData::USER_STATE_NONE);
  EXPECT_EQ(data.tables()[1]->getChairUserInfo(1), nullptr);
}

TEST(TableListData, RebuildDropsSeatsAndPlayingFlags) {
  TableListData data = list(CREATED, 3);
  data.userSitDown(player(1, 1, 0));
  data.setTableStatus(2, true);
  // Holding the old model keeps it alive, so the pointer comparison is meaningful and its emptied
  // chairs can be checked after the rebuild.
  auto before = data.tables()[0];
  data.rebuild(numberedDesks(4));
  EXPECT_NE(data.tables()[0], before);
  EXPECT_EQ(before->getChairUserInfo(0), nullptr) << "the old model lets go of its players";
  for (const auto& table : data.tables()) {
    EXPECT_FALSE(table->bIsPlaying);
    EXPECT_EQ(table->getEmptySeatArr().size(), 3u);
  }
}

TEST(TableListData, ARepeatedDeskIdFindsItsFirstTable) {
  TableListData data(CREATED);
  data.rebuild({desk(4), desk(4), desk(5)});
  // Both desks with id 4 keep their places, so desk 5 is at position 2 and not 1.
  EXPECT_EQ(data.indexOfWireNumber(4), 0u);
  EXPECT_EQ(data.indexOfWireNumber(5), 2u);
}

// Players per table in list order; -1 marks a table whose hand runs (with nobody on it).
struct QuickCase {
  const char* about;
  std::vector<int> players;
  std::optional<std::size_t> table;
  // Compared only when a table is expected; in the cases without one the value is a filler.
  int chair;
};

TEST(TableListData, QuickJoinTakesTheFullestTableThatHasRoom) {
  const QuickCase cases[] = {
      {"0, 2 and 1 players: the second, one chair left", {0, 2, 1}, 1, 2},
      {"0 and 1 players: the second, two chairs left", {0, 1}, 1, 1},
      {"empty tables: the first at chair 0", {0, 0, 0}, 0, 0},
      {"full tables are passed over", {3, 3, 0}, 2, 0},
      {"a running hand is passed over even with room", {-1, 0}, 1, 0},
      {"nothing qualifies", {3, -1}, std::nullopt, 0},
      {"no table", {}, std::nullopt, 0},
  };
  for (const QuickCase& c : cases) {
    TableListData data = list(NUMBERED, static_cast<int>(c.players.size()));
    int id = 1;
    for (std::size_t t = 0; t < c.players.size(); ++t) {
      if (c.players[t] < 0) {
        data.setTableStatus(static_cast<int>(t), true);
      }
      for (int chair = 0; chair < c.players[t]; ++chair) {
        // Chairs fill from 0 upwards, so the first free chair equals the number of players: two
        // players leave chair 2.
        data.userSitDown(player(id++, static_cast<int>(t), chair));
      }
    }
    // On equal counts the earlier table wins, as the case of three empty tables shows by expecting
    // position 0.
    auto pick = data.quickJoinPick();
    ASSERT_EQ(pick.has_value(), c.table.has_value()) << c.about;
    if (pick) {
      EXPECT_EQ(pick->table, data.tables()[*c.table]) << c.about;
      EXPECT_EQ(pick->chair, c.chair) << c.about;
    }
  }
}

TEST(TableListData, QuickJoinSendsTheServersNumberOfThePickedTable) {
  struct Case {
    int roomType;
    std::int64_t wire;
  };
  // The second of three tables has one player: it is picked, at chair 1.
  for (const Case& c : {Case{NUMBERED, 1}, Case{AUTOMATIC, 1}, Case{CREATED, 2}}) {
    TableListData data = list(c.roomType, 3);
    // The player is seated through the number for table 2 in this room type, 1, 1 or 2, so the
    // same table is picked in each pass.
    data.userSitDown(player(5, static_cast<int>(TableNumber::wireNumberOf(c.roomType, 2)), 0));
    auto pick = data.quickJoinPick();
    ASSERT_TRUE(pick);
    const JoinOutcome out = JoinRule::sitDown(pick->table, pick->chair, 80358, c.roomType);
    ASSERT_EQ(out.kind, JoinOutcome::Kind::SitDown);
    const SentSitDown s = sent(out.request);
    EXPECT_EQ(s.numbers, (std::vector<std::int64_t>{80358, 1, c.wire, 1})) << "room type " << c.roomType;
    // A quick join carries no password item at all, unlike the dialog's submit, which includes one
    // even when it is empty.
    EXPECT_FALSE(s.password);
  }
}

}  // namespace
}  // namespace app

namespace app {
namespace {

using namespace testsupport;

std::vector<int> tableIds(const TableListData& data) {
  std::vector<int> ids;
  for (const auto& table : data.tables()) {
    ids.push_back(table->vipDeskData->iTableID);
  }
  return ids;
}

TEST(TableListData, ADeskInsertedTakesItsPlaceInTheRoomsOrderAndTheOthersKeepTheirState) {
  TableListData data(CREATED);
  data.rebuild({desk(10), desk(20), desk(30)});
  data.userSitDown(player(1, 20, 2));
  data.setTableStatus(30, true);
  // Held so that the later comparison can tell a moved model from a newly made one with the same
  // id.
  const auto twenty = data.tables()[1];
  struct Case {
    std::shared_ptr<CreateRoomData> desk;
    std::size_t at;
  };
  // Each position is the one at the moment of insertion, so the cases depend on their order. 25
  // goes between 20 and 30, 5 goes first and 99 last. Desk 7 has bVipSort 1 and goes ahead of
  // smaller ids. The smallest int follows it at 1, and desk 1 lands at 2.
  const Case cases[] = {
      {desk(25), 2},
      {desk(5), 0},
      {desk(99), 5},
      {desk(7, {}, 0, 1), 0},
      {desk(-2147483647 - 1), 1},
      // bVipSort 2 shows the mark but sorts with the plain desks.
      {desk(1, {}, 0, 2), 2},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(data.insert(c.desk), c.at) << "desk " << c.desk->iTableID;
  }
  EXPECT_EQ(tableIds(data), (std::vector<int>{7, -2147483647 - 1, 1, 5, 10, 20, 25, 30, 99}));
  EXPECT_EQ(data.tables()[5], twenty) << "the same model";
  EXPECT_EQ(data.getTableStatusByID(20)->getChairUserInfo(2)->_chrId, 1);
  EXPECT_TRUE(data.isTablePlay(30));
  // Six insertions have shifted the tables, so each id is looked up again to show that none still
  // leads to an old position.
  for (int id : tableIds(data)) {
    const auto index = data.indexOfTableId(id);
    ASSERT_TRUE(index) << id;
    EXPECT_EQ(data.tables()[*index]->vipDeskData->iTableID, id);
  }
}

TEST(TableListData, RemovedDesksLeaveTheirTableAloneAndAreNotFoundAgain) {
  TableListData data(CREATED);
  data.rebuild({desk(1), desk(2), desk(3), desk(3), desk(4)});
  const auto two = data.tables()[1];
  data.userSitDown(player(1, 2, 0));
  // The result is the position the desk had. Removing it again gives no value.
  EXPECT_EQ(data.remove(2), 1u);
  EXPECT_EQ(two->getChairUserInfo(0), nullptr) << "the removed model lets go of its player";
  EXPECT_EQ(data.remove(2), std::nullopt);
  EXPECT_EQ(data.indexOfTableId(2), std::nullopt);
  // The ids are now 1, 3, 3, 4. One call takes away just the first 3, after which the second one
  // is at position 1 and desk 4 moves up to 2.
  EXPECT_EQ(data.remove(3), 1u);
  EXPECT_EQ(data.indexOfTableId(3), 1u) << "the repeated id is found next";
  EXPECT_EQ(data.indexOfTableId(4), 2u);
  EXPECT_EQ(tableIds(data), (std::vector<int>{1, 3, 4}));
}

TEST(TableListData, ManyInsertionsAtOnePlaceStillFindEveryTable) {
  // Each desk lands right after the first table, before the one inserted last, so the spacing of the order
  // numbers runs out and the list is numbered anew now and then.
  TableListData data(CREATED);
  data.rebuild({desk(0), desk(1000000)});
  for (int i = 1; i <= 200; ++i) {
    // Each new id is one smaller than the last, from 999999 down to 999800, so it belongs directly
    // after desk 0, at position 1 every time.
    ASSERT_EQ(data.insert(desk(1000000 - i)), 1u);
  }
  ASSERT_EQ(data.size(), 202u);
  const auto ids = tableIds(data);
  // Order and lookup are checked separately: a renumbering could keep the list sorted and still
  // leave an id pointing to the wrong position.
  EXPECT_TRUE(std::is_sorted(ids.begin(), ids.end()));
  for (std::size_t i = 0; i < ids.size(); ++i) {
    EXPECT_EQ(data.indexOfTableId(ids[i]), i) << ids[i];
  }
}

}  // namespace
}  // namespace app
