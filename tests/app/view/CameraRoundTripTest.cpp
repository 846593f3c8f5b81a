// The webcam frames both ways between a hosted module and the test peer's camera server: the own frames leave
// on the camera link with remain 1 (pictures) or 0 (camera off), and a frame that comes with remain
// seat × 65536 + open flag shows at that seat.
#include <gtest/gtest.h>

#include "tests/support/PumpUntil.h"

#include <chrono>
#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/GameKov.h"
#include "app/GameKovSettings.h"
#include "app/model/RoomInfo.h"
#include "app/model/single/FightData.h"
#include "app/view/View.h"
#include "app/view/fight/CameraVideo.h"
#include "app/view/fight/FightView.h"
#include "app/view/fight/PlayerHeadView.h"
#include "app/view/fight/PlayerView.h"
#include "platform/assets/JpegCodec.h"
#include "platform/core/Loop.h"
#include "platform/core/ManualClock.h"
#include "platform/core/Scope.h"
#include "platform/display/Bitmap.h"
#include "platform/display/BitmapData.h"
#include "platform/net/NetService.h"
#include "tests/support/peer/LocalPeer.h"
#include "tests/app/model/single/DropSingletons.h"
#include "tests/app/FakeHost.h"
#include "tests/app/view/FakeArt.h"
#include "tests/app/view/HostedModuleFixture.h"

namespace app {
namespace {

using namespace std::chrono_literals;
using nlohmann::json;
using peer::Link;

constexpr int OWN = 80358;
constexpr int WIRE_TABLE = 3;
constexpr std::uint32_t SEAT_2 = 2 * 65536;

json seated(int id, const std::string& nick, int chair, int status) {
  return json{{"_chrId", id},        {"_nikeName", nick},   {"gold", 5000},     {"sex", 1},
              {"_desk", WIRE_TABLE}, {"_btPlayOrd", chair}, {"_statue", status}};
}

std::string hex(const std::vector<std::uint8_t>& bytes) {
  std::string text;
  char pair[4];
  for (const auto b : bytes) {
    std::snprintf(pair, sizeof pair, "%02x", b);
    text += pair;
  }
  return text;
}

std::vector<std::uint8_t> sampleFrame(std::uint8_t red) {
  std::vector<std::uint8_t> rgba(CameraVideo::WIDTH * CameraVideo::HEIGHT * 4, 0);
  for (std::size_t i = 0; i < rgba.size(); i += 4) {
    rgba[i] = red;
    rgba[i + 3] = 255;
  }
  return platform::JpegCodec::encode(CameraVideo::WIDTH, CameraVideo::HEIGHT, rgba, CameraVideo::QUALITY);
}

class CameraRoundTripTest : public testsupport::HostedModuleFixture {
 protected:
  std::string cameraSetting = GameKovSettings::current().camera;

  void SetUp() override { GameKovSettings::current().camera = "synthetic"; }
  void TearDown() override {
    HostedModuleFixture::TearDown();
    GameKovSettings::current().camera = cameraSetting;
  }

