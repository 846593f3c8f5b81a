// The module's shared utilities: display clean-up, filters, text length, sound requests and copies.
#include "app/event/Events.h"
#include "app/view/common/PublicFunction.h"

#include <gtest/gtest.h>

#include "tests/support/Diagnostics.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <vector>

#include "app/GameKovSettings.h"
#include "app/control/SoundManager.h"
#include "app/event/EventData.h"
#include "app/event/HasDataEvent.h"
#include "app/model/UserInfo.h"
#include "app/model/single/ConstData.h"
#include "app/model/single/FightData.h"
#include "platform/assets/Package.h"
#include "platform/assets/SymbolSpace.h"
#include "platform/assets/Timeline.h"
#include "platform/display/Bitmap.h"
#include "platform/display/ColorMatrixFilter.h"
#include "platform/display/Shape.h"
#include "platform/display/Sprite.h"
#include "tests/support/TestPaths.h"

namespace app {
namespace {

// Each kind of child is checked: a bitmap that solely owns its picture, a bitmap whose picture is
// also held elsewhere, a nested container and a drawn shape.
TEST(PublicFunction, ClearContainFreesPicturesClearsDrawingsAndEmptiesEveryLevel) {
  auto outer = std::make_shared<platform::Sprite>();
  auto inner = std::make_shared<platform::Sprite>();
  auto own = std::make_shared<platform::BitmapData>(4, 4, 0xffff0000u);
  auto shared = std::make_shared<platform::BitmapData>(4, 4, 0xff00ff00u);
  auto bitmap = std::make_shared<platform::Bitmap>(own);
  auto sharedBitmap = std::make_shared<platform::Bitmap>(shared);
  auto shape = std::make_shared<platform::Shape>();
  shape->graphics().fillRect({0, 0, 10, 10}, 0xff0000);
  // Dropping this handle leaves the bitmap as the only owner, so clearing the bitmap must free the
  // picture. The other picture keeps its local handle and has to survive.
  own.reset();
  inner->addChild(bitmap);
  inner->addChild(sharedBitmap);
  outer->addChild(inner);
  outer->addChild(shape);
  // A weak pointer watches the picture without keeping it alive. A shared pointer here would make
  // the expiry check below fail.
  std::weak_ptr<platform::BitmapData> ownPicture = bitmap->bitmapData();

  PublicFunction::ClearContain(outer);

  EXPECT_EQ(outer->numChildren(), 0);
  // The inner container is checked on its own, because detaching it from the outer one would not
  // empty it.
  EXPECT_EQ(inner->numChildren(), 0);
  EXPECT_EQ(bitmap->bitmapData(), nullptr);
  EXPECT_TRUE(ownPicture.expired());
  EXPECT_EQ(sharedBitmap->bitmapData(), nullptr);
  EXPECT_EQ(shared->width(), 4) << "a picture another object still shows keeps its pixels";
  EXPECT_TRUE(shape->graphics().empty());
  // The cast selects the raw-pointer form, unlike the shared-pointer call above. A null container
  // is accepted and the call simply returns.
  PublicFunction::ClearContain(static_cast<platform::DisplayObjectContainer*>(nullptr));
}

TEST(PublicFunction, ClearContainStopsAnimatedArt) {
  // The test reads built art from disk. When the stream cannot open the path the byte vector is
  // just empty, and the assertion on the package ends the test if nothing can be read from the
  // bytes.
  const auto path = std::filesystem::path(testsupport::distDir()) / "gameResource/kov/kovFight.lbx";
  std::ifstream in(path, std::ios::binary);
  const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  platform::SymbolSpace space(platform::SymbolSpace::Missing::None);
  auto package = platform::Package::read(bytes, "kovFight");
  ASSERT_TRUE(package) << "the built art";
  space.add(package);
  std::shared_ptr<platform::Timeline> clip;
  // Takes the first symbol that is a timeline and is playing. The reset at the end of each round
  // matters: without it, a stopped clip from the last round would pass the assertion after the
  // loop.
  for (const auto& name : space.symbolNames()) {
    clip = space.makeAs<platform::Timeline>(name);
    if (clip && clip->isPlaying()) {
      break;
    }
    clip.reset();
  }
  ASSERT_TRUE(clip) << "some symbol of the table art plays";
  auto holder = std::make_shared<platform::Sprite>();
  holder->addChild(clip);
  // The local pointer keeps the clip alive after it leaves the holder, so its stopped state and
  // its lost children can still be inspected.
  PublicFunction::ClearContain(holder);
  EXPECT_FALSE(clip->isPlaying());
  EXPECT_EQ(clip->numChildren(), 0);
  EXPECT_EQ(holder->numChildren(), 0);
}

TEST(PublicFunction, FiltersHaveTheirExactMatrices) {
  // Rows are red, green, blue and alpha, with five columns each, the last being an offset. The
  // three equal colour rows produce grey, and their weights add up to 1, so white stays white;
  // pure red 255 becomes about 79 in each channel. Alpha passes unchanged.
  const platform::ColorMatrixFilter::Matrix disable{0.3086f, 0.6094f, 0.082f, 0, 0, 0.3086f, 0.6094f, 0.082f, 0, 0,
                                                    0.3086f, 0.6094f, 0.082f, 0, 0, 0,       0,       0,      1, 0};
  // These weights add up to 1.5, so the result is a brightened grey: a grey of 100 becomes 150,
  // and anything above 170 passes 255 and is clipped.
  const platform::ColorMatrixFilter::Matrix light{0.5f, 0.5f, 0.5f, 0, 0, 0.5f, 0.5f, 0.5f, 0, 0,
                                                  0.5f, 0.5f, 0.5f, 0, 0, 0,    0,    0,    1, 0};
  EXPECT_EQ(PublicFunction::getDisableFilter()->matrix(), disable);
  EXPECT_EQ(PublicFunction::getCmfFilter()->matrix(), light);
  EXPECT_NE(PublicFunction::getCmfFilter(), PublicFunction::getCmfFilter()) << "a new filter each time";
}

// The count goes over UTF-16 units: a unit up to 0xFF counts one and a higher one counts two. "中a"
// gives 2 + 1 = 3, and the emoji, a surrogate pair, gives 2 + 2 = 4.
TEST(PublicFunction, StrLenCountsEveryCharacterAboveLatinOneTwice) {
  EXPECT_EQ(PublicFunction::getStrLen(""), 0u);
  EXPECT_EQ(PublicFunction::getStrLen("ab"), 2u);
  EXPECT_EQ(PublicFunction::getStrLen("中文"), 4u);
  EXPECT_EQ(PublicFunction::getStrLen("中a"), 3u);
  EXPECT_EQ(PublicFunction::getStrLen("é"), 1u) << "U+00E9 is one unit within 0xFF";
  EXPECT_EQ(PublicFunction::getStrLen("😀"), 4u) << "two units outside 0xFF";
}

// Requests are sent from the seat but heard on the root, so a request that does not bubble leaves
// the list empty.
class SoundRequestTest : public ::testing::Test {
 protected:
  std::shared_ptr<platform::Sprite> seat = std::make_shared<platform::Sprite>();
  std::shared_ptr<platform::Sprite> root = std::make_shared<platform::Sprite>();
  std::vector<SoundInfo> heard;

