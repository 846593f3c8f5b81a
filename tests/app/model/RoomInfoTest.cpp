#include "app/model/RoomInfo.h"

#include <gtest/gtest.h>

#include "tests/support/Diagnostics.h"

#include <algorithm>
#include <string>

#include "app/model/PublicStaticData.h"

namespace app {
namespace {

std::shared_ptr<CreateRoomData> desk(int id, int vip = 0, std::string name = "desk") {
  auto d = std::make_shared<CreateRoomData>();
  d->iTableID = id;
  d->bVipSort = vip;
  d->szTableName = std::move(name);
  return d;
}

std::vector<int> ids(const std::vector<RoomInfo::Desk>& desks) {
  std::vector<int> out;
  for (const auto& d : desks) {
    out.push_back(d->iTableID);
  }
  return out;
}

RoomInfo vipRoom() {
  RoomInfo room;
  room._roomType = PublicStaticData::ROOM_TYPE_VIP;
  room._deskCount = 3;
  room._baseRate = 2;
  return room;
}

TEST(RoomInfo, NumberedTablesUntilTheFirstDeskThenOnlyCreatedDesks) {
  RoomInfo room = vipRoom();
  auto numbered = room.getDeskArray();
  ASSERT_EQ(ids(numbered), (std::vector<int>{1, 2, 3}));
  EXPECT_EQ(numbered[0]->szTableName, "Tolvane");
  EXPECT_EQ(numbered[0]->iBaseScore, 2);
  EXPECT_EQ(numbered[0]->iMinPos, 10);
  EXPECT_NE(room.getDeskArray()[0], numbered[0]) << "numbered tables are made afresh on every call";

  room.addUserDesk(desk(7));
  EXPECT_EQ(ids(room.getDeskArray()), (std::vector<int>{7}));
  room.removeUserDesk(7);
  EXPECT_TRUE(room.getDeskArray().empty()) << "an emptied desk list shows no table";
  room.addUserDesk(desk(8));
  room.clearDesks();
  ASSERT_TRUE(room.userDesks.has_value());
  EXPECT_TRUE(room.getDeskArray().empty());
}

TEST(RoomInfo, VipDesksComeFirstThenAscendingIds) {
  RoomInfo room = vipRoom();
  for (auto d : {desk(3), desk(9, 1), desk(1), desk(5, 1), desk(2, 2)}) {
    room.addUserDesk(d);
  }
  // bVipSort 2 shows a mark but sorts with the plain desks.
  EXPECT_EQ(ids(room.getDeskArray()), (std::vector<int>{5, 9, 1, 2, 3}));
  EXPECT_EQ(RoomInfo::sortFun(*desk(4), *desk(4)), 0);
  EXPECT_LT(RoomInfo::sortFun(*desk(40, 1), *desk(4)), 0);
  EXPECT_GT(RoomInfo::sortFun(*desk(4), *desk(40, 1)), 0);
}

TEST(RoomInfo, DesksAreKeptOnlyInRoomsOfCreatedTables) {
  for (int type : {PublicStaticData::ROOM_TYPE_NOR, PublicStaticData::ROOM_TYPE_AUTO}) {
    RoomInfo room;
    room._roomType = type;
    room._deskCount = 2;
    room.addUserDesk(desk(7));
    EXPECT_FALSE(room.userDesks.has_value());
    EXPECT_EQ(ids(room.getDeskArray()), (std::vector<int>{1, 2}));
    CreateRoomData changed;
    changed.iTableID = 7;
    EXPECT_EQ(room.editUserDesk(changed), nullptr);
  }
}

TEST(RoomInfo, EditCopiesEveryFieldOfTheListedDeskOnly) {
  RoomInfo room = vipRoom();
  auto listed = desk(4, 0, "old");
  room.addUserDesk(listed);

  CreateRoomData unknown;
  unknown.iTableID = 5;
  EXPECT_EQ(room.editUserDesk(unknown), nullptr);
  EXPECT_EQ(listed->szTableName, "old");

  CreateRoomData changed;
  changed.iRoomID = 11;
  changed.iUserID = 12;
  changed.iTableID = 4;
  changed.szTableName = "新桌";
  changed.szPassword = "pw";
  changed.iMinPos = 13;
  changed.iBaseScore = 14;
  changed.iSitLimit = 15;
  changed.bVipSort = 1;
  changed.lCreateTime = 16;
  changed.lEndTime = 17;
  auto edited = room.editUserDesk(changed);
  ASSERT_EQ(edited, listed);
  EXPECT_EQ(listed->iRoomID, 11);
  EXPECT_EQ(listed->iUserID, 12);
  EXPECT_EQ(listed->szTableName, "新桌");
  EXPECT_EQ(listed->szPassword, "pw");
  EXPECT_EQ(listed->iMinPos, 13);
  EXPECT_EQ(listed->iBaseScore, 14);
  EXPECT_EQ(listed->iSitLimit, 15);
  EXPECT_EQ(listed->bVipSort, 1);
  EXPECT_EQ(listed->lCreateTime, 16);
  EXPECT_EQ(listed->lEndTime, 17);
  EXPECT_EQ(room.findUserDesk(4), listed);
  EXPECT_EQ(room.findUserDesk(5), nullptr);
  room.removeUserDesk(99);
  EXPECT_EQ(room.userDesks->size(), 1u);
}

TEST(CreateRoomData, SendItemsFollowTheWireOrder) {
  CreateRoomData d;
  d.iTableID = 3;
  d.szTableName = "t";
  const auto items = d.createSendData();
  ASSERT_EQ(items.size(), 11u);
  EXPECT_EQ(items[2].type, "DWORD");
  EXPECT_EQ(items[2].number(), 3);
  EXPECT_EQ(items[3].type, "TCHAR");
  EXPECT_EQ(items[3].len, 32);
  EXPECT_EQ(items[4].len, 16);
  SendItem::Bytes payload;
  for (const auto& item : items) {
    item.appendTo(payload);
  }
  EXPECT_EQ(payload.size(), static_cast<std::size_t>(CreateRoomData::dataSize));
  EXPECT_EQ(payload[8], 3);
  EXPECT_EQ(payload[12], 't');
}

}  // namespace
}  // namespace app

