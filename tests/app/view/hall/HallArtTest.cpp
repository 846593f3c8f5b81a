// The hall with the module's real art (gameResource/kov/gameCommon.lbx of the application folder): every part
// the hall looks up is there, and a picture of the test room's hall is saved for review as
// <build>/screenshots/hall-test-room.png (and hall-dialog.png: scrolled, with the table dialog open).
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "app/model/PublicStaticData.h"
#include "app/view/common/ArtParts.h"
#include "app/view/hall/TableCheckPassView.h"
#include "app/view/hall/TableListView.h"
#include "app/view/hall/TableView.h"
#include "platform/assets/Package.h"
#include "platform/assets/SymbolSpace.h"
#include "platform/display/BitmapData.h"
#include "platform/display/DrawToImage.h"
#include "platform/display/Screen.h"
#include "platform/display/VirtualList.h"
#include "tests/app/view/hall/HallFixture.h"
#include "tests/support/TestPaths.h"

namespace app {
namespace {

// Reports a package that can't be read with its path and the reader's error. The check is an
// EXPECT because ASSERT can't be used in a function that returns a value; the null package goes
// back to the caller, which has to test it.
std::shared_ptr<const platform::Package> readPackage(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::string error;
  auto package = platform::Package::read(bytes, "gameCommon", &error);
  EXPECT_TRUE(package) << path << ": " << error;
  return package;
}

class HallArt : public testsupport::HallFixture {
 protected:
  platform::SymbolSpace space{platform::SymbolSpace::Missing::None};

