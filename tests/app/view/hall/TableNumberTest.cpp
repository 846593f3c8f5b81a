/*
 * Checks the conversion between a desk id and the number the server uses for it, in both
 * directions, for room types 0, 1 and 2. Types 0 and 1 shift by one, while type 2 passes the
 * number through unchanged.
 */
#include "app/view/hall/TableNumber.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

namespace app {
namespace {

TEST(TableNumber, EachRoomTypeMapsDeskIdsAndServerNumbers) {
  struct Case {
    int roomType;
    std::int64_t iTableID;
    std::int64_t wire;
  };
  // Numbered (0) and automatic (1) rooms count the server's tables from 0; player-created rooms (2) by id.
  const Case cases[] = {
      {0, 1, 0}, {0, 7, 6}, {0, 120, 119}, {1, 1, 0}, {1, 7, 6}, {2, 1, 1}, {2, 7, 7}, {2, 120, 120},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(TableNumber::wireNumberOf(c.roomType, c.iTableID), c.wire) << "room type " << c.roomType;
    EXPECT_EQ(TableNumber::tableIdOf(c.roomType, c.wire), c.iTableID) << "room type " << c.roomType;
  }
}

TEST(TableNumber, ExtremeServerNumbersDoNotOverflow) {
  // The limits are those of 32 bits but are held in 64, so most + 1 is 2147483648 and a conversion
  // done in 32 bits would miss it.
  const std::int64_t most = std::numeric_limits<std::int32_t>::max();
  const std::int64_t least = std::numeric_limits<std::int32_t>::min();
  EXPECT_EQ(TableNumber::tableIdOf(0, most), most + 1);
  EXPECT_EQ(TableNumber::tableIdOf(1, least), least + 1);
  EXPECT_EQ(TableNumber::tableIdOf(2, -1), -1);
  EXPECT_EQ(TableNumber::wireNumberOf(0, least), least - 1);
}

}  // namespace
}  // namespace app
