/*
 * Feeds raw bytes to a PacketAssembler in various cuts and checks which packets come out. Bytes go
 * in through append, and next hands out one complete packet or nothing, so a caller repeats it
 * until it comes back empty. A header takes 16 bytes and its total length counts those 16 plus the
 * payload. An empty result can mean that bytes are still due or that the stream is broken, which
 * awaitingPayload and broken tell apart. The expected bytes come from the packet and header
 * helpers, the latter allowing totals that don't match any payload.
 */
#include "app/control/socket/PacketAssembler.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "tests/app/control/socket/PacketBytes.h"

namespace app {
namespace {

using testsupport::Bytes;
using testsupport::header;
using testsupport::join;
using testsupport::packet;

// Stops at the first empty result and doesn't say why it came, so a test that cares about a broken
// stream has to ask broken() itself.
std::vector<PacketAssembler::Packet> drain(PacketAssembler& assembler) {
  std::vector<PacketAssembler::Packet> out;
  while (auto next = assembler.next()) {
    out.push_back(std::move(*next));
  }
  return out;
}

TEST(PacketAssembler, HeaderSplitOverTwoReadsWaitsForItsSixteenthByte) {
  PacketAssembler assembler;
  const Bytes bytes = packet(2, 4, 0, {1, 2, 3});
  // The packet is 16 + 3 = 19 bytes long. With 15 of them not even the header can be read, so no
  // payload is awaited yet.
  assembler.append(bytes.data(), 15);
  EXPECT_FALSE(assembler.next());
  EXPECT_FALSE(assembler.awaitingPayload());
  // Byte 16 completes the header. Its total of 19 leaves 3 bytes due, so next still gives nothing
  // but the assembler now waits for a payload.
  assembler.append(bytes.data() + 15, 1);
  EXPECT_FALSE(assembler.next());
  EXPECT_TRUE(assembler.awaitingPayload());
  assembler.append(bytes.data() + 16, bytes.size() - 16);
  auto got = assembler.next();
  ASSERT_TRUE(got);
  EXPECT_EQ(got->header.mainCommand, 2u);
  EXPECT_EQ(got->header.subCommand, 4u);
  EXPECT_EQ(got->header.totalLength, 19u);
  EXPECT_EQ(got->payload, (Bytes{1, 2, 3}));
  EXPECT_FALSE(assembler.next());
  EXPECT_EQ(assembler.buffered(), 0u);
}

TEST(PacketAssembler, TwoPacketsInOneReadComeOutInOrder) {
  PacketAssembler assembler;
  Bytes bytes = packet(2, 2, 1, Bytes(144, 7));
  // A packet without payload is complete with its header and must come out without waiting for
  // further bytes.
  const Bytes second = packet(2, 6, 5, {});
  bytes.insert(bytes.end(), second.begin(), second.end());
  assembler.append(bytes.data(), bytes.size());
  const auto got = drain(assembler);
  ASSERT_EQ(got.size(), 2u);
  EXPECT_EQ(got[0].header.subCommand, 2u);
  EXPECT_EQ(got[0].header.remain, 1u);
  EXPECT_EQ(got[0].payload.size(), 144u);
  EXPECT_EQ(got[1].header.subCommand, 6u);
  EXPECT_EQ(got[1].header.remain, 5u);
  EXPECT_TRUE(got[1].payload.empty());
}

TEST(PacketAssembler, ShortOrNegativeTotalsGiveAnEmptyPayloadAndTheNextHeaderFollows) {
  // 16 is a bare header, while 15 and 0 are less than one. The last two are negative as signed
  // 32-bit numbers, -2147483648 and -1. In each case just the 16 header bytes are used up, so the
  // packet behind them is found at once.
  for (std::uint32_t total : {16u, 15u, 0u, 0x80000000u, 0xFFFFFFFFu}) {
    SCOPED_TRACE(total);
    PacketAssembler assembler;
    Bytes bytes = header(3, 1, 0, total);
    const Bytes next = packet(4, 80, 0, {9});
    bytes.insert(bytes.end(), next.begin(), next.end());
    assembler.append(bytes.data(), bytes.size());
    const auto got = drain(assembler);
    ASSERT_EQ(got.size(), 2u);
    EXPECT_TRUE(got[0].payload.empty());
    // The odd total is passed on as received and not corrected to 16.
    EXPECT_EQ(got[0].header.totalLength, total);
    EXPECT_EQ(got[1].header.subCommand, 80u);
    EXPECT_EQ(got[1].payload, Bytes{9});
    EXPECT_FALSE(assembler.broken());
  }
}

TEST(PacketAssembler, PacketOverSixteenMebibytesBreaksTheStreamWithoutReservingIt) {
  PacketAssembler assembler;
  // One byte over the limit breaks the stream as soon as the header is read. 0x80000000 is larger
  // still as an unsigned number, yet the test above expects it to pass as a negative total, so the
  // order of the two checks matters.
  const Bytes bytes = header(4, 100, 0, PacketHeader::MAX_TOTAL_LENGTH + 1);
  assembler.append(bytes.data(), bytes.size());
  EXPECT_FALSE(assembler.next());
  EXPECT_TRUE(assembler.broken());
  // Breaking is lasting: a complete, valid packet appended afterwards is not handed out.
  const Bytes more = packet(2, 5, 0, {1, 0, 0, 0});
  assembler.append(more.data(), more.size());
  EXPECT_FALSE(assembler.next());

  PacketAssembler atLimit;
  // The limit itself is allowed, so the assembler goes on waiting for the payload.
  const Bytes limit = header(4, 100, 0, PacketHeader::MAX_TOTAL_LENGTH);
  atLimit.append(limit.data(), limit.size());
  EXPECT_FALSE(atLimit.next());
  EXPECT_FALSE(atLimit.broken());
  EXPECT_TRUE(atLimit.awaitingPayload());
}

TEST(PacketAssembler, ByteByByteFeedingGivesTheSamePackets) {
  Bytes stream;
  for (std::uint32_t i = 0; i < 50; ++i) {
    // Payload lengths run 0, 7, 14 up to 294 at i = 42, then wrap to 1 at i = 43, which mixes
    // empty, short and longer packets. The filler byte is i, so bytes that slip into a
    // neighbouring packet show up.
    const Bytes one = packet(4, i, i * 3, Bytes(i * 7 % 300, static_cast<std::uint8_t>(i)));
    stream.insert(stream.end(), one.begin(), one.end());
  }
  PacketAssembler assembler;
  std::vector<PacketAssembler::Packet> got;
  for (std::uint8_t byte : stream) {
    // The loop variable is overwritten on the next round, so the payloads can match only if append
    // copies the byte.
    assembler.append(&byte, 1);
    auto more = drain(assembler);
    for (auto& p : more) {
      got.push_back(std::move(p));
    }
  }
  ASSERT_EQ(got.size(), 50u);
  for (std::uint32_t i = 0; i < 50; ++i) {
    EXPECT_EQ(got[i].header.subCommand, i);
    EXPECT_EQ(got[i].header.remain, i * 3);
    EXPECT_EQ(got[i].payload, Bytes(i * 7 % 300, static_cast<std::uint8_t>(i)));
  }
}

TEST(PacketAssembler, ResetForgetsThePendingPacket) {
  PacketAssembler assembler;
  // A total of 100 leaves 84 payload bytes due. Without the reset, the 20 bytes of the fresh
  // packet would be taken as part of them and next would give nothing.
  const Bytes pending = header(2, 2, 0, 100);
  assembler.append(pending.data(), pending.size());
  EXPECT_FALSE(assembler.next());
  assembler.reset();
  const Bytes fresh = packet(2, 5, 0, {4, 0, 0, 0});
  assembler.append(fresh.data(), fresh.size());
  auto got = assembler.next();
  ASSERT_TRUE(got);
  EXPECT_EQ(got->header.subCommand, 5u);
}

}  // namespace
}  // namespace app
