// The game list hall against the test peer's web service: the visit log of a room click and of the safe quit,
// the player's picture and its address and size rules, and the hall with rooms and a logged-in player for
// review (screenshots/lobby-hall.png, lobby-hall-scrolled.png).
#include "application/view/game/GameListHall.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "app/event/HasDataEvent.h"
#include "app/view/common/ArtParts.h"
#include "app/view/fight/HeadImage.h"
#include "application/control/http/Http.h"
#include "application/event/EventData.h"
#include "application/event/Events.h"
#include "application/model/single/ConfigData.h"
#include "application/model/single/LibData.h"
#include "application/view/game/hall/HallPictures.h"
#include "application/view/game/hall/HallUserInfo.h"
#include "application/view/game/hall/PictureHeader.h"
#include "application/view/game/hall/RoomListViewCtrl.h"
#include "application/view/game/hall/RoomRender.h"
#include "application/view/windows/WindowsCommonListView.h"
#include "platform/assets/SymbolSpace.h"
#include "platform/core/Loop.h"
#include "platform/core/ManualClock.h"
#include "platform/core/Scope.h"
#include "platform/display/BitmapData.h"
#include "platform/display/DrawToImage.h"
#include "platform/display/Stage.h"
#include "platform/display/TextField.h"
#include "platform/net/NetService.h"
#include "platform/net/WebNotices.h"
#include "tests/app/model/single/DropSingletons.h"
#include "tests/application/HallFixture.h"
#include "tests/support/PumpUntil.h"
#include "tests/support/peer/LocalPeer.h"
#include "tools/peer/web/SamplePictures.h"

namespace application {
namespace {

using testsupport::centreOf;
using testsupport::clickAt;
using testsupport::pumpUntil;

// A PNG whose header announces width × height (the rest is never read before the check).
std::string pngHeader(std::uint32_t width, std::uint32_t height) {
  // The length is given because the literal contains zero bytes; without it the string would end
  // at the first one.
  std::string bytes("\x89PNG\r\n\x1A\n\0\0\0\x0DIHDR", 16);
  for (const std::uint32_t v : {width, height}) {
    // Writes the number with its highest byte first, as PNG stores it: 1025 becomes 00 00 04 01.
    for (int shift = 24; shift >= 0; shift -= 8) bytes.push_back(static_cast<char>((v >> shift) & 0xFF));
  }
  bytes.append("\x08\x06\0\0\0", 5);
  return bytes;
}

// A JPEG's start, an application segment, then a baseline frame header of width × height.
std::string jpegHeader(int width, int height) {
  std::string bytes("\xFF\xD8\xFF\xE0\x00\x04\x00\x00\xFF\xFF\xC0\x00\x11\x08", 14);
  // JPEG puts the height before the width, the reverse of PNG, in two bytes each with the high one
  // first. For 640 x 480 that is 01 E0 02 80.
  for (const int v : {height, width}) {
    bytes.push_back(static_cast<char>((v >> 8) & 0xFF));
    bytes.push_back(static_cast<char>(v & 0xFF));
  }
  bytes.append(std::string(12, '\x01'));
  return bytes;
}

// Runs the hall against a local web peer. The Http singleton is bound to this fixture's loop and
// net service for one test at a time, so a test can check both what the hall shows and which
// requests reached the peer.
class GameListHallWebTest : public testsupport::HallFixture {
 protected:
  testsupport::LocalPeer peer;
  // Built on the base fixture's loop, which is constructed before this member and destroyed after
  // it.
  platform::NetService net{loop};
  // The visit logs under way when ENTER_ONE_GAME was raised.
  std::vector<std::size_t> logsPostedAtEnter;
  // Counts how often the hall asked for the running game to be unloaded.
  int quitChild = 0;

  void SetUp() override {
    HallFixture::SetUp();
    // A skip inside the base SetUp leaves only that function, so without this return the lines
    // below would go on with a fixture that was not set up.
    if (IsSkipped()) {
      return;
    }
    Http::getInstance().start(scope, &loop, &net);
    Http::getInstance().init(peer.webBaseUrl());
    hall->quitChild = [this] { ++quitChild; };
  }
  void TearDown() override {
    // The singleton outlives the test, so it has to let go of the scope, loop and net service
    // before they are destroyed. Google Test also calls TearDown after a skipped SetUp, so this
    // can run without a start before it.
    Http::getInstance().unbind();
    peer.peer().webReplies().clear("picture");
    peer.peer().webReplies().clear("get_signin");
    HallFixture::TearDown();
  }
  // Samples the number of open requests at the moment of the event. Once the loop has run, the
  // order of log and event could no longer be told.
  void enteredNow() override { logsPostedAtEnter.push_back(net.notices().outstanding()); }

