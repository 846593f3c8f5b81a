// The lobby's utilities: what differs from the module's twins, the version number, the login request and
// the memory release.
#include "application/view/common/PublicFunction.h"

#include <gtest/gtest.h>

#include <cmath>

#include "app/event/EventData.h"
#include "app/event/HasDataEvent.h"
#include "app/event/WindowEvents.h"
#include "app/model/RoomInfo.h"
#include "app/view/common/PublicRecordTrace.h"
#include "application/control/DeferredRelease.h"
#include "application/event/EventData.h"
#include "application/event/Events.h"
#include "application/model/single/ConfigData.h"
#include "platform/display/Sprite.h"

namespace application {
namespace {

using nlohmann::json;

// Joins the items in list order with nothing between them, so a field's offset is the sum of the
// sizes before it. The login checks below rely on those offsets.
std::vector<std::uint8_t> payload(const std::vector<app::SendItem>& items) {
  std::vector<std::uint8_t> bytes;
  for (const auto& item : items) {
    item.appendTo(bytes);
  }
  return bytes;
}

// Checks each lobby result twice: against the exact lines expected, and against the module's twin,
// which must not match. The second check fails if the two versions are ever made alike.
TEST(LobbyUtilities, DifferFromTheModulesTwinsOnlyWhereTheyShould) {
  app::RoomInfo room;
  room._roomId = 12;
  room._gameId = 1;
  room._cameraIp = "10.0.0.2";
  room._onLineCount = 37;
  const json record{{"a", 1}, {"loginPassword", "s3cret"}};

  struct Case {
    const char* what;
    std::vector<std::string> lobby;
    std::vector<std::string> module;
  };
  const Case cases[] = {
      {"traceOb: no heading, 26 dashes", PublicFunction::traceOb(record), app::PublicRecordTrace::traceOb(record)},
      {"ShowObject: nothing in the lobby", PublicFunction::ShowObject(record),
       app::PublicRecordTrace::ShowObject(record)},
      {"traceRoomInfo, short form", PublicFunction::traceRoomInfo(room, false),
       app::PublicRecordTrace::traceRoomInfo(room)},
  };
  // Rows pair with the cases above by index, so a new case needs its row at the same position. The
  // password value must come out as three asterisks. The rule lines need parentheses:
  // std::string{26, '-'} would be a two-character string.
  const std::vector<std::vector<std::string>> lobbyExpected = {
      {"ob.a=1", "ob.loginPassword=***", std::string(26, '-')},
      {},
      {"roomInfo._roomId=12", "roomInfo._gameId=1", "roomInfo._onLineCount=37", std::string(30, '-')},
  };
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    EXPECT_EQ(cases[i].lobby, lobbyExpected[i]) << cases[i].what;
    EXPECT_NE(cases[i].lobby, cases[i].module) << cases[i].what << ": the module's twin differs";
  }

