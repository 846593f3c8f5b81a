// Who sends the own webcam frames at the table: only the head of the seat that shows the own player.
#include <gtest/gtest.h>

#include <memory>

#include "app/GameKovSettings.h"
#include "app/model/single/FightData.h"
#include "app/view/fight/PlayerHeadView.h"
#include "app/view/fight/PlayerView.h"
#include "platform/display/Bitmap.h"
#include "tests/app/view/ViewFixture.h"

namespace app {
namespace {

class SeatCameraTest : public testsupport::ViewFixture {
 protected:
  std::string cameraSetting = GameKovSettings::current().camera;

  void SetUp() override {
    GameKovSettings::current().camera = "synthetic";
    room->_cameraPort = 10009;
    FightData::instance()->_isUserAgreeCamera = true;
  }
  void TearDown() override {
    ViewFixture::TearDown();
    GameKovSettings::current().camera = cameraSetting;
  }
  std::shared_ptr<PlayerView> seatOf(int id) { return view->fightView()->getPlayerFromId(id); }
  // The own player on chair 1 of table 3 with two others; the desk snapshot opens the table.
  void seated() {
    start();
    join({.id = 7, .nick = "乙", .desk = 3, .chair = 2, .status = 1});
    join({.id = 8, .nick = "丙", .desk = 3, .chair = 0, .status = 1});
    join({.id = OWN, .nick = "我", .desk = 3, .chair = 1, .status = 1}, 1);
    receive(3, 1, 0);
  }
  std::size_t frames(int isOpen) const {
    std::size_t n = 0;
    for (const auto& request : sent) {
      if (request.typer == "camera" && request.sendData && request.sendData->front().isOpen == isOpen) {
        ++n;
      }
    }
    return n;
  }
};

TEST_F(SeatCameraTest, OnlyTheOwnSeatsHeadHoldsTheCameraAndSends) {
  seated();
  ASSERT_TRUE(seatOf(OWN) && seatOf(7) && seatOf(8));
  EXPECT_TRUE(seatOf(OWN)->headView()->holdsCamera());
  EXPECT_FALSE(seatOf(7)->headView()->holdsCamera());
  EXPECT_FALSE(seatOf(8)->headView()->holdsCamera());
  loop.advance(1000);
  EXPECT_EQ(frames(1), 2u);

  // Another player stands up: the peers hear nothing about the own camera, and it keeps sending.
  act(7, 2, 3, 2);
  EXPECT_EQ(seatOf(7), nullptr);
  EXPECT_EQ(frames(0), 0u);
  loop.advance(500);
  EXPECT_EQ(frames(1), 3u);

  // The own stand-up closes the table: one off frame, then nothing.
  act(OWN, 2, 3, 1);
  loop.advance(2000);
  EXPECT_EQ(frames(0), 1u);
  EXPECT_EQ(frames(1), 3u);
  for (const auto& seat : view->fightView()->playerContain()) {
    EXPECT_FALSE(seat->headView()->holdsCamera());
  }
}

TEST_F(SeatCameraTest, AWatchersHeadsHoldNoCamera) {
  start();
  join({.id = 7, .nick = "乙", .desk = 3, .chair = 2, .status = 5});
  join({.id = 6, .nick = "甲", .desk = 3, .chair = 0, .status = 5});
  join({.id = OWN, .nick = "我", .desk = 3, .chair = 2, .status = 3}, 1);
  receive(3, 1, 1, testsupport::deskSnapshot(2));
  ASSERT_TRUE(seatOf(7));
  for (const auto& seat : view->fightView()->playerContain()) {
    EXPECT_FALSE(seat->headView()->holdsCamera());
  }
  loop.advance(2000);
  EXPECT_EQ(frames(1) + frames(0), 0u);
}

TEST_F(SeatCameraTest, WithoutConsentNoHeadHoldsTheCamera) {
  FightData::instance()->_isUserAgreeCamera = false;
  seated();
  ASSERT_TRUE(seatOf(OWN));
  EXPECT_FALSE(seatOf(OWN)->headView()->holdsCamera());
  loop.advance(2000);
  act(OWN, 2, 3, 1);
  EXPECT_EQ(frames(1) + frames(0), 0u);
}

TEST_F(SeatCameraTest, AReceivedFrameShowsAtItsSeatAndAnOffFrameHidesIt) {
  seated();
  const auto other = seatOf(7)->headView();
  receive(3, 255, 2 * 65536 + 1, {0xFF, 0xD8, 0xFF});
  EXPECT_TRUE(other->camerBt()->visible());
  receive(3, 255, 2 * 65536 + 0, {0});
  EXPECT_FALSE(other->camerBt()->visible());
  // A frame for a seat with nobody in it goes nowhere.
  act(7, 2, 3, 2);
  receive(3, 255, 2 * 65536 + 1, {0xFF, 0xD8, 0xFF});
  EXPECT_FALSE(other->camerBt()->visible());
}

}  // namespace
}  // namespace app
