/*
 * Checks how card ids map to face codes, points and names, and how a hand's end record totals its
 * fans. In the rows below, ids 0 to 9 take face codes 12 to 21 and ids 10 to 19 take 1 to 10, so
 * cardName is looked up by id and cardName2 by face code. The fan total starts from yingXi and
 * depends on the slot, the value and the room mode.
 */
#include "app/model/game/CardCode.h"

#include <gtest/gtest.h>

#include <string>

#include "app/model/game/CardStyleData.h"
#include "app/model/game/FightRecords.h"

namespace app {
namespace {

TEST(CardCode, EveryCardItsFaceValueAndName) {
  struct Row {
    int id;
    int faceCode;
    const char* name;
  };
  const Row rows[] = {{0, 12, "小一"}, {1, 13, "小二"}, {4, 16, "小五"},  {9, 21, "小十"}, {10, 1, "大壹"},
                      {11, 2, "大贰"}, {15, 6, "大陆"}, {19, 10, "大拾"}, {-1, -1, "NULL"}};
  for (const auto& row : rows) {
    SCOPED_TRACE(row.id);
    EXPECT_EQ(CardCode::orgNum(row.id), row.faceCode);
    EXPECT_EQ(CardStyleData::cardName(row.id), row.name);
    if (row.id >= 0) {
      EXPECT_EQ(CardStyleData::cardName2(row.faceCode), row.name);
      // Both suits meet on the same point because 12 to 21 and 1 to 10 leave the same remainders
      // by 11: 小五 has code 16, and 16 % 11 is 5.
      EXPECT_EQ(CardCode::pointNum(row.id), row.faceCode % 11);
    }
  }
  EXPECT_EQ(CardCode::pointNum(-1), -1);
  // One past the last card, the id comes back unchanged instead of as -1.
  EXPECT_EQ(CardCode::orgNum(20), 20);
}

TEST(CardCode, NamesOutsideTheirTablesAreNull) {
  for (const int index : {-100, -1, 20, 21, 22, 1000}) {
    SCOPED_TRACE(index);
    EXPECT_EQ(CardStyleData::cardName(index), "NULL");
    if (index != 20 && index != 21) {
      EXPECT_EQ(CardStyleData::cardName2(index), "NULL");
    }
  }
  EXPECT_EQ(CardStyleData::cardName2(0), "NULL");
  EXPECT_EQ(CardStyleData::cardName2(11), "NULL");
  EXPECT_EQ(CardStyleData::cardName2(21), "小十");
}

TEST(CardCode, ErQiShiCardsOfBothSuits) {
  std::string found;
  // The range runs past both ends of the ids, so the string also proves that -2, -1, 20 and 21 are
  // refused.
  for (int id = -2; id <= 21; ++id) {
    if (CardCode::isErQiShi(id)) found += std::to_string(id) + " ";
  }
  EXPECT_EQ(found, "1 6 9 11 16 19 ");
}

TEST(GameEndRecordFanTotal, AddedAndMultiplyingFans) {
  struct Case {
    const char* name;
    int yingXi;
    std::vector<std::pair<int, int>> fans;
    int roomMode;
    std::int64_t total;
  };
  // A multiplier v adds yingXi × (v - 1) to the sum and does not compound: 10 with two multipliers
  // of 2 is 10 + 10 + 10 = 30. In the last case four products near 2^62 exceed the signed 64-bit
  // range, so the total is capped.
  const std::vector<Case> cases = {
      {"15 + 3 + 15 × 1", 15, {{0, 3}, {9, 2}}, 0, 33},
      {"two multipliers of 2 on 10 give 30, not 40", 10, {{9, 2}, {12, 2}}, 0, 30},
      {"values of 0 and below are skipped", 10, {{0, 0}, {1, -5}, {9, -2}}, 0, 10},
      {"slot 15 adds in mode 1", 10, {{15, 3}}, 1, 13},
      {"slot 15 multiplies in mode 2", 10, {{15, 3}}, 2, 30},
      {"slot 16 multiplies in mode 3", 10, {{16, 2}}, 3, 20},
      {"past 32 bits", 2147483647, {{9, 3}}, 0, 3 * std::int64_t{2147483647}},
      {"four multipliers near 2^31 stop at the 64-bit bound",
       2147483647,
       {{9, 2147483647}, {12, 2147483647}, {15, 2147483647}, {16, 2147483647}},
       2,
       INT64_MAX},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    GameEndRecord end;
    end.yingXi = c.yingXi;
    for (const auto& [slot, value] : c.fans) end.xiArray[static_cast<std::size_t>(slot)] = value;
    EXPECT_EQ(end.fanTotal(c.roomMode), c.total);
  }
}

}  // namespace
}  // namespace app