namespace app {
namespace {

// A count out of range is clamped with one diagnostic line naming it.
TEST(RoomInfo, TableCountIsClampedToNoneAndTheMost) {
  struct Case {
    int deskCount;
    std::size_t tables;
  };
  const Case cases[] = {{-5, 0},
                        {0, 0},
                        {1, 1},
                        {120, 120},
                        {RoomInfo::MAX_DESK_COUNT, 10000},
                        {10001, 10000},
                        {2147483647, 10000},
                        {-2147483647 - 1, 0}};
  for (const Case& c : cases) {
    RoomInfo room;
    room._deskCount = c.deskCount;
    testsupport::captureDiagnostics();
    const auto desks = room.getDeskArray();
    const std::string diagnostics = testsupport::capturedDiagnostics();
    ASSERT_EQ(desks.size(), c.tables) << "desk count " << c.deskCount;
    const bool clamped = c.deskCount < 0 || c.deskCount > RoomInfo::MAX_DESK_COUNT;
    EXPECT_EQ(std::count(diagnostics.begin(), diagnostics.end(), '\n'), clamped ? 1 : 0)
        << "desk count " << c.deskCount << ": " << diagnostics;
    if (clamped) {
      EXPECT_NE(diagnostics.find(std::to_string(c.deskCount)), std::string::npos) << diagnostics;
    }
    if (!desks.empty()) {
      EXPECT_EQ(desks.back()->iTableID, static_cast<int>(c.tables));
    }
  }
}

}  // namespace
}  // namespace app

namespace app {
namespace {

TEST(RoomInfo, CreatedDesksAreRefusedForARepeatedIdAndBeyondTheMost) {
  RoomInfo room = vipRoom();
  EXPECT_TRUE(room.addUserDesk(desk(1, 0, "first")));
  EXPECT_FALSE(room.addUserDesk(desk(1, 0, "second")));
  EXPECT_FALSE(room.addUserDesk(nullptr));
  EXPECT_EQ(room.findUserDesk(1)->szTableName, "first");
  for (int id = 2; id <= RoomInfo::MAX_DESK_COUNT; ++id) {
    ASSERT_TRUE(room.addUserDesk(desk(id)));
  }
  EXPECT_FALSE(room.addUserDesk(desk(0))) << "one more than the most";
  EXPECT_EQ(room.getDeskArray().size(), static_cast<std::size_t>(RoomInfo::MAX_DESK_COUNT));
  room.removeUserDesk(5000);
  EXPECT_EQ(room.findUserDesk(5000), nullptr);
  EXPECT_TRUE(room.addUserDesk(desk(0))) << "room again after a removal";
  EXPECT_FALSE(room.addUserDesk(desk(-2147483647 - 1))) << "full again";
}

TEST(RoomInfo, TheLookUpByIdFollowsEveryChangeOfTheList) {
  RoomInfo room = vipRoom();
  room.addUserDesk(desk(3));
  room.addUserDesk(desk(4));
  room.clearDesks();
  EXPECT_EQ(room.findUserDesk(3), nullptr);
  EXPECT_TRUE(room.addUserDesk(desk(3)));
  RoomInfo copy = room;
  copy.forgetDesks();
  EXPECT_FALSE(copy.userDesks.has_value());
  EXPECT_EQ(copy.findUserDesk(3), nullptr);
  EXPECT_TRUE(copy.addUserDesk(desk(3)));
  EXPECT_NE(room.findUserDesk(3), copy.findUserDesk(3));
}

}  // namespace
}  // namespace app
