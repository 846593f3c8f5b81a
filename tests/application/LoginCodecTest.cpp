// The lobby's codec (the shared codec with the lobby's options) and the readers of every login-server reply.
#include "application/control/socket/SocketDataAnalyze.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "tests/application/LoginPayloads.h"
#include "tests/support/Diagnostics.h"
#include "app/event/EventData.h"
#include "app/event/Events.h"
#include "app/event/HasDataEvent.h"
#include "app/model/RoomInfo.h"
#include "app/model/wire/PacketParseError.h"
#include "app/model/wire/SocketData.h"
#include "application/control/GetDataControl.h"
#include "application/event/EventData.h"
#include "application/event/Events.h"
#include "application/view/common/PublicFunction.h"
#include "platform/codec/ByteOrder.h"
#include "platform/display/Sprite.h"

namespace application {
namespace {

using app::SendItem;
using testsupport::Bytes;
using testsupport::Payload;

// Packs the 16-byte packet header as four 32-bit little-endian words. The total counts the header
// itself, so a packet without a payload has total 16: header(1, 6, 0, 16) ends in 16, 0, 0, 0. The
// words are taken as given, which lets a test claim a total that does not match what follows.
Bytes header(std::uint32_t main, std::uint32_t sub, std::uint32_t remain, std::uint32_t total) {
  Bytes out;
  for (const std::uint32_t word : {main, sub, remain, total}) {
    platform::appendLittleEndian(out, word, 4);
  }
  return out;
}

// Unlike header(), this derives the total from the payload, so the two agree: three payload bytes
// give total 19.
Bytes packet(std::uint32_t main, std::uint32_t sub, const Bytes& payload) {
  Bytes out = header(main, sub, 0, static_cast<std::uint32_t>(payload.size() + 16));
  out.insert(out.end(), payload.begin(), payload.end());
  return out;
}

// Puts the parts end to end with nothing between them, so that several packets can reach the codec
// in a single arrival.
Bytes join(std::initializer_list<Bytes> parts) {
  Bytes out;
  for (const Bytes& part : parts) {
    out.insert(out.end(), part.begin(), part.end());
  }
  return out;
}

// The offset counts from the start of the payload, and the 16 header bytes are skipped here. The
// range is not checked, so the caller must first make sure that the packet is at least 16 + offset
// + width bytes long.
Bytes fieldOf(const Bytes& packetBytes, std::size_t offset, std::size_t width) {
  return {packetBytes.begin() + static_cast<std::ptrdiff_t>(16 + offset),
          packetBytes.begin() + static_cast<std::ptrdiff_t>(16 + offset + width)};
}

// Collects what a codec raises, in order. Holding the shared pointers keeps the packets readable
// after the event has ended. The listener captures this object's address, so a Received has to
// stay where it was built: a copy would share the codec while packets still went to the first
// one's list.
struct Received {
  std::shared_ptr<SocketDataAnalyze> codec = std::make_shared<SocketDataAnalyze>();
  std::vector<std::shared_ptr<app::SocketData>> packets;

