// A seat's head on the built art: the default pictures, the camera switch and who sends the own frames.
#include "app/view/fight/PlayerHeadView.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/model/RoomInfo.h"
#include "app/model/UserInfo.h"
#include "app/model/single/ConstData.h"
#include "app/model/single/FightData.h"
#include "app/model/single/LibData.h"
#include "app/view/common/ArtParts.h"
#include "app/view/fight/CameraVideo.h"
#include "app/view/fight/HeadImage.h"
#include "platform/core/Loop.h"
#include "platform/core/ManualClock.h"
#include "platform/display/Bitmap.h"
#include "platform/display/PointerEvent.h"
#include "platform/display/Sprite.h"
#include "platform/media/NoCamera.h"
#include "platform/media/SyntheticCamera.h"
#include "tests/app/model/single/DropSingletons.h"
#include "tests/app/view/FakeArt.h"
#include "tests/app/view/fight/SentFrames.h"

namespace app {
namespace {

// Without further arguments the player has no picture of their own, so the head shows the default
// one for the sex.
UserInfo player(bool female, int picType = 0, const std::string& picUrl = {}) {
  UserInfo user;
  user._isFamale = female;
  user._picType = picType;
  user._picUrl = picUrl;
  return user;
}

// Puts single heads on a bare sprite, without a table or a stage. The camera is synthetic and runs
// on the manual clock, so the number of pictures sent follows exactly from the time advanced.
class PlayerHeadViewTest : public ::testing::Test {
 protected:
  testsupport::FakeArt art;
  platform::ManualClock clock;
  platform::Loop loop{clock};
  platform::Scope scope;
  platform::SyntheticCamera camera{loop};
  std::shared_ptr<platform::Sprite> seat = std::make_shared<platform::Sprite>();
  std::shared_ptr<RoomInfo> room = std::make_shared<RoomInfo>();
  testsupport::SentFrames frames;