  // The full room dump has the camera fields the module's leaves out, and ends with the online count.
  const auto full = PublicFunction::traceRoomInfo(room);
  // Two lines come first, then 21 fields at indexes 2 to 22, the online count at 23 and the
  // closing rule at 24. The assertion stops the test before the indexing below could leave the
  // vector.
  ASSERT_EQ(full.size(), 2u + 21u + 1u + 1u);
  EXPECT_EQ(full[2], "roomInfo._gameType=0");
  EXPECT_NE(std::find(full.begin(), full.end(), "roomInfo._cameraIp=10.0.0.2"), full.end());
  EXPECT_EQ(full[full.size() - 2], "roomInfo._onLineCount=37");
  EXPECT_EQ(full.back(), std::string(30, '-'));
}

TEST(LobbyUtilities, SharedOperationsGiveTheModulesResults) {
  // 255 is 0x0000ff with red in the low byte, so it turns into #ff0000. The next check makes the
  // same swap on the bare number.
  EXPECT_EQ(PublicFunction::switchRichText("<Color=255>红字</>"), "<font color='#ff0000'>红字</font>");
  EXPECT_EQ(PublicFunction::switchBgrToRgb(0x0000ff), 0xff0000);
  // The Chinese character counts as two and the letter as one. Counting UTF-8 bytes would give 4.
  EXPECT_EQ(PublicFunction::getStrLen("中a"), 3u);
  EXPECT_EQ(PublicFunction::SwapIntToTwoStr(7), "07");
  // 125 is 2 * 60 + 5, and the minutes are padded to two digits.
  EXPECT_EQ(PublicFunction::SwapMinute(125), "2小时05分钟");
  EXPECT_EQ(PublicFunction::PickCookie("", {"a", "b"}), "a");
  EXPECT_EQ(PublicFunction::getPriceName(1), "白金点");
}

TEST(LobbyUtilities, DeepCopiesStopAtTheDepthLimit) {
  json deep = 1;
  // Wraps the number 1 in ten more objects than the copy may follow.
  for (int i = 0; i < PublicFunction::MAX_COPY_DEPTH + 10; ++i) {
    deep = json{{"in", deep}};
  }
  const json copy = PublicFunction::cloneObject(deep);
  int depth = 0;
  const json* at = &copy;
  // Counts objects on the way down. The copy must hold exactly MAX_COPY_DEPTH of them and then
  // null, so the deeper levels and the number 1 are cut off without an error.
  while (at->is_object()) {
    at = &(*at)["in"];
    ++depth;
  }
  EXPECT_EQ(depth, PublicFunction::MAX_COPY_DEPTH);
  EXPECT_TRUE(at->is_null());

  const json shallow{{"a", json::array({1, json{{"b", "c"}}})}};
  json independent = PublicFunction::cloneObject(shallow);
  EXPECT_EQ(independent, shallow);
  // Changes the copy below both an object and an array. If any level were shared, the original
  // would lose its "c".
  independent["a"][1]["b"] = "changed";
  EXPECT_EQ(shallow["a"][1]["b"], "c");
}

// The dots drop out and the remaining digits are read as one decimal number: "1.2.10" becomes 1210
// and "010" becomes 10. Spaces at the ends are ignored, and text with no digits left, such as "."
// or blanks, gives 0.
TEST(VersionNumber, EveryDigitStaysInItsPlace) {
  struct Case {
    const char* text;
    double number;
  };
  const Case cases[] = {
      {"1.0.2", 102},   {"1.2.10", 1210}, {"1.3.1", 131}, {"2.0", 20},  {"", 0},
      {" 1.0.2 ", 102}, {"   ", 0},       {"010", 10},    {"1..2", 12}, {".", 0},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(PublicFunction::verString2Number(c.text), c.number) << '"' << c.text << '"';
  }
  // The parts are not weighed: 1.2.10 counts as newer than 1.3.1, and 2.0 as older than 1.0.2.
  EXPECT_GT(PublicFunction::verString2Number("1.2.10"), PublicFunction::verString2Number("1.3.1"));
  // 20 is less than 102, because a version with fewer digits gives a smaller number.
  EXPECT_LT(PublicFunction::verString2Number("2.0"), PublicFunction::verString2Number("1.0.2"));
}

// The list includes "inf", "nan" and "0x10", which strtod would accept, and a space inside the
// text, which is refused although spaces at the ends are allowed.
TEST(VersionNumber, AnythingElseIsNotANumberAndComparesFalse) {
  for (const char* text : {"1.0a", "v1.0", "1 .0 2", "inf", "nan", "0x10", "1.0.2-beta", "+"}) {
    const double n = PublicFunction::verString2Number(text);
    EXPECT_TRUE(std::isnan(n)) << '"' << text << "\" gives " << n;
    // Comparisons with NaN are false, so a caller that tests for a newer version with > takes the
    // "not newer" path on unreadable text.
    EXPECT_FALSE(n > 0 || n < 0 || n == 0) << text;
  }
}

// What the listeners received. An empty optional means that kind of data never came, which differs
// from data holding an empty string, and types keeps the order of the events.
struct Heard {
  std::vector<std::string> types;
  std::optional<LobbySendRequest> send;
  std::optional<std::string> busy;
};

// The request is raised on the child while the listeners sit on the root, so the test also needs
// both events to bubble up through the display tree.
TEST(SendLogin, RaisesTheBusyWindowThenTheLoginRequestWithTheDigest) {
  const auto root = std::make_shared<platform::Sprite>();
  const auto child = std::make_shared<platform::Sprite>();
  root->addChild(child);
  Heard heard;
  for (const char* type : {Events::SHOW_GLOBAL_BUSY, Events::SEND_DATA_HTO_SERVER}) {
    // The cast is unchecked, so both event types must be raised as HasDataEvent. The type of the
    // data then decides which field of Heard is filled.
    root->addEventListener(type, [&heard](platform::Event& event) {
      auto& data = static_cast<app::HasDataEvent&>(event);
      heard.types.push_back(event.type());
      if (const auto* busy = data.dataAs<app::AlertData>()) {
        heard.busy = busy->value;
      }
      if (const auto* send = data.dataAs<LobbySendRequest>()) {
        heard.send = *send;
      }
    });
  }
  PublicFunction::sendLogin(*child, "player1", "abc_123");
  EXPECT_EQ(heard.types, (std::vector<std::string>{"SHOW_GLOBAL_BUSY", "SEND_DATA_HTO_SERVER"}));
  EXPECT_EQ(heard.busy, "登陆中");
  ASSERT_TRUE(heard.send);
  EXPECT_EQ(heard.send->type, "login");
  EXPECT_EQ(heard.send->command, 1);
  EXPECT_EQ(heard.send->subCommand, 3);
  const auto bytes = payload(heard.send->sendData);
  // 4 + 20 + 20 + 36 bytes, then 132 more: the same widths as loginReply in LoginPayloads.h. The
  // size is asserted because the iterator arithmetic below would otherwise run past the end.
  ASSERT_EQ(bytes.size(), 212u);
  EXPECT_EQ(std::string(bytes.begin() + 4, bytes.begin() + 11), "player1");
  EXPECT_EQ(std::string(bytes.begin() + 24, bytes.begin() + 29), "accId");
  // MD5("abc_123") in lowercase hex, then four zero bytes.
  const std::string digest(bytes.begin() + 44, bytes.begin() + 76);
  EXPECT_EQ(digest.size(), 32u);
  EXPECT_TRUE(std::all_of(digest.begin(), digest.end(), [](char c) { return std::isxdigit(c) && !std::isupper(c); }));
  EXPECT_EQ(std::vector<std::uint8_t>(bytes.begin() + 76, bytes.begin() + 80), std::vector<std::uint8_t>(4, 0));
  // The fields after the password go out as zeros.
  EXPECT_EQ(std::vector<std::uint8_t>(bytes.begin() + 80, bytes.end()), std::vector<std::uint8_t>(132, 0));
  // The settings keep the password as typed, not the digest that was sent.
  EXPECT_EQ(ConfigData::instance()->_loginNikeName, "player1");
  EXPECT_EQ(ConfigData::instance()->_loginPassword, "abc_123");

  // Clears the first request, so the assertion below can pass only if the second call raises its
  // own.
  heard = {};
  // With the last argument true the password goes out unhashed: three bytes at offset 44, then 33
  // zeros to fill the 36-byte field.
  PublicFunction::sendLogin(*child, "player1", "abc", true);
  ASSERT_TRUE(heard.send);
  const auto raw = payload(heard.send->sendData);
  EXPECT_EQ(std::string(raw.begin() + 44, raw.begin() + 47), "abc");
  EXPECT_EQ(std::vector<std::uint8_t>(raw.begin() + 47, raw.begin() + 80), std::vector<std::uint8_t>(33, 0));
  // ConfigData is a singleton, so the password would otherwise still be there for later tests in
  // this process.
  ConfigData::instance()->_loginPassword.clear();
}

TEST(PlaySound, RaisesTheRequestForTheLobbysSoundPlayer) {
  const auto root = std::make_shared<platform::Sprite>();
  std::optional<SoundInfo> heard;
  root->addEventListener(Events::LIST_PLAY_VOICE, [&](platform::Event& event) {
    if (const auto* data = static_cast<app::HasDataEvent&>(event).dataAs<app::PlayVoiceData>()) {
      // Copies the request out, so it can be checked after the event is gone.
      heard = data->soundInfo;
    }
  });
  SoundInfo request;
  request._linkName = "x.mp3";
  PublicFunction::playSound(*root, request);
  ASSERT_TRUE(heard);
  EXPECT_EQ(heard->_linkName, "x.mp3");
}

// Two objects are deferred, one still owned by the test and one not. Weak pointers watch them,
// since a shared pointer kept for watching would itself keep the object alive.
TEST(ForceGc, DropsDeferredObjectsOnlyWithNoModuleCodeOnTheStackAndNeverWhatIsStillHeld) {
  auto held = std::make_shared<int>(1);
  std::weak_ptr<int> heldWatch = held;
  auto dropped = std::make_shared<int>(2);
  std::weak_ptr<int> droppedWatch = dropped;
  DeferredRelease::defer(held);
  // Moved, so the deferred list holds the last reference. The line above passes a copy and the
  // test keeps its own.
  DeferredRelease::defer(std::move(dropped));
  {
    // Marks module code as running until the closing brace. forceGc inside it only leaves a
    // request, which is carried out when this object is destroyed.
    const DeferredRelease::ModuleCode inModule;
    PublicFunction::forceGc();
    EXPECT_FALSE(droppedWatch.expired()) << "not while module code is on the stack";
    EXPECT_EQ(DeferredRelease::deferredCount(), 2u);
  }
  // The last module frame left: the release that was asked for ran then.
  EXPECT_TRUE(droppedWatch.expired());
  EXPECT_FALSE(heldWatch.expired()) << "still referenced elsewhere";
  EXPECT_EQ(*held, 1);
  // The held object has left the list too: releasing drops the list's reference, whether or not
  // the object dies with it.
  EXPECT_EQ(DeferredRelease::deferredCount(), 0u);
  PublicFunction::forceGc();
  EXPECT_FALSE(heldWatch.expired());
}

}  // namespace
}  // namespace application