  // The module hosted in a room of numbered tables with the peer's camera server, the player consenting.
  void enter() {
    room->_roomId = 7;
    room->_deskCount = 20;
    room->_serverIp = room->_cameraIp = "127.0.0.1";
    room->_serverPort = peer.ports().game;
    room->_cameraPort = peer.ports().camera;
    HostUserInfo user;
    user._chrId = OWN;
    user._nikeName = "zhangsan";
    user._gold = 9720;
    hostInRoom(user, true);
    ASSERT_TRUE(until([this] { return module.lock() && view().isListShown() && sent(Link::Camera, 2, 1) == 1; }));
  }
  std::shared_ptr<PlayerHeadView> headOf(int id) {
    const auto seat = view().fightView()->getPlayerFromId(id);
    return seat ? seat->headView() : nullptr;
  }
  std::vector<peer::Packet> fromClient(Link link, int main, int sub) {
    std::vector<peer::Packet> out;
    for (const auto& p : peer.packets(link)) {
      if (p.fromClient && p.packet.main == static_cast<std::uint32_t>(main) &&
          p.packet.sub == static_cast<std::uint32_t>(sub)) {
        out.push_back(p.packet);
      }
    }
    return out;
  }
  std::size_t sent(Link link, int main, int sub) { return fromClient(link, main, sub).size(); }
  std::vector<peer::Packet> frames() { return fromClient(Link::Camera, 3, 255); }
  // Moves the clock by one frame interval and waits for that many frames in all at the peer.
  bool framesArrive(std::size_t total) {
    loop.advance(CameraVideo::INTERVAL_MS);
    return until([&] { return frames().size() >= total; });
  }
  void frameToClient(std::uint32_t remain, const std::vector<std::uint8_t>& bytes) {
    peer.send(Link::Camera, 3, 255, remain, {{"frame", hex(bytes)}});
  }
};

TEST_F(CameraRoundTripTest, OwnFramesLeaveWithTheirFlagAndRelayedFramesShowAtTheirSeat) {
  enter();
  if (::testing::Test::HasFatalFailure()) {
    return;
  }
  peer.send(Link::Game, 2, 2, 0, seated(1001, "lisi", 0, 1));
  peer.send(Link::Game, 2, 2, 0, seated(1002, "wangwu", 2, 1));
  peer.send(Link::Game, 2, 2, 1, seated(OWN, "zhangsan", 1, 1));
  peer.send(Link::Game, 3, 1, 0, json::object());
  ASSERT_TRUE(until([this] { return view().isTableShown() && headOf(1002) && headOf(OWN); }));
  EXPECT_TRUE(headOf(OWN)->holdsCamera());
  EXPECT_FALSE(headOf(1002)->holdsCamera());

  // Own pictures: JPEG 106 × 90, remain 1, on the camera link only.
  ASSERT_TRUE(framesArrive(1));
  ASSERT_TRUE(framesArrive(2));
  for (const auto& frame : frames()) {
    EXPECT_EQ(frame.remain, 1u);
    const auto picture = platform::JpegCodec::decode(frame.payload);
    ASSERT_TRUE(picture);
    EXPECT_EQ(picture->width, CameraVideo::WIDTH);
    EXPECT_EQ(picture->height, CameraVideo::HEIGHT);
  }
  EXPECT_EQ(sent(Link::Game, 3, 255), 0u);

  // wangwu (chair 2) sends: a broken frame, then a good one, which shows at wangwu's seat.
  const auto wangwu = headOf(1002);
  frameToClient(SEAT_2 + 1, {0xFF, 0xD8, 0xFF, 0x00});
  frameToClient(SEAT_2 + 1, sampleFrame(230));
  ASSERT_TRUE(until([&] { return wangwu->camerBt()->bitmapData() != nullptr; }));
  EXPECT_TRUE(wangwu->camerBt()->visible());
  EXPECT_EQ(wangwu->camerBt()->bitmapData()->width(), CameraVideo::WIDTH);
  const std::uint32_t shown = wangwu->camerBt()->bitmapData()->pixel(50, 45);
  EXPECT_GT((shown >> 16) & 0xFF, 200u) << "the red frame that was sent";
  EXPECT_EQ(headOf(1001)->camerBt()->bitmapData(), nullptr) << "only the sender's seat";

  // wangwu's camera goes off: the picture hides.
  frameToClient(SEAT_2, {0});
  ASSERT_TRUE(until([&] { return !wangwu->camerBt()->visible(); }));

  // wangwu stands up: nothing about the own camera, whose pictures go on.
  peer.send(Link::Game, 2, 3, 0, {{"userId", 1002}, {"actionType", 2}, {"desk", WIRE_TABLE}, {"_btPlayOrd", 2}});
  ASSERT_TRUE(until([&] { return headOf(1002) == nullptr; }));
  ASSERT_TRUE(framesArrive(3));
  EXPECT_EQ(frames().back().remain, 1u);

  // The own stand-up closes the table: one camera-off frame, then nothing more.
  peer.send(Link::Game, 2, 3, 0, {{"userId", OWN}, {"actionType", 2}, {"desk", WIRE_TABLE}, {"_btPlayOrd", 1}});
  ASSERT_TRUE(until([&] { return frames().size() == 4; }));
  EXPECT_EQ(frames().back().remain, 0u);
  EXPECT_EQ(frames().back().payload, std::vector<std::uint8_t>{0});
  loop.advance(3 * CameraVideo::INTERVAL_MS);
  testsupport::pumpFor(loop, 300ms);
  EXPECT_EQ(frames().size(), 4u);
}

}  // namespace
}  // namespace app
