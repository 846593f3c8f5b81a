/*
 * Checks how player records turn into seats and playing marks on a table list. A record's status
 * decides whether its player takes the chair and whether the table counts as playing. `rebuild`
 * swaps the desks and then restores seats from the room's records and marks from the desks that
 * stay, where the list's own `rebuild` would start empty.
 */
#include "app/view/hall/RoomSeats.h"

#include <gtest/gtest.h>

#include "app/model/PublicStaticData.h"
#include "app/view/hall/TableListData.h"
#include "app/view/hall/TableStatus.h"
#include "tests/app/view/hall/HallRecords.h"

namespace app {
namespace {

using namespace testsupport;

constexpr int CREATED = PublicStaticData::ROOM_TYPE_VIP;

// The room type is the one where a server number equals the desk id, so records in these cases can
// name desks directly.
TableListData createdTables(std::vector<int> ids) {
  TableListData data(CREATED);
  std::vector<std::shared_ptr<CreateRoomData>> desks;
  for (int id : ids) {
    desks.push_back(desk(id));
  }
  data.rebuild(desks);
  return data;
}

TEST(RoomSeats, ARecordSeatsItsPlayerByItsStatus) {
  struct Case {
    int status;
    bool sits;
    bool playing;
  };
  // Statuses 1, 2, 4 and 5 take the chair, and 5 also marks the table as playing. 0, 3, 6 and -1
  // leave both the chair and the mark untouched.
  const Case cases[] = {{0, false, false}, {1, true, false}, {2, true, false},  {3, false, false},
                        {4, true, false},  {5, true, true},  {6, false, false}, {-1, false, false}};
  for (const Case& c : cases) {
    TableListData data = createdTables({1, 2});
    // Desk 2 is at position 1 of the list. Desk 1 is there to show that a playing status marks no
    // other table.
    const auto record = player(7, 2, 1, c.status);
    EXPECT_EQ(RoomSeats::seat(data, record), c.sits) << "status " << c.status;
    EXPECT_EQ(data.tables()[1]->getChairUserInfo(1), c.sits ? record : nullptr) << "status " << c.status;
    EXPECT_EQ(data.tables()[1]->bIsPlaying, c.playing) << "status " << c.status;
    EXPECT_FALSE(data.tables()[0]->bIsPlaying);
  }
}

TEST(RoomSeats, SeatingTheSameRecordAgainChangesNothingAndNoRecordSeatsNobody) {
  TableListData data = createdTables({1});
  const auto record = player(7, 1, 2);
  RoomSeats::seat(data, record);
  RoomSeats::seat(data, record);
  EXPECT_EQ(data.tables()[0]->getEmptySeatArr(), (std::vector<int>{0, 1}));
  EXPECT_FALSE(RoomSeats::seat(data, nullptr));
  EXPECT_TRUE(RoomSeats::seat(data, player(8, 99, 0))) << "a sit-down at no listed table still counts";
  EXPECT_EQ(data.tables()[0]->getEmptySeatArr(), (std::vector<int>{0, 1}));
}

TEST(RoomSeats, ARebuildKeepsTheSeatsAndThePlayingMarksOfTheDesksThatStay) {
  TableListData data = createdTables({30, 31, 32});
  // The third player has status 0 and stands, so desk 32 will carry a mark without anybody seated
  // at it.
  const std::vector<std::shared_ptr<UserInfo>> room{player(1, 30, 0), player(2, 31, 1, 5), player(3, 32, 2, 0)};
  RoomSeats::seatAll(data, room);
  data.setTableStatus(30, true);
  data.setTableStatus(32, true);

  // Desk 32 is left out and desk 33 is put first, so the desks that stay also change position;
  // seats and marks have to follow the id and not the position.
  RoomSeats::rebuild(data, {desk(33), desk(30), desk(31)}, room);
  ASSERT_EQ(data.size(), 3u);
  EXPECT_EQ(data.tables()[0]->getEmptySeatArr().size(), 3u) << "a new desk starts empty";
  EXPECT_FALSE(data.tables()[0]->bIsPlaying);
  EXPECT_EQ(data.tables()[1]->getChairUserInfo(0), room[0]) << "the room's own record";
  EXPECT_TRUE(data.tables()[1]->bIsPlaying) << "the mark of a desk that stays";
  EXPECT_EQ(data.tables()[2]->getChairUserInfo(1), room[1]);
  EXPECT_TRUE(data.tables()[2]->bIsPlaying) << "its player plays";
  EXPECT_FALSE(data.getTableStatusByID(32)) << "a removed desk is gone with its mark";

  // Desk 32 was marked as playing earlier, but the rebuild before this one dropped it. No mark is
  // remembered for a desk that was absent in between.
  RoomSeats::rebuild(data, {desk(32)}, room);
  EXPECT_FALSE(data.tables()[0]->bIsPlaying) << "a desk that comes back starts anew";
  EXPECT_EQ(data.tables()[0]->getEmptySeatArr().size(), 3u) << "its player stands";
}

}  // namespace
}  // namespace app
