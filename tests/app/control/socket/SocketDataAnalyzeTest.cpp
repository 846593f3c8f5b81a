#include "app/control/socket/SocketDataAnalyze.h"
#include "app/event/Events.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "app/event/EventData.h"
#include "app/event/HasDataEvent.h"
#include "app/model/wire/PacketParseError.h"
#include "app/model/wire/SocketData.h"
#include "tests/app/control/socket/PacketBytes.h"

namespace app {
namespace {

using testsupport::Bytes;
using testsupport::header;
using testsupport::join;
using testsupport::packet;

// A codec with a recorder of every packet it raises.
struct Fixture {
  std::shared_ptr<SocketDataAnalyze> codec = std::make_shared<SocketDataAnalyze>();
  std::vector<std::shared_ptr<SocketData>> raised;

  Fixture() {
    codec->addEventListener(Events::GET_SOCKET_DATA_COMPLETE, [this](platform::Event& e) {
      auto* data = static_cast<HasDataEvent&>(e).dataAs<SocketDataEventData>();
      ASSERT_NE(data, nullptr);
      raised.push_back(data->socketData);
    });
  }
};

TEST(SocketDataAnalyzeSend, RoomLoginBytes) {
  const Bytes bytes = SocketDataAnalyze::AnalyzeSend({SendItem::longValue(80358), SendItem::longValue(10001)}, 2, 1);
  EXPECT_EQ(bytes,
            (Bytes{0x02, 0, 0, 0, 0x01, 0, 0, 0, 0, 0, 0, 0, 0x18, 0, 0, 0, 0xe6, 0x39, 0x01, 0, 0x11, 0x27, 0, 0}));
  EXPECT_EQ(SocketDataAnalyze::AnalyzeSend({}, 4, 119), (Bytes{4, 0, 0, 0, 119, 0, 0, 0, 0, 0, 0, 0, 16, 0, 0, 0}));
}

TEST(SocketDataAnalyzeSend, EveryTagWritesItsWidth) {
  struct Case {
    SendItem item;
    Bytes expected;
  };
  const std::vector<Case> cases = {
      {SendItem::byte(0x1FF), {0xFF}},
      {SendItem::word(0x12345), {0x45, 0x23}},
      {SendItem::dword(-1), {0xFF, 0xFF, 0xFF, 0xFF}},
      {SendItem::longValue(-1), {0xFF, 0xFF, 0xFF, 0xFF}},
      {SendItem::longValue(0x1234567890), {0x90, 0x78, 0x56, 0x34}},
      {SendItem::boolean(true), {1}},
      {SendItem::boolean(false), {0}},
      {SendItem::int64Bytes({1, 2, 3, 4, 5, 6, 7, 8, 9}), {1, 2, 3, 4, 5, 6, 7, 8, 9}},
      {SendItem::tchar("abc", 5), {'a', 'b', 'c', 0, 0}},
      {SendItem::tchar("金币房间", 10), {0xbd, 0xf0, 0xb1, 0xd2, 0xb7, 0xbf, 0xbc, 0xe4, 0, 0}},
      {SendItem{"UNKNOWN", std::int64_t{5}}, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.item.type);
    EXPECT_EQ(SocketDataAnalyze::buildPayload({c.item}), c.expected);
  }
}

TEST(SocketDataAnalyzeSend, TextFieldsKeepTheirWidthExactly) {
  const Bytes longText = SocketDataAnalyze::buildPayload({SendItem::tchar("abcdefghijklmnopqrst", 16)});
  EXPECT_EQ(longText, Bytes(std::begin("abcdefghijklmnop"), std::begin("abcdefghijklmnop") + 16));
  Bytes chinese = SocketDataAnalyze::buildPayload({SendItem::tchar("张三", 16)});
  ASSERT_EQ(chinese.size(), 16u);
  EXPECT_EQ(Bytes(chinese.begin(), chinese.begin() + 4), (Bytes{0xd5, 0xc5, 0xc8, 0xfd}));
  EXPECT_EQ(Bytes(chinese.begin() + 4, chinese.end()), Bytes(12, 0));
  // A character GB2312 lacks still gives a field of the declared width.
  EXPECT_EQ(SocketDataAnalyze::buildPayload({SendItem::tchar("a😀b", 8)}).size(), 8u);
}

TEST(SocketDataAnalyzeSend, RawBytesItemBecomesThePayloadAndItsFlagTheRemain) {
  const Bytes frame = {0xFF, 0xD8, 0x01, 0x02};
  const Bytes open = SocketDataAnalyze::AnalyzeSend({SendItem::rawBytes(frame, 1)}, 3, 255);
  EXPECT_EQ(open, join({{3, 0, 0, 0, 0xFF, 0, 0, 0, 1, 0, 0, 0, 20, 0, 0, 0}, frame}));
  const Bytes off = SocketDataAnalyze::AnalyzeSend({SendItem::rawBytes({0}, 0)}, 3, 255);
  EXPECT_EQ(off, (Bytes{3, 0, 0, 0, 0xFF, 0, 0, 0, 0, 0, 0, 0, 17, 0, 0, 0, 0}));
  // Whatever came before a raw-bytes item is dropped; remain follows only a leading one.
  const Bytes late = SocketDataAnalyze::AnalyzeSend({SendItem::longValue(7), SendItem::rawBytes({9}, 1)}, 3, 255);
  EXPECT_EQ(late, (Bytes{3, 0, 0, 0, 0xFF, 0, 0, 0, 0, 0, 0, 0, 17, 0, 0, 0, 9}));
}

TEST(SocketDataAnalyzeRead, MinusOneInEachReader) {
  ByteBuffer ff(Bytes(32, 0xFF));
  EXPECT_EQ(SocketDataAnalyze::readDword(ff), -1);
  EXPECT_EQ(SocketDataAnalyze::readInt(ff), -1);
  EXPECT_EQ(SocketDataAnalyze::readUnsignedInt(ff), 0xFFFFFFFFu);
  EXPECT_EQ(SocketDataAnalyze::readByte(ff), -1);
  EXPECT_EQ(SocketDataAnalyze::readWord(ff), 0xFFFF);
  EXPECT_EQ(std::get<std::int64_t>(SocketDataAnalyze::AnalysizeData(ff, "BYTE")), -1);
  EXPECT_EQ(std::get<std::int64_t>(SocketDataAnalyze::AnalysizeData(ff, "WORD")), -1);
  EXPECT_EQ(std::get<std::int64_t>(SocketDataAnalyze::AnalysizeData(ff, "DWORD")), -1);
  EXPECT_EQ(std::get<std::int64_t>(SocketDataAnalyze::AnalysizeData(ff, "LONG")), -1);
  EXPECT_EQ(std::get<std::int64_t>(SocketDataAnalyze::AnalysizeData(ff, "COLORREF")), -1);
  EXPECT_EQ(ff.position(), 30u);

  ByteBuffer roundTrip(SocketDataAnalyze::buildPayload({SendItem::longValue(-1), SendItem::longValue(-1)}));
  EXPECT_EQ(std::get<std::int64_t>(SocketDataAnalyze::AnalysizeData(roundTrip, "LONG")), -1);
  EXPECT_EQ(std::get<std::int64_t>(SocketDataAnalyze::AnalysizeData(roundTrip, "DWORD")), -1);
}

TEST(SocketDataAnalyzeRead, NumbersByTagAndOrder) {
  ByteBuffer bytes(Bytes{0xFE, 0x34, 0x12, 0xFE, 0xFF, 0xFF, 0xFF, 0x12, 0x34, 0x00, 0x00, 0x00, 0x00, 0x01});
  EXPECT_EQ(std::get<std::int64_t>(SocketDataAnalyze::AnalysizeData(bytes, "BYTE")), 254);
  EXPECT_EQ(std::get<std::int64_t>(SocketDataAnalyze::AnalysizeData(bytes, "WORD")), 0x1234);
  EXPECT_EQ(std::get<std::int64_t>(SocketDataAnalyze::AnalysizeData(bytes, "DWORD")), 0xFFFFFFFE);
  EXPECT_EQ(std::get<std::int64_t>(SocketDataAnalyze::AnalysizeData(bytes, "WORD", 0, false)), 0x1234);
  EXPECT_EQ(std::get<std::int64_t>(SocketDataAnalyze::AnalysizeData(bytes, "LONG", 0, false)), 0);
  EXPECT_EQ(bytes.bytesAvailable(), 1u);
  EXPECT_TRUE(std::holds_alternative<std::monostate>(SocketDataAnalyze::AnalysizeData(bytes, "FLOAT")));
  EXPECT_EQ(bytes.bytesAvailable(), 1u);
}

TEST(SocketDataAnalyzeRead, TextFields) {
  Bytes field = {'a', 'b'};
  field.resize(16, 0);
  field.push_back(0x7F);
  ByteBuffer bytes(field);
  EXPECT_EQ(SocketDataAnalyze::readLenChar(bytes, 16), "ab");
  EXPECT_EQ(bytes.position(), 16u);

  ByteBuffer chinese(Bytes{0xbd, 0xf0, 0xb1, 0xd2, 0xb2, 0xbb, 0xd7, 0xe3, 0, 0, 0, 0});
  EXPECT_EQ(std::get<std::string>(SocketDataAnalyze::AnalysizeData(chinese, "TCHAR", 12)), "金币不足");

  ByteBuffer prefixed(Bytes{2, 'h', 'i', 3, 'a', 'b', 'c', 0, 0, 2, 0, 'o', 'k'});
  EXPECT_EQ(SocketDataAnalyze::readChar(prefixed), "hi");
  EXPECT_EQ(SocketDataAnalyze::readPasChar(prefixed, 5), "abc");
  EXPECT_EQ(SocketDataAnalyze::readLongChar(prefixed), "ok");
  EXPECT_EQ(prefixed.bytesAvailable(), 0u);
}

TEST(SocketDataAnalyzeRead, GroupsAndTheirLimits) {
  ByteBuffer bytes(SocketDataAnalyze::buildPayload(
      {SendItem::longValue(1), SendItem::longValue(-2), SendItem::byte(0), SendItem::byte(3), SendItem::word(9)}));
  EXPECT_EQ(SocketDataAnalyze::readDwordGroup(bytes, 2), (std::vector<int>{1, -2}));
  EXPECT_EQ(SocketDataAnalyze::readByteBooleanGroup(bytes, 2), (std::vector<bool>{false, true}));
  EXPECT_EQ(SocketDataAnalyze::readWordGroup(bytes, 1), (std::vector<int>{9}));
  ByteBuffer two(Bytes{5, 255});
  EXPECT_EQ(SocketDataAnalyze::readByteGroup(two, 2), (std::vector<int>{5, -1}));
}

TEST(SocketDataAnalyzeRead, ReadsPastThePayloadThrowAndKeepThePosition) {
  ByteBuffer bytes(Bytes{1, 2, 3});
  EXPECT_THROW(SocketDataAnalyze::readDword(bytes), PacketParseError);
  EXPECT_EQ(bytes.position(), 0u);
  EXPECT_THROW(SocketDataAnalyze::readLenChar(bytes, 4), PacketParseError);
  EXPECT_THROW(SocketDataAnalyze::readLenChar(bytes, -1), PacketParseError);
  EXPECT_THROW(SocketDataAnalyze::readDwordGroup(bytes, 1 << 30), PacketParseError);
  EXPECT_THROW(SocketDataAnalyze::readDwordGroup(bytes, -1), PacketParseError);
  EXPECT_THROW(SocketDataAnalyze::AnalysizeData(bytes, "TCHAR", 9), PacketParseError);
  ByteBuffer badLength(Bytes{0xFF, 'x'});
  EXPECT_THROW(SocketDataAnalyze::readChar(badLength), PacketParseError);
  EXPECT_EQ(SocketDataAnalyze::readWord(bytes), 0x0201);
  EXPECT_THROW(SocketDataAnalyze::readWord(bytes), PacketParseError);
}

TEST(SocketDataAnalyzeStream, SplitHeaderTwoPacketsAndTheEmptyPacket) {
  Fixture f;
  const Bytes login = packet(2, 2, 1, Bytes(144, 0x41));
  f.codec->parse2NetData(login.data(), 10);
  EXPECT_TRUE(f.raised.empty());
  f.codec->parse2NetData(login.data() + 10, 6);
  EXPECT_TRUE(f.raised.empty());
  const Bytes rest = join({Bytes(login.begin() + 16, login.end()), packet(2, 6, 3, {})});
  f.codec->parse2NetData(rest);
  ASSERT_EQ(f.raised.size(), 2u);
  EXPECT_EQ(f.raised[0]->MainCommand, 2);
  EXPECT_EQ(f.raised[0]->subCommand, 2);
  EXPECT_EQ(f.raised[0]->remain, 1);
  EXPECT_EQ(f.raised[0]->dataLen, 160);
  EXPECT_EQ(f.raised[0]->ByteArr.length(), 144u);
  EXPECT_EQ(f.raised[0]->ByteArr.position(), 0u);
  EXPECT_EQ(f.raised[1]->subCommand, 6);
  EXPECT_EQ(f.raised[1]->dataLen, 16);
  EXPECT_EQ(f.raised[1]->ByteArr.length(), 0u);
}

TEST(SocketDataAnalyzeStream, ParseErrorInAHandlerDropsThatMessageOnly) {
  Fixture f;
  f.codec->addEventListener(Events::GET_SOCKET_DATA_COMPLETE, [](platform::Event& e) {
    auto& socketData = *static_cast<HasDataEvent&>(e).dataAs<SocketDataEventData>()->socketData;
    SocketDataAnalyze::readDword(socketData.ByteArr);
  });
  const Bytes stream = join({packet(2, 5, 0, {1, 2}), packet(2, 5, 0, {1, 2, 3, 4})});
  EXPECT_EQ(f.codec->parse2NetData(stream), SocketDataAnalyze::StreamState::open);
  EXPECT_EQ(f.raised.size(), 2u);
}

TEST(SocketDataAnalyzeStream, DisposeInsideAHandlerEndsThePass) {
  auto codec = std::make_shared<SocketDataAnalyze>();
  std::weak_ptr<SocketDataAnalyze> weak = codec;
  int seen = 0;
  codec->addEventListener(Events::GET_SOCKET_DATA_COMPLETE, [&](platform::Event&) {
    ++seen;
    if (auto c = weak.lock()) {
      c->dispose();
    }
    codec.reset();
  });
  const Bytes stream = join({packet(2, 5, 0, {}), packet(2, 6, 0, {}), packet(2, 7, 0, {})});
  auto hold = codec;
  hold->parse2NetData(stream);
  EXPECT_EQ(seen, 1);
  hold->parse2NetData(stream);
  EXPECT_EQ(seen, 1);
}

TEST(SocketDataAnalyzeStream, StopsWhenTheSocketIsNoLongerConnected) {
  Fixture f;
  bool connected = true;
  f.codec->setConnectedCheck([&] { return connected; });
  f.codec->addEventListener(Events::GET_SOCKET_DATA_COMPLETE, [&](platform::Event&) { connected = false; });
  f.codec->parse2NetData(join({packet(2, 5, 0, {}), packet(2, 6, 0, {})}));
  EXPECT_EQ(f.raised.size(), 1u);
}

TEST(SocketDataAnalyzeStream, OversizedPacketBreaksTheStream) {
  Fixture f;
  Bytes huge;
  PacketHeader{4, 100, 0, PacketHeader::MAX_TOTAL_LENGTH + 1}.appendTo(huge);
  const Bytes stream = join({packet(2, 5, 0, {}), huge, packet(2, 6, 0, {})});
  EXPECT_EQ(f.codec->parse2NetData(stream), SocketDataAnalyze::StreamState::broken);
  EXPECT_EQ(f.raised.size(), 1u);
}

}  // namespace
}  // namespace app