  // Picks the visit logs out of everything the peer received, since pictures and other requests
  // arrive there too.
  std::vector<peer::WebCall> visitLogs() const {
    std::vector<peer::WebCall> logs;
    for (auto& call : peer.webCalls()) {
      if (call.path == "/add_logon") logs.push_back(call);
    }
    return logs;
  }
  std::shared_ptr<platform::DisplayObject> safeQuit() const { return panelPart("btnSafeQuit"); }
  // The user has to be in the config before showUserInfo, which takes no argument and reads it
  // from there.
  void login(int picType = 0, const std::string& picUrl = {}) {
    auto user = testsupport::player();
    user->_picType = picType;
    user->_picUrl = picUrl;
    config._myUserInfo = user;
    hall->showUserInfo();
  }
};

TEST_F(GameListHallWebTest, ARoomClickRecordsTheRoomAndWritesTheVisitLogBeforeEnteringIt) {
  testsupport::addRooms(config, 1, {7, 8});
  hall->showList();
  login();
  // Clicks the second room, so the 8 in the log must come from the clicked render and not from the
  // first room of the list.
  clickAt(*stage, centreOf(*hall->roomList()->renders()[1]));
  ASSERT_EQ(entered, std::vector<std::string>{"game"});
  EXPECT_EQ(logsPostedAtEnter, std::vector<std::size_t>{1}) << "the visit log was posted before the event";
  EXPECT_EQ(config._curRoomInfo, config.getGameById(1)->_roomInfoArr[1]);
  EXPECT_EQ(config._curSelectGameId, 1);
  // The request reaches the peer only while the loop runs, so the form is read after waiting for
  // it.
  ASSERT_TRUE(pumpUntil(loop, [this] { return !visitLogs().empty(); }));
  // A visit is logged with style 1 and the room's id; the safe quit below sends style 0 and room
  // 0.
  EXPECT_EQ(visitLogs()[0].form,
            (std::map<std::string, std::string>{{"userid", "80358"}, {"style", "1"}, {"roomid", "8"}}));
}

TEST_F(GameListHallWebTest, ARoomClickWithNobodyLoggedInWritesNoVisitLog) {
  testsupport::addRooms(config, 1, {7});
  hall->showList();
  clickAt(*stage, centreOf(*hall->roomList()->renders()[0]));
  EXPECT_EQ(entered, std::vector<std::string>{"game"});
  EXPECT_EQ(logsPostedAtEnter, std::vector<std::size_t>{0});
  // Nothing can be awaited when no request is expected, so the loop runs for 200 ms to give a
  // stray one time to arrive.
  testsupport::pumpFor(loop, std::chrono::milliseconds(200));
  EXPECT_TRUE(visitLogs().empty());
}

TEST_F(GameListHallWebTest, TheSafeQuitLogsTheLeaveUnloadsTheGameAndAsksForTheLogin) {
  hall->showList();
  // With nobody logged in the button neither unloads the game nor asks for the login.
  clickAt(*stage, centreOf(*safeQuit()));
  EXPECT_EQ(quitChild, 0) << "nobody logged in: nothing";
  EXPECT_EQ(loginAsked, 0);

  login();
  clickAt(*stage, centreOf(*safeQuit()));
  EXPECT_EQ(quitChild, 1);
  // The player is gone from the config at once, yet the log below still carries the id 80358, so
  // the id has to be read before the player is cleared.
  EXPECT_FALSE(config._myUserInfo);
  EXPECT_EQ(loginAsked, 1);
  EXPECT_EQ(panelText("txtUserName"), "张三") << "the previous player's texts stay until the next login";
  ASSERT_TRUE(pumpUntil(loop, [this] { return !visitLogs().empty(); }));
  EXPECT_EQ(visitLogs()[0].form,
            (std::map<std::string, std::string>{{"userid", "80358"}, {"style", "0"}, {"roomid", "0"}}));
  clickAt(*stage, centreOf(*safeQuit()));
  EXPECT_EQ(quitChild, 1) << "and a second press does nothing";
}

TEST_F(GameListHallWebTest, ThePlayersPictureLoadsFromTheWebService) {
  hall->showList();
  login(1, "head/7.png");
  const auto head = hall->userInfo().headImage();
  ASSERT_TRUE(head);
  // The player's record holds a relative address; it is joined to the service's base address with
  // one slash.
  EXPECT_EQ(head->url(), peer.webBaseUrl() + "/head/7.png");
  // The default picture shows until the reply has been received and decoded, which takes turns of
  // the loop.
  ASSERT_TRUE(pumpUntil(loop, [&head] { return !head->showsDefault(); }));
  const auto shown = head->getChildAt(0);
  EXPECT_DOUBLE_EQ(shown->x(), -app::HeadImage::OVERLAP);
  // The loaded picture starts one overlap left of the default and ends one overlap right of it, so
  // no edge of the default shows through.
  EXPECT_DOUBLE_EQ(shown->width(), 100 + 2 * app::HeadImage::OVERLAP) << "over the 100-px default picture";
}

TEST_F(GameListHallWebTest, APictureTooLargeBeforeDecodingKeepsTheDefault) {
  const struct {
    const char* name;
    std::string body;
  } replies[] = {
      {"a PNG announcing 5000 x 5000", pngHeader(5000, 5000) + std::string(64, '\0')},
      {"bytes over the cap", std::string(app::HeadImage::MAX_PICTURE_BYTES + 1, '\x89')},
      {"no picture at all", "<html>not found</html>"},
  };
  hall->showList();
  for (const auto& reply : replies) {
    SCOPED_TRACE(reply.name);
    // All three replies claim to be a PNG with status 200, so the refusal has to come from the
    // bytes and their number, not from the reply's headers.
    peer.peer().webReplies().set("picture", {.status = 200, .contentType = "image/png", .body = reply.body});
    // Used twice: as the mark for a new request, and in the address. The count grows with each
    // round, so no address repeats and an earlier result cannot answer for a later one.
    const std::size_t before = peer.webCalls().size();
    login(1, std::string("head/") + std::to_string(before) + ".png");
    ASSERT_TRUE(pumpUntil(loop, [&] { return peer.webCalls().size() > before; }));
    // The peer has seen the request, but its reply may still be on the way. Without this wait the
    // default would show simply because nothing had arrived yet.
    testsupport::pumpFor(loop, std::chrono::milliseconds(100));
    EXPECT_TRUE(hall->userInfo().headImage()->showsDefault());
  }
}

TEST(HallPicturesTest, OnlyHttpAddressesOnTheWebServicesHostAreFetched) {
  // The base address belongs to a singleton shared with other tests, so it is kept here and put
  // back at the end. The checks in between are EXPECTs, which carry on after a failure, so the
  // last line is still reached.
  const std::string base = Http::getInstance().baseUrl;
  Http::getInstance().init("http://web.example.org:8000");
  HallPictures pictures;
  // Only the joined form is fit for accepts; the bare relative address is refused in the table
  // below.
  EXPECT_EQ(HallPictures::address("head/7.png"), "http://web.example.org:8000/head/7.png");
  const struct {
    std::string address;
    bool accepted;
  } cases[] = {
      {"http://web.example.org:8000/head/7.png", true},
      {"https://web.example.org/head/7.png", true},
      {"http://other.example.org/head/7.png", false},
      {"ftp://web.example.org/head/7.png", false},
      {"file:///etc/passwd", false},
      {"http://web.example.org:8000/../admin", false},
      {"http://web.example.org:8000/head/7 .png", false},
      {"http://web.example.org:8000/" + std::string(HallPictures::MAX_ADDRESS_LENGTH, 'a'), false},
      {"head/7.png", false},
  };
  // The host must match while the port need not: https without the port 8000 passes. A climbing
  // path, a space, another scheme and an address beyond the length limit are refused even on the
  // right host.
  for (const auto& c : cases) {
    EXPECT_EQ(pictures.accepts(c.address), c.accepted) << c.address;
  }
  // The base address moves to another host: the old host's pictures are refused.
  Http::getInstance().init("http://elsewhere.example.org");
  // The same object now refuses what it accepted before, so the host is looked up at each call and
  // not stored at construction.
  EXPECT_FALSE(pictures.accepts("http://web.example.org:8000/head/7.png"));
  Http::getInstance().init(base);
}

// The limit holds for each side by itself: 1025 x 10 is refused although it has few pixels, and a
// side of 0 is refused too. A true result speaks for the header alone, as the made-up PNG of 1024
// x 1024 carries no pixel data. The cut JPEG keeps 17 bytes, which end after the first byte of the
// width.
TEST(HallPicturesTest, OnlyAPngOrJpegOfAtMost1024PixelsASideIsDecoded) {
  HallPictures pictures;
  const auto sample = peer::samplePng();
  const struct {
    const char* name;
    std::string bytes;
    bool decodable;
  } cases[] = {
      {"the peer's sample", std::string(sample.begin(), sample.end()), true},
      {"PNG 1024 x 1024", pngHeader(1024, 1024), true},
      {"PNG 1025 x 10", pngHeader(1025, 10), false},
      {"PNG 10 x 0", pngHeader(10, 0), false},
      {"JPEG 640 x 480", jpegHeader(640, 480), true},
      {"JPEG 640 x 2000", jpegHeader(640, 2000), false},
      {"JPEG cut in its frame header", jpegHeader(640, 480).substr(0, 17), false},
      {"a GIF", "GIF89a\x10\x00\x10\x00", false},
      {"nothing", "", false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(pictures.decodable(c.bytes), c.decodable) << c.name;
  }
  const std::string jpeg = jpegHeader(640, 480);
  const auto header = PictureHeader::read({reinterpret_cast<const std::uint8_t*>(jpeg.data()), jpeg.size()});
  ASSERT_TRUE(header);
  // Two different sides are used so that a swap of width and height would be noticed.
  EXPECT_EQ(header->width, 640);
  EXPECT_EQ(header->height, 480);
}

TEST_F(GameListHallWebTest, TheHallWithRoomsAndALoggedInPlayerForReview) {
  // Set before the hall is shown, so the answer is ready whenever the hall asks; the sign-in
  // button is awaited further down.
  peer.peer().webReplies().set("get_signin", {.status = 200,
                                              .contentType = "application/json",
                                              .body = R"({"ret":0,"day":2,"point1":100,"point2":200,"point3":300,)"
                                                      R"("point4":400,"point5":600,"point6":800,"point7":1000})"});
  testsupport::addRooms(config, 1, {1, 2, 3, 4, 5, 6, 7});
  const char* names[] = {"金币房间", "积分房间", "快速匹配", "自建房间", "新手房间", "高手房间", "大师房间"};
  const int counts[] = {37, 12, 150, 8, 66, 3, 0};
  // Names and counts are written into the records before showList, so the renders are built with
  // them. Both arrays need one entry for each of the seven rooms.
  for (std::size_t i = 0; i < 7; ++i) {
    const auto& room = config.getGameById(1)->_roomInfoArr[i];
    room->_roomName = names[i];
    room->_onLineCount = counts[i];
  }
  hall->showList();
  login(1, "head/7.png");
  config._myUserInfo->_gold = 123456789;
  config._myUserInfo->_nelbChip = 50;
  // The gold and the chips were changed after login had filled the panel, so it has to be filled
  // again.
  hall->userInfo().updateUserInfo(config._myUserInfo);
  // Fetched after the update above, because updating the panel replaces the head picture and an
  // earlier pointer would be to the disposed one.
  const auto head = hall->userInfo().headImage();
  ASSERT_TRUE(pumpUntil(loop, [&head] { return !head->showsDefault(); }));
  ASSERT_TRUE(pumpUntil(loop, [this] { return app::ArtParts::part(hall->art(), "btnQd")->visible(); }));
  // 123456789 / 10000 is 12345.6789, and the fraction is dropped.
  EXPECT_EQ(panelText("txtScore"), "12345W");
  // The pointer rests on the second room so that its glow is part of the first picture.
  stage->pointerMove(centreOf(*hall->roomList()->renders()[1]));
  EXPECT_TRUE(hall->roomList()->renders()[1]->glowing());

  const auto folder = std::filesystem::path(testsupport::distDir()).parent_path() / "screenshots";
  // Succeeds when the folder is already there, so repeated runs write over the same two files.
  std::filesystem::create_directories(folder);
  // Draws the whole stage at 1920 x 1080 over an opaque background, and fails the test if the file
  // cannot be written.
  const auto shoot = [&](const char* file) {
    EXPECT_TRUE(
        platform::drawToImage(*stage, 1920, 1080, {.background = 0xFF203040})->savePng((folder / file).string()));
  };
  shoot("lobby-hall.png");
  // Scrolled one step: both arrows show.
  clickAt(*stage, centreOf(*app::ArtParts::part(app::ArtParts::part(hall->art(), "mcRoomInfo"), "rightMove")));
  // Takes the pointer off the arrow that was just pressed before the second picture is drawn.
  stage->pointerMove({960, 1000});
  shoot("lobby-hall-scrolled.png");
}

}  // namespace
}  // namespace application
