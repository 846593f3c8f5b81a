// The peer's byte builders against the hex examples of the protocol catalogue.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "tools/peer/wire/Hex.h"
#include "tools/peer/wire/Layout.h"
#include "tools/peer/wire/MessageCodec.h"
#include "tools/peer/wire/Packet.h"
#include "tools/peer/wire/PacketReader.h"

namespace {

using nlohmann::json;
using peer::Bytes;
using peer::Direction;

// Looks up the layout for the message, encodes the JSON fields into a payload and wraps that in a
// packet with its header. A missing layout is recorded with EXPECT, because ASSERT returns without
// a value and so fits only void functions; the empty result then keeps the null pointer from being
// used.
Bytes build(Direction d, int main, int sub, std::uint32_t remain, const json& fields) {
  const peer::Layout* layout = peer::findLayout(main, sub, d);
  EXPECT_NE(layout, nullptr) << main << "/" << sub;
  if (!layout) return {};
  return peer::makePacket(main, sub, remain, peer::MessageCodec::encode(*layout, fields)).encode();
}

// Little-endian words as hex, to spell out long payloads.
std::string words(std::initializer_list<std::int64_t> values) {
  Bytes b;
  for (std::int64_t v : values) {
    // The cast wraps negative values modulo 2^32, so -1 is spelled ff ff ff ff. The value 80358 is
    // 0x000139e6 and comes out as e6 39 01 00.
    auto u = static_cast<std::uint32_t>(v);
    // Shifting out the low byte first gives the same text whatever the byte order of the host.
    for (int i = 0; i < 4; ++i) b.push_back(static_cast<std::uint8_t>(u >> (8 * i)));
  }
  return peer::formatHex(b);
}

// The parentheses matter: they ask for n bytes of value 0, where braces would make a list of the
// two values n and 0.
std::string zeros(int n) { return peer::formatHex(Bytes(static_cast<std::size_t>(n), 0)); }

// Puts one space between the parts and skips empty ones, so a caller can start from an empty
// string, as emptyGroups does, without a stray leading space.
std::string join(std::initializer_list<std::string> parts) {
  std::string out;
  for (const std::string& p : parts) {
    if (p.empty()) continue;
    if (!out.empty()) out += " ";
    out += p;
  }
  return out;
}

// Spells n group slots of six words each: type, huXi and four card places, with -1 for a place
// that holds no card. A slot takes 24 bytes, so the seven slots of a 4/111 request fill 168 of its
// 188 payload bytes, after five leading words.
std::string emptyGroups(int n, std::int64_t type, std::int64_t huXi) {
  std::string out;
  for (int i = 0; i < n; ++i) out = join({out, words({type, huXi, -1, -1, -1, -1})});
  return out;
}

// One message in two forms: the JSON fields given to the encoder and the packet bytes expected
// from it. The hex begins with the 16-byte header, four little-endian words holding main, sub,
// remain and the total length, header included.
struct Example {
  const char* name;
  Direction direction;
  int main;
  int sub;
  // Written as the third header word. The value 0x00020001 therefore appears as 01 00 02 00.
  std::uint32_t remain;
  const char* fields;
  std::string hex;
  // When set, hex spells only the beginning of the packet. Each such example still covers the
  // whole header, so the total length is compared even though the rest of the payload is not.
  bool prefixOnly = false;
};

// The order matters in one place: the decoding test takes the login request by its position, index
// 1, so new examples must not be put before it.
std::vector<Example> examples() {
  const Direction S = Direction::ToServer;
  const Direction C = Direction::ToClient;
  // The six lines spell the first 0x60 bytes, and zeros fill the packet up to its total length of
  // 0xe4. That is 228 bytes, a 16-byte header and 212 bytes of payload. The space that ends the
  // last line separates it from the zeros.
  std::string loginRequest =
      "01 00 00 00 03 00 00 00 00 00 00 00 e4 00 00 00"
      " 00 00 00 00 7a 68 61 6e 67 73 61 6e 00 00 00 00"
      " 00 00 00 00 00 00 00 00 61 63 63 49 64 00 00 00"
      " 00 00 00 00 00 00 00 00 00 00 00 00 65 39 39 61"
      " 31 38 63 34 32 38 63 62 33 38 64 35 66 32 36 30"
      " 38 35 33 36 37 38 39 32 32 65 30 33 00 00 00 00 " +
      zeros(0xe4 - 0x60);
  // The second payload word, 0x14, is the number of cards, which the JSON does not state: the
  // encoder takes it from the 20 entries of cardArr. With the seat before it and roomMode and
  // leftLiuZi after the cards, this makes 24 words or 96 bytes, and 0x70 with the header.
  std::string gameBegin =
      "04 00 00 00 64 00 00 00 00 00 00 00 70 00 00 00"
      " 01 00 00 00 14 00 00 00 00 00 00 00 00 00 00 00"
      " 01 00 00 00 02 00 00 00 03 00 00 00 04 00 00 00"
      " 04 00 00 00 05 00 00 00 06 00 00 00 06 00 00 00"
      " 07 00 00 00 09 00 00 00 0a 00 00 00 0b 00 00 00"
      " 0c 00 00 00 0d 00 00 00 0f 00 00 00 10 00 00 00"
      " 12 00 00 00 13 00 00 00 01 00 00 00 00 00 00 00";
  // Some payloads change size with their fields: a 2/3 request has a total of 0x20 without a
  // password and 0x30 with one. In the 4/111 requests, writeCardArray [1,5,3,[6,6,6]] becomes num
  // 1, totalPoint 3 and one group, and the six unused slots repeat type 5 and huXi 3. The 4/115
  // message to the client fills its unused slots with type 0 and huXi 0 instead.
  return {
      {"1/6 list request", S, 1, 6, 0, "{}", "01 00 00 00 06 00 00 00 00 00 00 00 10 00 00 00"},
      {"1/3 login zhangsan", S, 1, 3, 0,
       R"({"userName":"zhangsan","accId":"accId","password":"e99a18c428cb38d5f260853678922e03"})", loginRequest},
      {"1/2 registration length", S, 1, 2, 0, R"({"userName":"lisi01","email":"null"})",
       "01 00 00 00 02 00 00 00 00 00 00 00 88 00 00 00", true},
      {"1/4 game header", C, 1, 4, 0, R"({"gameId":1,"gameType":1,"gameName":"Tolvane"})",
       "01 00 00 00 04 00 00 00 00 00 00 00 a4 00 00 00 01 00 00 00 01 00 00 00 54 6f 6c 76 61 6e 65 00", true},
      {"1/5 room name in GB2312", C, 1, 5, 0, R"({"_roomId":7,"_gameId":1,"_roomName":"金币房间"})",
       join({"01 00 00 00 05 00 00 00 00 00 00 00 e4 00 00 00", words({7, 1, 0, 0, 0, 0, 0, 0}), zeros(16),
             "bd f0 b1 d2 b7 bf bc e4"}),
       true},
      {"1/7 online count header", C, 1, 7, 0, R"({"_roomId":7})", "01 00 00 00 07 00 00 00 00 00 00 00 34 00 00 00",
       true},
      {"1/11 desk configuration header", C, 1, 11, 0, R"({"iRoomID":7})",
       "01 00 00 00 0b 00 00 00 00 00 00 00 30 00 00 00 07 00 00 00", true},
      {"2/1 room login", S, 2, 1, 0, R"({"_chrId":80358,"_serverPort":10001})",
       "02 00 00 00 01 00 00 00 00 00 00 00 18 00 00 00 e6 39 01 00 11 27 00 00"},
      {"2/2 own record header", C, 2, 2, 1, R"({"_chrId":80358,"_nikeName":"张三"})",
       "02 00 00 00 02 00 00 00 01 00 00 00 a0 00 00 00 00 00 00 00 e6 39 01 00 d5 c5 c8 fd 00", true},
      {"2/2 with picture path", C, 2, 2, 0, R"({"_chrId":1001,"_picUrl":"head/1.png"})",
       "02 00 00 00 02 00 00 00 00 00 00 00 04 01 00 00", true},
      {"2/3 sit down", S, 2, 3, 0, R"({"userId":80358,"actionType":1,"desk":3,"_btPlayOrd":1})",
       "02 00 00 00 03 00 00 00 00 00 00 00 20 00 00 00 e6 39 01 00 01 00 00 00 03 00 00 00 01 00 00 00"},
      {"2/3 automatic join", S, 2, 3, 0, R"({"userId":80358,"actionType":8})",
       "02 00 00 00 03 00 00 00 00 00 00 00 20 00 00 00 e6 39 01 00 08 00 00 00 00 00 00 00 00 00 00 00"},
      {"2/3 ready", S, 2, 3, 0, R"({"userId":80358,"actionType":4,"desk":3,"_btPlayOrd":1})",
       "02 00 00 00 03 00 00 00 00 00 00 00 20 00 00 00 e6 39 01 00 04 00 00 00 03 00 00 00 01 00 00 00"},
      {"2/3 sit down with password", S, 2, 3, 0, R"({"userId":80358,"actionType":1,"desk":5,"password":"abc"})",
       join({"02 00 00 00 03 00 00 00 00 00 00 00 30 00 00 00", words({80358, 1, 5, 0}), "61 62 63", zeros(13)})},
      {"2/4 room error 金币不足", C, 2, 4, 0, R"({"typer":5,"text":"金币不足"})",
       join({"02 00 00 00 04 00 00 00 00 00 00 00 48 00 00 00 05 00 00 00 bd f0 b1 d2 b2 bb d7 e3", zeros(44)})},
      {"2/5 leave", S, 2, 5, 0, R"({"userId":80358})", "02 00 00 00 05 00 00 00 00 00 00 00 14 00 00 00 e6 39 01 00"},
      {"2/6 game start table 3", C, 2, 6, 3, "{}", "02 00 00 00 06 00 00 00 03 00 00 00 10 00 00 00"},
      {"2/7 game over table 3", C, 2, 7, 3, "{}", "02 00 00 00 07 00 00 00 03 00 00 00 10 00 00 00"},
      {"2/8 score", C, 2, 8, 0, R"({"userId":80358,"addPoint":12,"isWin":1})",
       join({"02 00 00 00 08 00 00 00 00 00 00 00 28 00 00 00", words({80358, 12, 1, 0, 0, 0})})},
      {"2/14 desk removed", C, 2, 14, 0, R"({"roomId":7,"tableId":9})",
       join({"02 00 00 00 0e 00 00 00 00 00 00 00 18 00 00 00", words({7, 9})})},
      {"3/1 empty", C, 3, 1, 0, "{}", "03 00 00 00 01 00 00 00 00 00 00 00 10 00 00 00"},
      {"3/1 snapshot header", C, 3, 1, 0, R"({"snapshot":{"gameState":1}})",
       "03 00 00 00 01 00 00 00 00 00 00 00 b0 05 00 00 00 00 00 00 01 00 00 00", true},
      {"3/255 camera off", S, 3, 255, 0, R"({"frame":"00"})", "03 00 00 00 ff 00 00 00 00 00 00 00 11 00 00 00 00"},
      {"3/255 relayed seat-2 frame", C, 3, 255, 0x00020001, R"({"frame":"ff d8"})",
       "03 00 00 00 ff 00 00 00 01 00 02 00 12 00 00 00 ff d8"},
      {"4/80 turn", C, 4, 80, 0, R"({"btSeat":1,"getCardId":-1})",
       "04 00 00 00 50 00 00 00 00 00 00 00 d0 00 00 00 01 00 00 00 00 00 00 00 00 00 00 00 ff ff ff ff", true},
      {"4/100 hand start", C, 4, 100, 0,
       R"({"bankBtSeat":1,"cardArr":[0,0,1,2,3,4,4,5,6,6,7,9,10,11,12,13,15,16,18,19],"roomMode":1,"leftLiuZi":0})",
       gameBegin},
      {"4/104 hand end header", C, 4, 104, 0, R"({"card":12,"huBtSeat":1})",
       "04 00 00 00 68 00 00 00 00 00 00 00 ac 02 00 00 0c 00 00 00", true},
      {"4/110 play", S, 4, 110, 0, R"({"seat":1,"card":3})",
       "04 00 00 00 6e 00 00 00 00 00 00 00 18 00 00 00 01 00 00 00 03 00 00 00"},
      {"4/111 碰 answer", S, 4, 111, 0,
       R"({"code":2,"seat":1,"_prevOutCardUserBtSeat":2,"cpgDataListOb":{"writeCardArray":[1,5,3,[6,6,6]]}})",
       join({"04 00 00 00 6f 00 00 00 00 00 00 00 cc 00 00 00", words({2, 1, 2, 1, 3, 5, 3, 6, 6, 6, -1}),
             emptyGroups(6, 5, 3)})},
      {"4/111 pass", S, 4, 111, 0,
       R"({"code":128,"seat":1,"_prevOutCardUserBtSeat":2,"cpgDataListOb":{"writeCardArray":[0]}})",
       join({"04 00 00 00 6f 00 00 00 00 00 00 00 cc 00 00 00", words({128, 1, 2, 0, 0}), emptyGroups(7, 0, 0)})},
      {"4/115 碰 animation", C, 4, 115, 0,
       R"({"btSeat":1,"card":6,"animationType":6,"cpgDataListOb":{"totalPoint":3,"groups":[{"type":5,"huXi":3,"cards":[6,6,6]}]}})",
       join({"04 00 00 00 73 00 00 00 00 00 00 00 cc 00 00 00", words({1, 6, 6, 1, 3, 5, 3, 6, 6, 6, -1}),
             emptyGroups(6, 0, 0)})},
      {"4/119 re-fight info", S, 4, 119, 0, "{}", "04 00 00 00 77 00 00 00 00 00 00 00 10 00 00 00"},
  };
}

TEST(PeerWire, BuildersMatchTheCatalogueExamples) {
  for (const Example& e : examples()) {
    // Adds the example's name to every failure in this pass of the loop, including one raised
    // inside build.
    SCOPED_TRACE(e.name);
    Bytes got = build(e.direction, e.main, e.sub, e.remain, json::parse(e.fields));
    Bytes want = peer::parseHex(e.hex);
    if (e.prefixOnly) {
      // Must come before the resize, which would otherwise pad a packet that is too short with
      // zeros and might make it match.
      ASSERT_GE(got.size(), want.size());
      got.resize(want.size());
    }
    // Both sides pass through formatHex, so a failure prints readable bytes and the spacing of the
    // expected text has no influence.
    EXPECT_EQ(peer::formatHex(got), peer::formatHex(want));
  }
}

// The sizes are those of the payload without the 16-byte header: 96 for 4/100 goes with the total
// of 0x70 in its example. Direction is part of the key, since 4/111 takes 192 bytes to the client
// but 188 to the server. A password in 2/3 or a picture path in 2/2 comes on top of the size
// listed here.
TEST(PeerWire, LayoutSizesMatchTheCatalogue) {
  struct Size {
    int main, sub;
    Direction d;
    int payload;
  };
  const Direction S = Direction::ToServer;
  const Direction C = Direction::ToClient;
  // The element type is spelled out because a range-for cannot deduce one from nested braces.
  for (Size s : std::initializer_list<Size>{
           {1, 2, S, 120},  {1, 3, C, 212},   {1, 4, C, 148}, {1, 5, C, 212},   {1, 6, C, 0},     {1, 7, C, 36},
           {1, 10, S, 32},  {1, 11, C, 32},   {2, 1, S, 8},   {2, 2, C, 144},   {2, 3, S, 16},    {2, 4, C, 56},
           {2, 5, S, 4},    {2, 8, C, 24},    {2, 12, C, 84}, {2, 14, C, 8},    {3, 2, C, 320},   {4, 80, C, 192},
           {4, 100, C, 96}, {4, 104, C, 668}, {4, 110, S, 8}, {4, 111, C, 192}, {4, 111, S, 188}, {4, 115, C, 188}}) {
    const peer::Layout* l = peer::findLayout(s.main, s.sub, s.d);
    ASSERT_NE(l, nullptr) << s.main << "/" << s.sub;
    EXPECT_EQ(l->size(), s.payload) << s.main << "/" << s.sub;
  }
  // The snapshot is a record nested in the first field of 3/1, so its own layout is measured. Its
  // 1440 bytes and the header make 1456, the 0x5b0 in the snapshot example.
  const peer::Layout* snapshot = peer::findLayout(3, 1, Direction::ToClient)->fields[0].record;
  EXPECT_EQ(snapshot->size(), 1440);
}

TEST(PeerWire, DecodesTheLoginRequestAndNamesEachDifference) {
  Bytes packet = peer::parseHex(examples()[1].hex);
  peer::PacketReader reader;
  std::vector<peer::Packet> got = reader.feed(packet.data(), packet.size());
  ASSERT_EQ(got.size(), 1u);
  const peer::Layout& layout = *peer::findLayout(1, 3, Direction::ToServer);
  json fields = peer::MessageCodec::decode(layout, got[0].payload);
  EXPECT_EQ(fields["userName"], "zhangsan");
  EXPECT_EQ(fields["password"], "e9a5b934db6905019371cfe0d9a9ede8");
  // The example's JSON leaves this field out, so the encoder's zero bytes must come back as the
  // number 0.
  EXPECT_EQ(fields["loginResult"], 0);

  // Only the fields named in the expectation are compared. Here accId passes through the
  // startsWith condition and password is not looked at, which leaves userName as the single
  // difference.
  auto diffs =
      peer::MessageCodec::match(layout, json{{"userName", "lisi"}, {"accId", {{"startsWith", "acc"}}}}, fields);
  ASSERT_EQ(diffs.size(), 1u);
  EXPECT_EQ(diffs[0], R"(userName is "zhangsan", expected "lisi")");
}

TEST(PeerWire, MatchesGroupListsPartlyOrAsTheClientsWriteThem) {
  Bytes packet = build(Direction::ToServer, 4, 111, 0,
                       json::parse(R"({"code":2,"cpgDataListOb":{"writeCardArray":[1,5,3,[6,6,6]]}})"));
  const peer::Layout& layout = *peer::findLayout(4, 111, Direction::ToServer);
  // The decoder works on the payload alone, so the 16 header bytes are cut off first.
  Bytes payload(packet.begin() + 16, packet.end());
  json fields = peer::MessageCodec::decode(layout, payload);
  // One expected group is held against the seven slots on the wire; the slots beyond the expected
  // list are not compared.
  EXPECT_TRUE(peer::MessageCodec::match(
                  layout, json::parse(R"({"cpgDataListOb":{"groups":[{"type":5,"huXi":3,"cards":[6,6,6]}]}})"), fields)
                  .empty());
  // The same payload must also match when the expectation uses the nested array notation in which
  // the request was written.
  EXPECT_TRUE(
      peer::MessageCodec::match(layout, json::parse(R"({"cpgDataListOb":{"writeCardArray":[1,5,3,[6,6,6]]}})"), fields)
          .empty());
  // The server-side filler (type 0 in the empty groups) is not what the client wrote.
  auto diffs = peer::MessageCodec::match(
      layout,
      json::parse(
          R"({"cpgDataListOb":{"num":1,"totalPoint":3,"groups":[{"type":5,"huXi":3,"cards":[6,6,6]},{},{},{},{},{},{}]}})"),
      fields);
  // The values of num, totalPoint and groups[0] agree. Each {} stands for a group of default
  // values, type 0, huXi 0 and cards of -1, whereas the six filler slots carry type 5 and huXi 3,
  // so each of them gives one difference.
  ASSERT_EQ(diffs.size(), 6u);
  EXPECT_EQ(
      diffs[0],
      R"(cpgDataListOb.groups[1] is {"cards":[-1,-1,-1,-1],"huXi":3,"type":5}, expected {"cards":[-1,-1,-1,-1],"huXi":0,"type":0})");
}

TEST(PeerWire, ReassemblesSplitAndJoinedPacketsAndSurvivesBadLengths) {
  Bytes a = peer::parseHex("02 00 00 00 05 00 00 00 00 00 00 00 14 00 00 00 e6 39 01 00");
  // The bad packet is only a header, with a stated total of 3. The reader has to deliver it with
  // an empty payload and go on directly after its 16 bytes.
  Bytes bad = peer::parseHex("04 00 00 00 77 00 00 00 00 00 00 00 03 00 00 00");  // total below 16
  Bytes stream = a;
  stream.insert(stream.end(), bad.begin(), bad.end());
  stream.insert(stream.end(), a.begin(), a.end());
  peer::PacketReader reader;
  // Ten bytes do not even complete a header, so the reader has to keep them and return nothing.
  EXPECT_TRUE(reader.feed(stream.data(), 10).empty());
  // The stream has 20 + 16 + 20 = 56 bytes. This call passes the 45 in the middle, which complete
  // the first two packets and leave the third one byte short.
  std::vector<peer::Packet> got = reader.feed(stream.data() + 10, stream.size() - 10 - 1);
  ASSERT_EQ(got.size(), 2u);
  EXPECT_EQ(got[0].kind(), "2/5");
  EXPECT_EQ(got[1].kind(), "4/119");
  EXPECT_TRUE(got[1].payload.empty());
  // The last byte completes the third packet, and its correct payload shows that the bad length
  // did not shift the reader's position.
  got = reader.feed(stream.data() + stream.size() - 1, 1);
  ASSERT_EQ(got.size(), 1u);
  EXPECT_EQ(peer::formatHex(got[0].payload), "e6 39 01 00");
}

TEST(PeerWire, RejectsUnknownFieldsWithTheirName) {
  const peer::Layout& layout = *peer::findLayout(2, 3, Direction::ToServer);
  try {
    peer::MessageCodec::encode(layout, json{{"acton", 1}});
    // Reached only if encode accepts the misspelled name. An exception of another type leaves the
    // handler below unused, and the test framework reports it as a failure.
    FAIL() << "no error";
  } catch (const std::invalid_argument& e) {
    EXPECT_STREQ(e.what(), "field acton: UserAction has no such field");
  }
}

}  // namespace