  Received() {
    codec->addEventListener(app::Events::GET_SOCKET_DATA_COMPLETE, [this](platform::Event& e) {
      packets.push_back(static_cast<app::HasDataEvent&>(e).dataAs<app::SocketDataEventData>()->socketData);
    });
  }
};

// With no items the packet is the header alone, and its total of 16 still counts those 16 bytes.
TEST(LobbyCodecSend, TheListRequestIsABareHeader) {
  const SocketDataAnalyze codec;
  EXPECT_EQ(codec.AnalyzeSend({}, 1, 6), (Bytes{1, 0, 0, 0, 6, 0, 0, 0, 0, 0, 0, 0, 16, 0, 0, 0}));
}

// The raw bytes item and the item of type "float" both leave no trace in the packet. What remains
// is four bytes for the long -1 and one for the byte 7, so the total is 16 + 4 + 1 = 21.
TEST(LobbyCodecSend, RemainIsAlwaysZeroAndARawBytesItemAddsNothing) {
  const SocketDataAnalyze codec;
  const Bytes sent = codec.AnalyzeSend({SendItem::rawBytes({9, 9, 9}, 1), SendItem::longValue(-1),
                                        SendItem{"float", std::int64_t{5}}, SendItem::byte(7)},
                                       1, 3);
  EXPECT_EQ(sent, join({header(1, 3, 0, 21), Bytes{0xFF, 0xFF, 0xFF, 0xFF, 7}}));
}

// Encodes the same items twice, first with the codec's initial key and then with a set one, so the
// difference between the two packets is the key's doing.
TEST(LobbyCodecSend, EveryPayloadByteTakesTheSendKeysLowByteAndTheHeaderNot) {
  SocketDataAnalyze codec;
  const std::vector<SendItem> items = {SendItem::longValue(0x01020304), SendItem::tchar("ab", 4)};
  const Bytes plain = codec.AnalyzeSend(items, 1, 2);
  EXPECT_EQ(plain, join({header(1, 2, 0, 24), Bytes{4, 3, 2, 1, 'a', 'b', 0, 0}}));
  // Of 0x1234 just the low byte 0x34 is XORed into the payload. The two zero bytes that fill the
  // text field are keyed as well and go out as 0x34, while the header stays readable for the
  // receiver.
  codec._sendIndex = 0x1234;
  const Bytes keyed = codec.AnalyzeSend(items, 1, 2);
  EXPECT_EQ(keyed, join({header(1, 2, 0, 24),
                         Bytes{4 ^ 0x34, 3 ^ 0x34, 2 ^ 0x34, 1 ^ 0x34, 'a' ^ 0x34, 'b' ^ 0x34, 0x34, 0x34}}));
}

// Width is counted in GB2312 bytes, not characters: 张 takes two. A 20-byte field therefore holds
// ten of them, and the eleventh in elevenZhang is dropped.
TEST(LobbyCodecSend, TextFieldsAreCutAtACharacterAndZeroFilledToTheirWidth) {
  struct Case {
    const char* name;
    std::string text;
    Bytes field;
  };
  const Bytes zhang = {0xd5, 0xc5};  // 张
  Bytes tenZhang;
  for (int i = 0; i < 10; ++i) tenZhang.insert(tenZhang.end(), zhang.begin(), zhang.end());
  std::string elevenZhang;
  for (int i = 0; i < 11; ++i) elevenZhang += "张";
  // One letter and nine two-byte characters fill 19 bytes. The tenth character would need bytes 20
  // and 21, so it is left out and the last byte is zero rather than half a character.
  Bytes oddCut = {'a'};
  for (int i = 0; i < 9; ++i) oddCut.insert(oddCut.end(), zhang.begin(), zhang.end());
  oddCut.push_back(0);
  std::string oddText = "a";
  for (int i = 0; i < 10; ++i) oddText += "张";
  Bytes shortName = {'z', 'h', 'a', 'n', 'g', 's', 'a', 'n'};
  shortName.resize(20, 0);
  const Case cases[] = {
      {"a short name is zero-filled", "zhangsan", shortName},
      {"a long one is cut to the width", elevenZhang, tenZhang},
      {"a character that no longer fits is left out whole", oddText, oddCut},
      {"the empty text is all zero", "", Bytes(20, 0)},
  };
  const SocketDataAnalyze codec;
  for (const Case& c : cases) {
    const Bytes sent = codec.AnalyzeSend({SendItem::tchar(c.text, 20)}, 1, 3);
    // 16 header bytes and the 20-byte field. This must stop the test on failure, because fieldOf()
    // below reads the range unchecked.
    ASSERT_EQ(sent.size(), 36u) << c.name;
    EXPECT_EQ(fieldOf(sent, 0, 20), c.field) << c.name;
  }
}

// Takes the items from the view's request instead of listing them here, so the field order and
// widths that sendLogin() chooses are under test together with the encoding.
TEST(LobbyCodecSend, TheLoginRequestIsTheDocumentedPacket) {
  auto view = std::make_shared<platform::Sprite>();
  std::vector<app::SendItem> items;
  view->addEventListener(Events::SEND_DATA_HTO_SERVER, [&](platform::Event& e) {
    items = static_cast<app::HasDataEvent&>(e).dataAs<LobbySendRequest>()->sendData;
  });
  PublicFunction::sendLogin(*view, "zhangsan", "abc123");
  const Bytes sent = SocketDataAnalyze().AnalyzeSend(items, 1, 3);
  // The total 0xe4 is 228: 16 header bytes and 212 of payload. The buffer starts out zeroed to
  // that size, so bytes not written below are expected to be zero, including the fill behind each
  // text.
  Bytes expected = header(1, 3, 0, 0xe4);
  expected.resize(0xe4, 0);
  const std::string name = "zhangsan";
  const std::string digest = "e99a18c428cb38d5f260853678922e03";
  // These offsets count from the start of the packet, header included. The name at 0x14 follows
  // the header and a four-byte field of zero; 20 bytes on, at 0x28, comes accId, and 20 more on,
  // at 0x3c, the password's digest. The password itself is not sent.
  std::copy(name.begin(), name.end(), expected.begin() + 0x14);
  const std::string accId = "accId";
  std::copy(accId.begin(), accId.end(), expected.begin() + 0x28);
  std::copy(digest.begin(), digest.end(), expected.begin() + 0x3c);
  EXPECT_EQ(sent, expected);
}

// Totals of 16, 3 and 0 each use up exactly the 16 header bytes. If a total below 16 were taken at
// its word, the next header would be read from the wrong place and the closing 1/4 packet with its
// three bytes would not come out whole.
TEST(LobbyCodecReassembly, ShortAndEmptyHeadersGiveEmptyPayloadsAndTheStreamStaysInStep) {
  Received r;
  const Bytes stream = join({header(1, 6, 0, 16), header(1, 8, 0, 3), header(1, 9, 0, 0), packet(1, 4, {1, 2, 3})});
  EXPECT_EQ(r.codec->parse2NetData(stream), SocketDataAnalyze::StreamState::open);
  ASSERT_EQ(r.packets.size(), 4u);
  EXPECT_EQ(r.packets[0]->subCommand, 6);
  EXPECT_EQ(r.packets[0]->ByteArr.length(), 0u);
  EXPECT_EQ(r.packets[1]->subCommand, 8);
  // dataLen keeps the total as the header stated it, even where that is less than the header's own
  // size.
  EXPECT_EQ(r.packets[1]->dataLen, 3);
  EXPECT_EQ(r.packets[1]->ByteArr.length(), 0u);
  EXPECT_EQ(r.packets[2]->ByteArr.length(), 0u);
  EXPECT_EQ(r.packets[3]->subCommand, 4);
  EXPECT_EQ(r.packets[3]->ByteArr.bytes(), (Bytes{1, 2, 3}));
}

TEST(LobbyCodecReassembly, APacketSplitOverArrivalsIsRaisedOnceItsLastByteIsThere) {
  Received r;
  const Bytes whole = join({packet(1, 7, testsupport::onlineCount(7, 1, 37)), packet(1, 6, {})});
  // The first packet is 52 bytes long, 16 of header and 36 of payload. The loop feeds bytes 0 to
  // 50 one at a time, so the header is split as well as the payload, and nothing may be raised
  // yet.
  for (std::size_t i = 0; i + 1 < 52; ++i) {
    r.codec->parse2NetData(&whole[i], 1);
    ASSERT_TRUE(r.packets.empty()) << "after byte " << i;
  }
  // This arrival holds the first packet's last byte and the whole 16-byte second packet, so one
  // call has to raise both.
  r.codec->parse2NetData(&whole[51], whole.size() - 51);
  ASSERT_EQ(r.packets.size(), 2u);
  EXPECT_EQ(r.packets[0]->subCommand, 7);
  EXPECT_EQ(r.packets[1]->subCommand, 6);
}

// The cap applies to the total with its header, so the largest payload is 16 bytes below it.
TEST(LobbyCodecReassembly, APacketOver64KiBBreaksTheStreamAndOneOfExactly64KiBIsRead) {
  {
    Received r;
    const Bytes limit = join(
        {header(1, 4, 0, SocketDataAnalyze::MAX_TOTAL_LENGTH), Bytes(SocketDataAnalyze::MAX_TOTAL_LENGTH - 16, 0)});
    EXPECT_EQ(r.codec->parse2NetData(limit), SocketDataAnalyze::StreamState::open);
    ASSERT_EQ(r.packets.size(), 1u);
    EXPECT_EQ(r.packets[0]->ByteArr.length(), SocketDataAnalyze::MAX_TOTAL_LENGTH - 16);
  }
  Received r;
  testsupport::captureDiagnostics();
  // The header claims one byte more than the cap but just 64 bytes follow it. The stream must
  // break on the header alone, without waiting for the rest to arrive.
  const Bytes over = join({packet(1, 6, {}), header(1, 4, 0, SocketDataAnalyze::MAX_TOTAL_LENGTH + 1), Bytes(64, 0)});
  EXPECT_EQ(r.codec->parse2NetData(over), SocketDataAnalyze::StreamState::broken);
  EXPECT_NE(testsupport::capturedDiagnostics().find("64KB"), std::string::npos);
  ASSERT_EQ(r.packets.size(), 1u) << "what came before the broken header is still raised";
  // Broken is final for this codec: even a well-formed packet in a later call is refused.
  EXPECT_EQ(r.codec->parse2NetData(packet(1, 6, {})), SocketDataAnalyze::StreamState::broken);
  EXPECT_EQ(r.packets.size(), 1u) << "nothing is read after it";
}

// The second listener turns the check to false while the first packet is being raised. The two
// packets behind it are already in the codec's hands, so the check has to be asked again between
// packets and not once per arrival.
TEST(LobbyCodecReassembly, APassStopsOnceTheConnectedCheckSaysNo) {
  Received r;
  bool open = true;
  r.codec->setConnectedCheck([&] { return open; });
  r.codec->addEventListener(app::Events::GET_SOCKET_DATA_COMPLETE, [&](platform::Event&) { open = false; });
  r.codec->parse2NetData(join({packet(1, 7, {}), packet(1, 7, {}), packet(1, 6, {})}));
  EXPECT_EQ(r.packets.size(), 1u);
}

// The readers share the buffer's position, and each one starts where the last stopped. Three reads
// of four bytes use up the twelve, so the fourth has nothing left and throws. The text ends at its
// first zero byte: 'a', 'b', 0, 0 gives "ab".
TEST(LobbyReaders, TheLobbyHasTheReadersItUses) {
  app::ByteBuffer bytes(join({Bytes{0xFF, 0xFF, 0xFF, 0xFF}, Bytes{0xFE, 0xFF, 0xFF, 0xFF}, Bytes{'a', 'b', 0, 0}}));
  EXPECT_EQ(SocketDataAnalyze::readUnsignedInt(bytes), 0xFFFFFFFFu);
  EXPECT_EQ(SocketDataAnalyze::readInt(bytes), -2);
  EXPECT_EQ(SocketDataAnalyze::readLenChar(bytes, 4), "ab");
  EXPECT_THROW(SocketDataAnalyze::readInt(bytes), app::PacketParseError);
}

// Each reply's reader, on a payload one byte short of its layout: the message fails whole.
TEST(LoginReaders, APayloadShorterThanItsLayoutFailsAndALongerOneIsRead) {
  // The read member is a plain function pointer, so the lambdas cannot capture. They drop the
  // reader's result, since what counts here is whether it throws.
  struct Case {
    const char* name;
    Bytes payload;
    void (*read)(app::ByteBuffer&);
  };
  const Case cases[] = {
      {"1/2", testsupport::registReply(5), [](app::ByteBuffer& b) { GetDataControl::regist(b); }},
      {"1/3", testsupport::loginReply(5, "tester", 0), [](app::ByteBuffer& b) { GetDataControl::login(b); }},
      {"1/4", testsupport::gameRecord(1), [](app::ByteBuffer& b) { GetDataControl::gameInfo(b); }},
      {"1/5", testsupport::roomRecord(7, 1), [](app::ByteBuffer& b) { GetDataControl::roomInfo(b); }},
      {"1/7", testsupport::onlineCount(7, 1, 3), [](app::ByteBuffer& b) { GetDataControl::onLineCount(b); }},
      {"1/11", testsupport::deskConfig(7), [](app::ByteBuffer& b) { GetDataControl::roomExtInfo(b); }},
  };
  for (const Case& c : cases) {
    // The payload builders give exactly the layout's length, so removing a single byte is enough
    // to make the reader refuse it.
    Bytes shorter = c.payload;
    shorter.pop_back();
    app::ByteBuffer shortBuffer(shorter);
    EXPECT_THROW(c.read(shortBuffer), app::PacketParseError) << c.name;
    app::ByteBuffer empty;
    EXPECT_THROW(c.read(empty), app::PacketParseError) << c.name;
    Bytes longer = c.payload;
    // Forty extra bytes after the layout are ignored, so a longer reply does not fail a reader
    // that knows the shorter layout.
    longer.resize(longer.size() + 40, 0xAB);
    app::ByteBuffer longBuffer(longer);
    EXPECT_NO_THROW(c.read(longBuffer)) << c.name;
    // Read from the start, wherever the buffer stood.
    app::ByteBuffer moved(c.payload);
    moved.setPosition(c.payload.size());
    EXPECT_NO_THROW(c.read(moved)) << c.name;
  }
}

// Values that are not passed to the builder, such as loginId 11, grade 12 and level 3, are the
// builder's own. Changing them there means changing them here.
TEST(LoginReaders, TheLoginResultFieldByField) {
  app::ByteBuffer bytes(testsupport::loginReply(80358, "张三", 0, 0, 9720, "head/2.png"));
  const LoginReply reply = GetDataControl::login(bytes);
  EXPECT_EQ(reply.userId, 80358);
  EXPECT_EQ(reply.userName, "张三");
  EXPECT_EQ(reply.accId, "accId");
  EXPECT_EQ(reply.loginId, 11);
  EXPECT_EQ(reply.grade, 12);
  EXPECT_EQ(reply.loginResult, 0);
  EXPECT_TRUE(reply.isFamale) << "sex 0 is female";
  EXPECT_EQ(reply.gold, 9720);
  EXPECT_EQ(reply.level, 3);
  EXPECT_EQ(reply.nelbChip, 50);
  EXPECT_EQ(reply.picType, 1);
  EXPECT_EQ(reply.picUrl, "head/2.png");
  // The fourth argument is the sex: 0 above reads as female, 7 here as male.
  app::ByteBuffer male(testsupport::loginReply(1, "x", 0, 7));
  EXPECT_FALSE(GetDataControl::login(male).isFamale) << "any other sex is male";
}

// Names travel as GB2312 and come back as UTF-8, which the game's name 字牌 shows. The
// registration's email is the four-letter text "null", not a missing value.
TEST(LoginReaders, TheRegistrationGameAndDeskRecordsFieldByField) {
  app::ByteBuffer regist(testsupport::registReply(81000));
  const RegistReply r = GetDataControl::regist(regist);
  EXPECT_EQ(r.userId, 81000);
  EXPECT_EQ(r.userName, "newbie");
  EXPECT_EQ(r.email, "null");
  app::ByteBuffer game(testsupport::gameRecord(1, "字牌"));
  const GameInfoReply g = GetDataControl::gameInfo(game);
  EXPECT_EQ(g.gameId, 1);
  EXPECT_EQ(g.gameType, 1);
  EXPECT_EQ(g.gameName, "字牌");
  EXPECT_EQ(g.gameIconButton, "ButtonKovra");
  EXPECT_EQ(g.gameIcon, "IconKovra");
  app::ByteBuffer desk(testsupport::deskConfig(7));
  const auto ext = GetDataControl::roomExtInfo(desk);
  EXPECT_EQ(ext->iRoomID, 7);
  EXPECT_EQ(ext->iCreateGold, 500);
  EXPECT_EQ(ext->iLimitTimes, 2);
  EXPECT_EQ(ext->iTimeUnit, 3600);
  EXPECT_EQ(ext->iVipSortCost, 100);
  EXPECT_EQ(ext->bActivityType, 1);
  EXPECT_EQ(ext->iActStartTime, 1700000000);
  EXPECT_EQ(ext->iActEndTime, 1800000000);
}

// Like fields hold different values, such as ports 10002 and 10005 or addresses ending in 1 and 2,
// so a reader that swaps two of them or slips out of step is noticed.
TEST(LoginReaders, TheRoomRecordFieldByField) {
  app::ByteBuffer bytes(testsupport::roomRecord(7, 1, 2));
  const auto room = GetDataControl::roomInfo(bytes);
  EXPECT_EQ(room->_roomId, 7);
  EXPECT_EQ(room->_gameId, 1);
  EXPECT_EQ(room->_gameType, 3);
  EXPECT_TRUE(room->_isRuning);
  EXPECT_TRUE(room->_isGoldRoom);
  EXPECT_FALSE(room->_isMatchRoom);
  EXPECT_TRUE(room->_isCanWatch) << "any number but 0 is true";
  EXPECT_EQ(room->_roomType, 2);
  EXPECT_EQ(room->_gameName, "Tolvane");
  EXPECT_EQ(room->_roomName, "金币房间");
  EXPECT_EQ(room->_roomName2, "second");
  EXPECT_EQ(room->_matchTable, "match");
  EXPECT_EQ(room->_version, "1.0");
  EXPECT_EQ(room->_serverIp, "127.0.0.1");
  EXPECT_EQ(room->_serverPort, 10002);
  EXPECT_EQ(room->_cameraIp, "127.0.0.2");
  EXPECT_EQ(room->_cameraPort, 10005);
  EXPECT_EQ(room->_deskCount, 20);
  EXPECT_EQ(room->_chairCount, 3);
  EXPECT_EQ(room->_onLineCount, 37);
  EXPECT_EQ(room->_maxCount, 410);
  EXPECT_EQ(room->_basePoint, 100);
  EXPECT_EQ(room->_baseRate, 2);
  EXPECT_EQ(room->_powerType, 5);
  EXPECT_EQ(room->_taxRate, 6);
  // The room record brings no desk configuration. That comes in a reply of its own, 1/11, so the
  // pointer is still null here.
  EXPECT_FALSE(room->roomExtInfo);
}

// The reader returns a whole room object, but fields that the reply does not carry keep their
// defaults. A caller that put this object in place of a known room would lose that room's name and
// server port.
TEST(LoginReaders, TheOnlineCountCarriesOnlyItsValues) {
  app::ByteBuffer bytes(testsupport::onlineCount(7, 1, 37));
  const auto room = GetDataControl::onLineCount(bytes);
  EXPECT_EQ(room->_roomId, 7);
  EXPECT_EQ(room->_gameId, 1);
  EXPECT_EQ(room->_gameType, 1);
  EXPECT_EQ(room->_onLineCount, 37);
  EXPECT_EQ(room->_powerType, 4);
  EXPECT_EQ(room->_roomName, "");
  EXPECT_EQ(room->_serverPort, 0);
}

TEST(LoginReaders, TextThatIsNotGb2312IsReadAsReplacementCharacters) {
  // A room name of bytes that form no GB2312 character, and one cut in the middle of a character.
  Bytes bad = testsupport::roomRecord(7, 1);
  // Offset of the room name in the payload, with no header before it. The field is 24 bytes wide,
  // so the loop below fills 21 bytes, 51 to 71: ten pairs and one byte left over.
  const std::size_t nameAt = 48;
  bad[nameAt] = 0xFF;
  bad[nameAt + 1] = 0x80;
  bad[nameAt + 2] = 'A';
  // Ten characters, then the first byte of one more at the field's end.
  for (std::size_t i = nameAt + 3; i < nameAt + 24; ++i) bad[i] = 0xd5;
  app::ByteBuffer bytes(bad);
  const auto room = GetDataControl::roomInfo(bytes);
  // The three bytes are U+FFFD in UTF-8, the replacement character. Bad text must not throw, since
  // the rest of the room record is still usable.
  EXPECT_NE(room->_roomName.find("\xEF\xBF\xBD"), std::string::npos) << room->_roomName;
  EXPECT_EQ(room->_roomName2, "second") << "the next field is read in step";
}

}  // namespace
}  // namespace application
