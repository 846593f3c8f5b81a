/*
 * Compares fight requests, byte for byte, with packets built by hand from 32-bit values. The
 * writer tests cover the meld list alone through buildPayload; the request tests send a finished
 * request through packetOf, which adds the header. That header is four LONGs: command, sub
 * command, 0 and the packet's length in bytes, its own 16 included.
 */
#include "app/event/FightRequests.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <vector>

#include "app/control/fight/AnalyzeFight.h"
#include "app/control/socket/SocketDataAnalyze.h"

namespace app {
namespace {

using Bytes = std::vector<std::uint8_t>;

// LONGs as little-endian bytes, written by hand.
Bytes longs(std::initializer_list<std::int32_t> values) {
  Bytes out;
  for (const auto value : values) {
    // Shifting the unsigned form keeps negative values well defined: -1 becomes four bytes of
    // 0xFF.
    const auto v = static_cast<std::uint32_t>(value);
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
  }
  return out;
}

Bytes join(std::initializer_list<Bytes> parts) {
  Bytes out;
  for (const auto& p : parts) out.insert(out.end(), p.begin(), p.end());
  return out;
}

Bytes repeat(const Bytes& part, int times) {
  Bytes out;
  for (int i = 0; i < times; ++i) out.insert(out.end(), part.begin(), part.end());
  return out;
}

Bytes packetOf(const SendRequest& request) {
  // Dereferences sendData unchecked, so a request passed here must have it set, even if it is
  // empty.
  return SocketDataAnalyze::AnalyzeSend(*request.sendData, request.command, request.subCommand);
}

// The list is a count and a total huXi, then seven groups of six LONGs: type, huXi and four cards,
// with -1 for an empty place. That is 2 + 7 × 6 = 44 LONGs, or 176 bytes, even for no melds.
TEST(AnalyzeFightWriters, EmptyMeldList) {
  EXPECT_EQ(SocketDataAnalyze::buildPayload(AnalyzeFight::writeCardArray(0)),
            join({longs({0, 0}), repeat(longs({0, 0, -1, -1, -1, -1}), 7)}));
}

TEST(AnalyzeFightWriters, OneMeldRepeatsTypeAndHuXiInTheEmptyGroups) {
  EXPECT_EQ(SocketDataAnalyze::buildPayload(AnalyzeFight::writeCardArray(1, 5, 3, {6, 6, 6})),
            join({longs({1, 3}), longs({5, 3, 6, 6, 6, -1}), repeat(longs({5, 3, -1, -1, -1, -1}), 6)}));
}

// The count is written as given, but it does not change the layout: 9 still yields seven groups,
// and the fifth card is dropped.
TEST(AnalyzeFightWriters, AlwaysSevenGroupsOfFourCards) {
  EXPECT_EQ(SocketDataAnalyze::buildPayload(AnalyzeFight::writeCardArray(9, 3, 1, {1, 2, 3, 4, 5})),
            join({longs({9, 1}), repeat(longs({3, 1, 1, 2, 3, 4}), 7)}));
  // A negative count keeps the full size too.
  EXPECT_EQ(SocketDataAnalyze::buildPayload(AnalyzeFight::writeCardArray(-1, 3, 1, {1})).size(), 176u);
}

TEST(FightRequests, OutCardPacket) {
  const SendRequest request = outCardRequest(2, 19);
  EXPECT_EQ(request.type, "outCard");
  EXPECT_EQ(packetOf(request), join({longs({4, 110, 0, 24}), longs({2, 19})}));
}

TEST(FightRequests, EveryClaimAnswerPacket) {
  // The length is 16 for the header, 12 for the three leading LONGs and 176 for the meld list, 204
  // in all.
  const Bytes header = longs({4, 111, 0, 204});
  const Bytes noMeld = join({longs({0, 0}), repeat(longs({0, 0, -1, -1, -1, -1}), 7)});
  struct Case {
    const char* name;
    SendRequest request;
    Bytes payload;
  };
  // Each payload opens with the answer's code (1, 2, 64 or 128) and the request's first two
  // arguments. 吃 builds its run upwards from the third argument, so 2 gives 2, 3, 4. 碰 repeats its
  // card three times and counts huXi 3 for the 二七十 cards here, but 2 for 大叁.
  const std::vector<Case> cases = {
      {"吃 of 小三 小四 小五", eatRequest(1, 0, 2),
       join({longs({1, 1, 0}), longs({1, 0}), longs({3, 0, 2, 3, 4, -1}), repeat(longs({3, 0, -1, -1, -1, -1}), 6)})},
      {"碰 of 小七, a 二七十 card", pengRequest(0, 2, 6),
       join({longs({2, 0, 2}), longs({1, 3}), longs({5, 3, 6, 6, 6, -1}), repeat(longs({5, 3, -1, -1, -1, -1}), 6)})},
      {"碰 of 大拾, a 二七十 card", pengRequest(0, 2, 19),
       join(
           {longs({2, 0, 2}), longs({1, 3}), longs({5, 3, 19, 19, 19, -1}), repeat(longs({5, 3, -1, -1, -1, -1}), 6)})},
      {"碰 of 大叁", pengRequest(2, 1, 12),
       join(
           {longs({2, 2, 1}), longs({1, 2}), longs({5, 2, 12, 12, 12, -1}), repeat(longs({5, 2, -1, -1, -1, -1}), 6)})},
      {"胡", huRequest(1, 2), join({longs({64, 1, 2}), noMeld})},
      {"pass", passRequest(1, 2), join({longs({128, 1, 2}), noMeld})},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(packetOf(c.request), join({header, c.payload}));
  }
  EXPECT_EQ(eatRequest(1, 0, 2).type, "vulOperate");
}

TEST(FightRequests, ReFightInfoIsABareHeader) {
  const SendRequest request = reFightInfoRequest();
  // Stops the test before packetOf would dereference an unset value.
  ASSERT_TRUE(request.sendData.has_value());
  EXPECT_EQ(packetOf(request), longs({4, 119, 0, 16}));
}

}  // namespace
}  // namespace app
