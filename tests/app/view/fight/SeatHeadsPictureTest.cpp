// A headless picture of three seat heads for a person to look at (screenshots/seat-heads.png beside the
// build's application folder): the own head with its default picture and its camera switch, a head whose
// player's own picture has loaded, and a head that shows the webcam frames its player sends; each with its
// name texts, and below them a row of discards, a played card and a card turned up from the pile.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/model/RoomInfo.h"
#include "app/model/UserInfo.h"
#include "app/model/single/ConstData.h"
#include "app/model/single/LibData.h"
#include "app/view/fight/CameraVideo.h"
#include "app/view/fight/GetCardView.h"
#include "app/view/fight/HeadImage.h"
#include "app/view/fight/PlayerHeadView.h"
#include "app/view/fight/QiPaiView.h"
#include "app/view/fight/UserTxtView.h"
#include "platform/assets/JpegCodec.h"
#include "platform/core/Loop.h"
#include "platform/core/ManualClock.h"
#include "platform/core/Scope.h"
#include "platform/display/Bitmap.h"
#include "platform/display/BitmapData.h"
#include "platform/display/DrawToImage.h"
#include "platform/display/Sprite.h"
#include "platform/media/SyntheticCamera.h"
#include "tests/app/model/single/DropSingletons.h"
#include "tests/app/view/FakeArt.h"

namespace app {
namespace {

// A player's own picture: a warm portrait-like gradient with a darker disc, so it is told apart at a glance.
std::shared_ptr<platform::BitmapData> portrait() {
  constexpr int size = 64;
  auto picture = std::make_shared<platform::BitmapData>(size, size);
  for (int y = 0; y < size; ++y) {
    for (int x = 0; x < size; ++x) {
      const int dx = x - size / 2;
      const int dy = y - size / 2 + 6;
      const bool face = dx * dx + dy * dy < 15 * 15;
      const std::uint32_t r = face ? 0xE8 : 0x40 + static_cast<std::uint32_t>(y) * 2;
      const std::uint32_t g = face ? 0xB8 : 0x70 + static_cast<std::uint32_t>(x);
      const std::uint32_t b = face ? 0x98 : 0xA0;
      picture->setPixel(x, y, 0xFF000000u | (r << 16) | (g << 8) | b);
    }
  }
  return picture;
}

TEST(SeatHeadsPicture, DefaultLoadedAndWebcamHeads) {
  testsupport::FakeArt art;
  if (!art.loaded) {
    GTEST_SKIP() << "the art is not built";
  }
  platform::ManualClock clock;
  platform::Loop loop{clock};
  platform::Scope scope;
  auto room = std::make_shared<RoomInfo>();
  room->_cameraPort = 10009;
  ConstData::instance()->_roomInfo = room;
  auto sheet = std::make_shared<platform::Sprite>();
  sheet->graphics().fillRect({0, 0, 1000, 560}, 0x1E4A3A);

  struct Seat {
    const char* nick;
    bool female;
    int picType;
    std::int64_t gold;
  };
  const Seat seats[] = {{"我", false, 0, 9720}, {"小红", true, 1, 123456789}, {"wangwu<b>", false, 0, 5000}};
  std::vector<std::shared_ptr<PlayerHeadView>> heads;
  std::vector<std::unique_ptr<UserTxtView>> texts;
  for (int pos = 0; pos < 3; ++pos) {
    const auto mc = LibData::instance()->getClass("fight.headView");
    ASSERT_NE(mc, nullptr);
    mc->setPosition(40 + pos * 320, 40);
    sheet->addChild(mc);
    heads.push_back(PlayerHeadView::create(scope, nullptr, mc, pos));
    UserInfo player;
    player._isFamale = seats[pos].female;
    player._picType = seats[pos].picType;
    player._picUrl = "head/" + std::to_string(pos) + ".png";
    heads.back()->updateUserHeadImg(player);

    const auto txt = LibData::instance()->getClass("fight.userTxt");
    ASSERT_NE(txt, nullptr);
    txt->setPosition(40 + pos * 320, 180);
    sheet->addChild(txt);
    texts.push_back(std::make_unique<UserTxtView>(txt));
    auto record = std::make_shared<UserInfo>();
    record->_nikeName = seats[pos].nick;
    record->gold(seats[pos].gold);
    room->_isGoldRoom = true;
    texts.back()->loadData(record);
  }
  // The own head in a camera room on a machine without a camera: the switch shows the camera off.
  heads[0]->open(true);
  // The second player's own picture has come.
  heads[1]->head()->pictureLoaded(portrait());
  // The third player's webcam: a frame of the moving test picture, then the queue shows it.
  platform::SyntheticCamera camera(loop);
  camera.start();
  loop.advance(700);
  platform::PixelBuffer frame;
  ASSERT_TRUE(camera.frame(CameraVideo::WIDTH, CameraVideo::HEIGHT, frame));
  heads[2]->updateCamera(platform::JpegCodec::encode(frame, CameraVideo::QUALITY));
  ASSERT_TRUE(heads[2]->camerBt()->bitmapData());
  heads[2]->camerBt()->setVisible(true);

  const auto discards = std::make_shared<platform::Sprite>();
  discards->setPosition(40, 300);
  sheet->addChild(discards);
  QiPaiView qiPai(discards);
  qiPai.addList({0, 11, 4, 17, 9, 13, 2});
  const auto played = std::make_shared<platform::Sprite>();
  played->setPosition(560, 320);
  sheet->addChild(played);
  GetCardView playedSpot(played);
  playedSpot.updateCard(6, false);
  const auto turned = std::make_shared<platform::Sprite>();
  turned->setPosition(700, 320);
  sheet->addChild(turned);
  GetCardView turnedSpot(turned);
  turnedSpot.updateCard(16, true);

  auto image = platform::drawToImage(*sheet, 1000, 560, {.background = 0xFF000000});
  const auto folder = std::filesystem::path(testsupport::distDir()).parent_path() / "screenshots";
  std::filesystem::create_directories(folder);
  EXPECT_TRUE(image->savePng((folder / "seat-heads.png").string()));
  // The webcam frame covers the third head's picture: its centre is not the table's green.
  EXPECT_NE(image->pixel(40 + 640 + 60, 100), image->pixel(5, 5));

  qiPai.dispose();
  playedSpot.dispose();
  turnedSpot.dispose();
  for (const auto& text : texts) {
    text->dispose();
  }
  for (const auto& head : heads) {
    head->dispose();
  }
  scope.dispose();
  testsupport::dropSingletons();
}

}  // namespace
}  // namespace app