  void SetUp() override {
    if (!art.loaded) {
      GTEST_SKIP() << "the art is not built";
    }
    // Listens on the seat, the parent of each head's clip, so frames from whichever head a test
    // creates are collected in one place.
    frames.listen(*seat);
    // A port other than 0 means the room has a camera server; with 0 the heads leave the camera
    // alone.
    room->_cameraPort = 10009;
    ConstData::instance()->_roomInfo = room;
  }
  void TearDown() override {
    scope.dispose();
    testsupport::dropSingletons();
  }
  // Tests may call this more than once; each call adds another clip to the same seat. The position
  // selects the default picture.
  std::shared_ptr<PlayerHeadView> head(int pos) {
    auto mc = LibData::instance()->getClass("fight.headView");
    EXPECT_TRUE(mc);
    seat->addChild(mc);
    return PlayerHeadView::create(scope, &loop, mc, pos);
  }
  // The switch is a clip whose current frame shows its state, compared with SWITCH_ON and
  // SWITCH_OFF.
  static int switchFrame(const PlayerHeadView& view) { return ArtParts::currentFrame(view.cameraSwitch().get()); }
  // There is no stage here to find the node under a point, so the event is dispatched to it
  // directly.
  static void click(const std::shared_ptr<platform::DisplayObject>& node) {
    platform::PointerEvent event(platform::PointerEvent::kClick, {1, 1}, true, false);
    node->dispatchEvent(event);
  }
};

TEST_F(PlayerHeadViewTest, TheDefaultPictureFollowsSexAndPosition) {
  struct Row {
    bool female;
    int pos;
    const char* symbol;
  };
  // Position 1 takes the plain name. At 0 and 2 a suffix is added that depends on the sex: _right
  // for women, _left for men.
  for (const Row row : {Row{true, 0, "girlhead_right"}, Row{true, 1, "girlhead"}, Row{true, 2, "girlhead_right"},
                        Row{false, 0, "boyhead_left"}, Row{false, 1, "boyhead"}, Row{false, 2, "boyhead_left"}}) {
    SCOPED_TRACE(row.symbol);
    EXPECT_EQ(PlayerHeadView::defaultSymbol(row.female, row.pos), row.symbol);
  }
}

TEST_F(PlayerHeadViewTest, ThePictureTakesThePlaceholdersPlaceAndAnotherSexReplacesIt) {
  auto view = head(2);
  ASSERT_TRUE(view->userImg());
  EXPECT_EQ(view->userImg()->numChildren(), 0) << "the placeholder is removed";
  ASSERT_TRUE(view->netStatusMc());
  EXPECT_FALSE(view->netStatusMc()->visible());
  // The order is also the stacking order: the preview lies above the tooltip area and the frame
  // picture above both.
  EXPECT_EQ(view->numChildren(), 3) << "tooltip area, preview, frame picture";
  EXPECT_EQ(view->getChildAt(0).get(), view->tipArea().get());
  EXPECT_EQ(view->getChildAt(1).get(), view->cameraVideo().get());
  EXPECT_EQ(view->getChildAt(2).get(), static_cast<platform::DisplayObject*>(view->camerBt().get()));

  view->updateUserHeadImg(player(true));
  const auto first = view->head();
  ASSERT_TRUE(first);
  EXPECT_EQ(first->defaultName(), "girlhead_right");
  ASSERT_EQ(view->userImg()->numChildren(), 1);
  ASSERT_EQ(first->numChildren(), 1);
  // The placeholder's offset is carried over to the picture inside the head, so the art decides
  // where it stands.
  EXPECT_EQ(first->getChildAt(0)->x(), 12) << "where the art's placeholder stood";
  EXPECT_EQ(first->getChildAt(0)->y(), 12);

  // Sex and position are unchanged, so the default name is still girlhead_right and the head
  // object is kept; only its address changes.
  view->updateUserHeadImg(player(true, 1, "upload/9.jpg"));
  EXPECT_EQ(view->head(), first) << "the same default: the picture is updated";
  EXPECT_EQ(first->url(), "upload/9.jpg");

  // The woman leaves position 2; a man without a picture sits down there.
  view->updateUserHeadImg(player(false));
  // The default name changes with the sex, and that forces a new head object. The woman's picture
  // address must not survive in it.
  ASSERT_NE(view->head(), first);
  EXPECT_EQ(view->head()->defaultName(), "boyhead_left");
  EXPECT_TRUE(view->head()->showsDefault());
  ASSERT_EQ(view->userImg()->numChildren(), 1) << "the new picture takes the old one's place";
  EXPECT_EQ(view->userImg()->getChildAt(0).get(), view->head().get());
}

TEST_F(PlayerHeadViewTest, InARoomWithoutACameraServerOpenChangesNothing) {
  room->_cameraPort = 0;
  auto view = head(0);
  view->holdCamera(&camera);
  // Remembered instead of assumed, because the starting state of the switch comes from the art.
  const bool shown = view->cameraSwitch()->visible();
  const int frame = switchFrame(*view);
  view->open(true);
  loop.advance(2000);
  EXPECT_EQ(view->cameraSwitch()->visible(), shown);
  EXPECT_EQ(switchFrame(*view), frame);
  // The head refuses to open even though it was given a camera, so no later step can start
  // sending.
  EXPECT_FALSE(view->isOpen());
  EXPECT_TRUE(frames.sent().empty());
}

TEST_F(PlayerHeadViewTest, TheOwnHeadSendsAndItsSwitchTurnsTheCameraOffAndOn) {
  // Starts from false so that the check below shows open() setting it.
  FightData::instance()->_isUserOpenCamera = false;
  auto view = head(0);
  // The camera is handed over before open(), which decides by it whether the switch shows on or
  // off.
  view->holdCamera(&camera);
  ASSERT_TRUE(view->holdsCamera());
  view->open(true);
  EXPECT_TRUE(view->cameraSwitch()->visible());
  EXPECT_EQ(switchFrame(*view), PlayerHeadView::SWITCH_ON);
  EXPECT_TRUE(FightData::instance()->_isUserOpenCamera) << "the switch knows the camera is on";
  loop.advance(1000);
  // One picture goes out every 500 ms, the first after 500 ms and not at once: 1000 ms make two.
  EXPECT_EQ(frames.pictures(), 2u);
  EXPECT_TRUE(view->cameraVideo()->visible()) << "the own preview shows over the picture";

  click(view->cameraSwitch());
  EXPECT_EQ(switchFrame(*view), PlayerHeadView::SWITCH_OFF);
  EXPECT_FALSE(FightData::instance()->_isUserOpenCamera);
  // The peers are told once that the pictures stop. Without this frame they could not tell a
  // camera that is off from a slow one.
  EXPECT_EQ(frames.offFrames(), 1u);
  loop.advance(2000);
  EXPECT_EQ(frames.pictures(), 2u) << "no picture after the camera went off";

  click(view->cameraSwitch());
  EXPECT_EQ(switchFrame(*view), PlayerHeadView::SWITCH_ON);
  loop.advance(500);
  // Sending starts with a full interval again, so 500 ms add just the third picture. Switching on
  // sends no off frame.
  EXPECT_EQ(frames.pictures(), 3u);

  // The own player leaves the seat: one off frame, and the emptied head lets the camera go.
  view->open(false);
  view->holdCamera(nullptr);
  EXPECT_FALSE(view->holdsCamera());
  EXPECT_FALSE(view->cameraSwitch()->visible());
  // Closing again and disposing must stay silent, since the peers already know.
  view->open(false);
  view->dispose();
  loop.advance(2000);
  // One from the switch and one from leaving the seat.
  EXPECT_EQ(frames.offFrames(), 2u);
  EXPECT_EQ(frames.pictures(), 3u);
}

TEST_F(PlayerHeadViewTest, TakingTheCameraFromASendingHeadTellsThePeersOnce) {
  auto view = head(0);
  view->holdCamera(&camera);
  view->open(true);
  loop.advance(500);
  // The reverse order of leaving: the camera is taken while the head is still sending. This sends
  // the off frame, and the open(false) after it must not repeat it.
  view->holdCamera(nullptr);
  view->open(false);
  loop.advance(2000);
  EXPECT_EQ(frames.pictures(), 1u);
  EXPECT_EQ(frames.offFrames(), 1u);
}

TEST_F(PlayerHeadViewTest, WithoutACameraTheSwitchShowsItOffAndNothingIsSent) {
  platform::NoCamera none(loop);
  // No camera at all and a camera object without a device behind it have to look the same to the
  // player. The casts give both entries one type for the list.
  for (platform::Camera* held : {static_cast<platform::Camera*>(nullptr), static_cast<platform::Camera*>(&none)}) {
    auto view = head(0);
    view->holdCamera(held);
    EXPECT_FALSE(view->holdsCamera());
    view->open(true);
    EXPECT_TRUE(view->cameraSwitch()->visible());
    EXPECT_EQ(switchFrame(*view), PlayerHeadView::SWITCH_OFF);
    // The click must not turn the switch on, as there is nothing to send.
    click(view->cameraSwitch());
    EXPECT_EQ(switchFrame(*view), PlayerHeadView::SWITCH_OFF);
    loop.advance(2000);
    view->open(false);
    // Ends this pass's head before the next one is put on the same seat.
    view->dispose();
  }
  // Checked after both passes; not even an off frame may go out, because nothing was ever sent
  // that could stop.
  EXPECT_TRUE(frames.sent().empty());
}

}  // namespace
}  // namespace app