  void SetUp() override {
    HallFixture::SetUp();
    auto package = readPackage(testsupport::distDir() + "/gameResource/kov/gameCommon.lbx");
    // A fatal failure here skips the test body, but TearDown still runs, with no hall built yet.
    ASSERT_TRUE(package);
    space.add(package);
    // Takes the place of the code-made symbols that the base SetUp installed, so it has to come
    // after that call and before build(). The source holds this fixture and reads from space
    // whenever a symbol is asked for.
    LibData::instance()->setSymbolSource([this](const std::string& name) { return space.make(name); });
  }
  void TearDown() override {
    // The hall goes first, while the package its art came from is still in place; the space is
    // disposed after it.
    HallFixture::TearDown();
    space.dispose();
  }
};

TEST_F(HallArt, EveryPartTheHallLooksUpIsInTheArt) {
  build(PublicStaticData::ROOM_TYPE_VIP);
  for (const char* part : {"btnQuit", "btnQuickJoin", "txtRoomName", "mcTableListView", "mcJoiningDesk"}) {
    EXPECT_TRUE(ArtParts::part(hall->art(), part)) << part;
  }
  // The same 1520 × 720 that makeHallSymbol gives its list box, so tests on the code-made hall use
  // the real proportions.
  EXPECT_EQ(hall->tableView()->list()->options().width, 1520);
  EXPECT_EQ(hall->tableView()->list()->options().height, 720);
  auto row = hall->tableView()->getTableViewByID(1);
  ASSERT_TRUE(row);
  for (const char* part : {"mcPlaying", "btnJoin", "vipMark", "txtDeskIdx", "txtName", "txtBaseScore", "txtStarPos"}) {
    EXPECT_TRUE(ArtParts::part(row->art(), part)) << part;
  }
  EXPECT_EQ(ArtParts::textPart(row->art(), "txtDeskIdx")->plainText(), "- 1 -");
  click(ArtParts::part(hall->art(), "btnQuickJoin"));
  auto dialog = hall->passDialog();
  ASSERT_TRUE(dialog);
  ASSERT_TRUE(dialog->numberField());
  ASSERT_TRUE(dialog->passwordField());
  EXPECT_TRUE(dialog->passwordField()->displayAsPassword());
  // The dialog's buttons are looked up in its first child, not in the dialog itself.
  EXPECT_TRUE(ArtParts::part(dialog->getChildAt(0), "btnSubmit"));
  EXPECT_TRUE(ArtParts::part(dialog->getChildAt(0), "btnClose"));
}

// Two seconds of the hall on a headless screen: what it cost in frame ticks and drawing.
struct Cost {
  // Both counters are differences over the measured span, not totals since the start.
  std::uint64_t frames;
  std::uint64_t presents;
  double drawn;  // pixels drawn again
};

TEST_F(HallArt, TheHiddenJoiningMarkCostsNoFrameTicksAndNoDrawing) {
  build(PublicStaticData::ROOM_TYPE_VIP);
  auto screen = platform::Screen::open(/*headless*/ true, "test");
  ASSERT_TRUE(screen);
  // The first drawing of the whole stage is done here, so that it doesn't count in the first
  // measurement.
  screen->renderIfNeeded(*stage);
  const auto twoSeconds = [&] {
    // Starts as a snapshot of the running counters, which the return value subtracts; only drawn
    // is summed up directly.
    Cost c{loop.frameCount(), screen->presents(), 0};
    // 200 steps of 10 ms, with a chance to draw after each, so that a change is presented in the
    // step where it happens and not merged into one late drawing.
    for (int ms = 0; ms < 2000; ms += 10) {
      loop.advance(10);
      if (screen->renderIfNeeded(*stage)) c.drawn += screen->lastDamage().area();
    }
    return Cost{loop.frameCount() - c.frames, screen->presents() - c.presents, c.drawn};
  };
  const auto& mark = hall->tableView()->joiningMark();
  ASSERT_TRUE(mark);
  ASSERT_FALSE(mark->visible());
  const Cost hidden = twoSeconds();
  // Exactly zero: even one leftover frame listener on the hidden mark would raise the count.
  EXPECT_EQ(hidden.frames, 0u);
  EXPECT_EQ(hidden.presents, 0u);

  hall->tableView()->setWaitingForJoin();
  const Cost shown = twoSeconds();
  // More than 50 frames in two seconds means above 25 a second.
  EXPECT_GT(shown.frames, 50u) << "the mark plays while it shows";
  EXPECT_GT(shown.presents, 0u);
  // The average area per presented frame has to stay below a tenth of the screen, 207360 pixels.
  // Without any present this is 0 / 0, which is NaN and fails the comparison too.
  EXPECT_LT(shown.drawn / static_cast<double>(shown.presents), 0.1 * 1920 * 1080) << "and costs its own area";

  // The own player sitting down ends the wait and hides the mark again.
  hall->tableView()->userSitDown(testsupport::player(OWN, 3, 0));
  EXPECT_FALSE(mark->visible());
  twoSeconds();  // the frame that hides it
  // Measured in a second run, because the first one may still contain the frame that takes the
  // mark off the screen.
  EXPECT_EQ(twoSeconds().frames, 0u);
}

TEST_F(HallArt, APictureOfTheTestRoomsHall) {
  build(PublicStaticData::ROOM_TYPE_VIP);
  seat(testsupport::player(1001, 4, 0));
  hall->tableView()->setTableStatus(2, true);  // table 2 plays
  // The opaque black background is what the corner pixel is compared with further down.
  auto image = platform::drawToImage(*stage, 1920, 1080, {{}, true, 0xFF000000});
  ASSERT_FALSE(image->empty());
  const auto folder = std::filesystem::path(testsupport::distDir()).parent_path() / "screenshots";
  std::filesystem::create_directories(folder);
  const auto path = folder / "hall-test-room.png";
  EXPECT_TRUE(image->savePng(path.string()));
  // The hall panel covers the middle of the screen; the screen's corner stays the background.
  EXPECT_NE(image->pixel(960, 300), 0xFF000000u);
  EXPECT_EQ(image->pixel(5, 5), 0xFF000000u);

  // Dragged down the list, with the table dialog open and a password typed.
  hall->tableView()->list()->setScrollPosition(40 * 120 + 60);
  click(ArtParts::part(hall->art(), "btnQuickJoin"));
  auto dialog = hall->passDialog();
  ASSERT_TRUE(dialog);
  // Typed text goes to the field in focus, so the focus is moved before each of the two entries.
  stage->setFocus(dialog->numberField());
  stage->textInput("42");
  stage->setFocus(dialog->passwordField());
  stage->textInput("s3cret");
  auto withDialog = platform::drawToImage(*stage, 1920, 1080, {{}, true, 0xFF000000});
  EXPECT_TRUE(withDialog->savePng((folder / "hall-dialog.png").string()));
}

}  // namespace
}  // namespace app