  void SetUp() override {
    root->addChild(seat);
    root->addEventListener(Events::PLAY_VOICE, [this](platform::Event& e) {
      // The sound record is copied into the list, so the checks do not depend on the event's
      // lifetime.
      heard.push_back(static_cast<HasDataEvent&>(e).dataAs<PlayVoiceData>()->soundInfo);
    });
  }
  void TearDown() override {
    // Both objects are shared by the whole process, and a test below changes _yuYin. They are
    // disposed after each test so that such a setting does not reach the next one.
    ConstData::instance()->dispose();
    FightData::instance()->dispose();
  }
};

TEST_F(SoundRequestTest, AddressesOfVoicesAndEffects) {
  // The parts of the address follow the arguments. The second flag of the three picks the folder v
  // or n, and the last number is appended to the benTu folder, so this call gives benTu1/v. The
  // next call leaves the defaults and gets no voice folder.
  PublicFunction::commonPlaySound(*seat, "call/hu", std::nullopt, true, true, true, 1);
  PublicFunction::commonPlaySound(*seat, "card");
  PublicFunction::commonPlaySound(*seat, "x3", std::nullopt, true, false, true, 0);
  // The address is built when the call is made, so this setting moves only the fourth request from
  // benTu to puTong; the third, otherwise the same, keeps its folder.
  FightData::instance()->_yuYin = 0;
  PublicFunction::commonPlaySound(*seat, "x3", std::nullopt, true, false, true, 0);
  ASSERT_EQ(heard.size(), 4u) << "the request bubbles to the module";
  EXPECT_EQ(heard[0]._linkName, "gameResource/kov/sound/benTu1/v/call/hu.mp3");
  EXPECT_EQ(heard[1]._linkName, "gameResource/kov/sound/card.mp3");
  EXPECT_EQ(heard[2]._linkName, "gameResource/kov/sound/benTu0/n/x3.mp3");
  EXPECT_EQ(heard[3]._linkName, "gameResource/kov/sound/puTong0/n/x3.mp3");
  // Without a given request the record is filled with defaults: an effect rather than music, stop
  // type 0, no overlap, one play, temporary.
  EXPECT_FALSE(heard[1]._isMusic);
  EXPECT_EQ(heard[1]._needStopType, 0);
  EXPECT_FALSE(heard[1]._isCanOverlap);
  EXPECT_EQ(heard[1]._loopNum, 1);
  EXPECT_TRUE(heard[1]._isTemp);
}

TEST_F(SoundRequestTest, AGivenRequestKeepsItsFieldsButTheAddressAndTemp) {
  SoundInfo request;
  // The values differ from the defaults seen in the test above, so a request replaced by a fresh
  // record would show up in the checks.
  request._isMusic = true;
  request._needStopType = 2;
  request._isCanOverlap = true;
  request._loopNum = -1;
  request._linkName = "old";
  PublicFunction::commonPlaySound(*seat, "bg", request, false, false, false);
  ASSERT_EQ(heard.size(), 1u);
  EXPECT_EQ(heard[0]._linkName, "gameResource/kov/sound/bg.mp3");
  EXPECT_TRUE(heard[0]._isMusic);
  EXPECT_EQ(heard[0]._needStopType, 2);
  EXPECT_TRUE(heard[0]._isCanOverlap);
  EXPECT_EQ(heard[0]._loopNum, -1);
  EXPECT_FALSE(heard[0]._isTemp);
}

// The source gets non-default values throughout, so a field left out of the copy shows as a
// mismatch. The voice variant is 1 in the source and must be 0 in the copy.
TEST(PublicFunction, CloneUserInfoCopiesTheRecordButNotTheVoiceVariant) {
  UserInfo player;
  player._chrId = 1001;
  player._nikeName = "lisi";
  player.gold(9720);
  player.score(35);
  player._isFamale = true;
  player._desk = 3;
  player._btPlayOrd = 2;
  player._statue = 5;
  player._propArr = {1, 2, 3, 4, 5};
  player._picUrl = "head/1001.png";
  player._soundRanIndex = 1;
  player._winCount = 7;
  player._escCount = 1;
  const auto copy = PublicFunction::cloneUserInfo(player);
  EXPECT_EQ(copy->_chrId, 1001);
  EXPECT_EQ(copy->_nikeName, "lisi");
  EXPECT_EQ(copy->curGold(), 9720);
  EXPECT_EQ(copy->curScore(), 35);
  EXPECT_TRUE(copy->_isFamale);
  EXPECT_EQ(copy->_desk, 3);
  EXPECT_EQ(copy->_btPlayOrd, 2);
  EXPECT_EQ(copy->_statue, 5);
  EXPECT_EQ(copy->_propArr, player._propArr);
  EXPECT_EQ(copy->_picUrl, "head/1001.png");
  EXPECT_EQ(copy->_winCount, 7);
  EXPECT_EQ(copy->_escCount, 1);
  EXPECT_EQ(copy->_soundRanIndex, 0);
}

// The copy is shallow: the vector is new but its pointers are the same, so a change made through
// one list's element is seen through the other.
TEST(PublicFunction, CloneArraySharesTheElements) {
  const std::vector<std::shared_ptr<UserInfo>> list{std::make_shared<UserInfo>(), std::make_shared<UserInfo>()};
  const auto copy = PublicFunction::CloneArray(list);
  ASSERT_EQ(copy.size(), 2u);
  EXPECT_EQ(copy[0], list[0]);
  EXPECT_EQ(copy[1], list[1]);
}

TEST(PublicFunction, TraceSendArrWritesEveryValue) {
  // Capturing has to start before the call, since the function writes its output instead of
  // returning it.
  testsupport::captureDiagnostics();
  PublicFunction::traceSendArr({SendItem::longValue(80358), SendItem::tchar("你好", 16), SendItem::boolean(true)});
  const std::string log = testsupport::capturedDiagnostics();
  // Values stand one per line between a heading and a line of dashes. The length 16 given with the
  // text adds no padding to the output, and the boolean is written as a word.
  EXPECT_EQ(log, "打印发送内容\n80358\n你好\ntrue\n-----\n");
}

TEST(PublicFunction, SwitchRichTextWritesItsResult) {
  testsupport::captureDiagnostics();
  const std::string out = PublicFunction::switchRichText("<Color=255>红字</>");
  const std::string log = testsupport::capturedDiagnostics();
  // 255 is 0x0000ff with the red part in the lowest byte, so swapping the bytes gives ff0000. The
  // logged text carries the same result behind its label.
  EXPECT_EQ(out, "<font color='#ff0000'>红字</font>");
  EXPECT_EQ(log, "完全替换完毕后，str=<font color='#ff0000'>红字</font>\n");
}

TEST(PublicFunction, ForceGcWritesTheBytesBeforeAndAfter) {
  testsupport::captureDiagnostics();
  PublicFunction::forceGc();
  const std::string log = testsupport::capturedDiagnostics();
  // Searching backwards from position 0 can match only at the start, so this is a prefix test. The
  // byte counts vary from run to run, so only the labels are compared.
  EXPECT_EQ(log.rfind("当前使用内存字节数=", 0), 0u) << log;
  EXPECT_NE(log.find("\n强制GC后使用内存字节数="), std::string::npos) << log;
}

}  // namespace
}  // namespace app
