/*
 * Drives a whole fight table on a manually advanced loop and checks what a player would see or
 * what would be reported. The fixture seats the players, holds the table and stage, and collects
 * outgoing reports; start must run before a test touches the table. Tests then call the table's
 * methods or raise events on its seats, advance time where an animation is involved, and read back
 * the display tree, the shared data singletons or the collected reports. The last test builds its
 * own table from the packaged art to measure when pictures are decoded.
 */
#include "app/view/fight/FightView.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "app/event/Raise.h"
#include "app/model/game/CardStyleData.h"
#include "app/model/single/GameSetData.h"
#include "app/model/single/HallData.h"
#include "app/view/common/ArtParts.h"
#include "app/view/fight/FightOperateBtnList.h"
#include "app/view/fight/UserTimeView.h"
#include "platform/assets/Package.h"
#include "platform/assets/SymbolSpace.h"
#include "platform/display/FilterRendering.h"
#include "platform/display/PointerEvent.h"
#include "platform/display/TextField.h"
#include "tests/app/view/fight/MidHand.h"
#include "tests/app/view/fight/TableFixture.h"

namespace app {
namespace {

class FightViewTest : public testsupport::TableFixture {
 protected:
  std::shared_ptr<platform::TextField> liuZiTxt() { return ArtParts::textPart(table->liuZiMc(), "liuZiTxt"); }
  // The rising text is a child of the counter under a fixed name and exists just while it moves,
  // so a null result means that no rise is running.
  std::shared_ptr<platform::TextField> floating() {
    return std::dynamic_pointer_cast<platform::TextField>(
        std::dynamic_pointer_cast<platform::DisplayObjectContainer>(table->liuZiMc())->getChildByName("liuZiMovieTxt"));
  }
  // The event goes straight to the node, so its {0, 0} position plays no part in choosing the
  // target.
  void click(const std::shared_ptr<platform::DisplayObject>& node) {
    platform::PointerEvent e(platform::PointerEvent::kClick, {0, 0}, true, false);
    node->dispatchEvent(e);
  }
};

TEST_F(FightViewTest, EveryBottomSeatPlacesTheNextSeatAtTheUpperRight) {
  for (int bottomSeat = 0; bottomSeat < 3; ++bottomSeat) {
    SCOPED_TRACE(bottomSeat);
    start(bottomSeat);
    for (int seat = 0; seat < 3; ++seat) {
      const auto view = table->getPlayerView(seat);
      ASSERT_TRUE(view) << seat;
      // Positions count from the bottom seat: 0 is the bottom, 1 the upper right, 2 the upper
      // left. Adding 3 keeps the remainder from going negative: with bottom seat 2, seat 0 gives
      // (0 - 2 + 3) % 3 = 1.
      EXPECT_EQ(view->pos(), (seat - bottomSeat + 3) % 3) << seat;
      EXPECT_TRUE(view->visible());
      EXPECT_EQ(table->getPlayerFromPos(view->pos()), view);
    }
    EXPECT_EQ(table->getPlayerFromId(OWN)->pos(), 0);
    // Player 7 sits one seat after the own player and player 8 two seats after, whichever seat is
    // at the bottom.
    EXPECT_EQ(table->getUserChrId((bottomSeat + 1) % 3), 7);
    EXPECT_EQ(table->getUserBtSeat(8), (bottomSeat + 2) % 3);
    EXPECT_EQ(table->getPlayerFromName("乙")->playerData()->_chrId, 8);
    // The old table must be disposed and its nodes taken off the stage before the next round
    // starts another one.
    table->dispose();
    table.reset();
    stage->removeChildren();
  }
}

TEST_F(FightViewTest, TheSeatsStandWhereTheirArtStood) {
  start(0);
  const double at[3][2] = {{0, 560}, {1310, 30}, {30, 30}};
  for (int pos = 0; pos < 3; ++pos) {
    EXPECT_EQ(seat(pos).x(), at[pos][0]) << pos;
    EXPECT_EQ(seat(pos).y(), at[pos][1]) << pos;
  }
  // Lookups that find nothing answer -1 for an id or a seat and null for a view, so callers have
  // to test for both forms.
  EXPECT_EQ(table->getUserChrId(5), -1);
  EXPECT_EQ(table->getUserBtSeat(99), -1);
  EXPECT_EQ(table->getPlayerFromPos(3), nullptr);
}

TEST_F(FightViewTest, APlayerFromAnotherDeskIsPlacedAndReported) {
  start(0, true);
  // Seat 1 is next after bottom seat 0, hence position 1. The differing desk number leads to a
  // report but does not stop the player from being seated.
  table->userJoinRoom(player(9, "丙", 1, DESK + 1));
  EXPECT_EQ(table->getPlayerFromId(9)->pos(), 1);
  ASSERT_EQ(reports.size(), 1u);
  EXPECT_NE(reports[0].content.find("有用户加入房间时，发现桌号和下方用户不一致.userId=9,downChiId=4242"),
            std::string::npos);
  // A ready mark for an empty seat is reported too; a removal of nobody changes nothing.
  table->userReady(2);
  EXPECT_EQ(reports.size(), 2u);
  table->userLeaveRoom(12345);
  EXPECT_EQ(reports.size(), 2u);
}

TEST_F(FightViewTest, TheLiuZiCounterRisesItsChangeThenShowsTheNewValueCentred) {
  start(0);
  // Room mode 1 shows the counter; modes 2 and 3, tried at the end, hide it.
  FightData::instance()->_roomMode = 1;
  table->resetLiuZi(8, false);
  EXPECT_TRUE(table->liuZiMc()->visible());
  EXPECT_EQ(liuZiTxt()->plainText(), "8");
  struct Case {
    std::int64_t to;
    const char* rise;
    std::uint32_t colour;
  };
  // The rows build on each other, since each change is taken from the value before: 8 to 5 rises
  // as -3 in white, then 5 to 9 as +4 in red.
  for (const Case c : {Case{5, "-3", 0xFFFFFF}, Case{9, "+4", 0xFF0000}}) {
    SCOPED_TRACE(c.rise);
    table->resetLiuZi(c.to, true);
    const auto rise = floating();
    ASSERT_TRUE(rise);
    EXPECT_EQ(rise->plainText(), c.rise);
    EXPECT_EQ(rise->textColor(), c.colour);
    EXPECT_EQ(rise->defaultFormat().size, 16);
    EXPECT_EQ(rise->x(), liuZiTxt()->x());
    EXPECT_EQ(rise->y(), 40);
    // Half a second in, the text must be strictly between its start at y 40 and the counter text
    // above it. By 1100 ms it must be gone.
    loop.advance(500);
    EXPECT_LT(rise->y(), 40);
    EXPECT_GT(rise->y(), liuZiTxt()->y());
    loop.advance(600);
    EXPECT_EQ(floating(), nullptr);
    EXPECT_EQ(liuZiTxt()->plainText(), std::to_string(c.to));
    // The width depends on the number shown, so the centring on the 1920 wide stage is checked
    // after the new value is set.
    EXPECT_DOUBLE_EQ(table->liuZiMc()->x(), (1920 - table->liuZiMc()->width()) / 2);
  }
  // No change: no rising text.
  table->resetLiuZi(9, true);
  EXPECT_EQ(floating(), nullptr);
  // The counter keeps its number across resets; a player's removal moves it to 0.
  table->continueInitialize();
  EXPECT_EQ(table->curLiuZi(), 9);
  table->userLeaveRoom(7);
  // The drop from 9 to 0 is given the same 1100 ms as the earlier changes before the value is
  // read.
  loop.advance(1100);
  EXPECT_EQ(table->curLiuZi(), 0);
  // In the other room modes it is hidden; leaving the table shows "0" hidden.
  FightData::instance()->_roomMode = 2;
  table->resetLiuZi(4, true);
  EXPECT_FALSE(table->liuZiMc()->visible());
  FightData::instance()->_roomMode = 3;
  table->resetLiuZi(4, false);
  table->quitGame();
  EXPECT_EQ(liuZiTxt()->plainText(), "0");
  EXPECT_FALSE(table->liuZiMc()->visible());
  EXPECT_FALSE(table->visible());
}

TEST_F(FightViewTest, TheCentreRowIsCentredAtY120) {
  start(0);
  table->visibleCard({3, 13, 19});
  const auto& row = table->visibleCardContain();
  ASSERT_EQ(row->numChildren(), 3);
  // By the cards' own width, 58: their drop markers, hidden to their left, take no room in the row.
  const double w = CardStyleData::CARD_SINGLE_WIDTH;
  EXPECT_EQ(row->getChildAt(1)->x(), w + 5);
  EXPECT_EQ(row->getChildAt(2)->x(), 2 * (w + 5));
  EXPECT_EQ(row->y(), 120);
  // Three cards of 58 and two gaps of 5 make 184, so the row starts at (1920 - 184) / 2 = 868.
  EXPECT_DOUBLE_EQ(row->x(), (1920 - (3 * w + 2 * 5)) / 2);
  // Starting over must also empty the centre row, or the last hand's cards would stay on the
  // table.
  table->continueInitialize();
  EXPECT_EQ(row->numChildren(), 0);
}

TEST_F(FightViewTest, TheCommonCountdownIsGreyAndStopsAtTheReset) {
  start(0);
  const auto& timer = table->userTimeView()->UI();
  ASSERT_TRUE(timer);
  // The clock is expected to carry exactly one filter before any countdown starts.
  EXPECT_EQ(platform::filters(*timer).size(), 1u);
  table->userTimeView()->startCount(FightView::COMMON_COUNT);
  EXPECT_TRUE(timer->visible());
  table->clearAllGetCard();
  EXPECT_FALSE(timer->visible());
  // The clock is started again because clearAllGetCard has just hidden it; the reset is then
  // checked on a running countdown.
  table->userTimeView()->startCount(FightView::COMMON_COUNT);
  table->continueInitialize();
  EXPECT_FALSE(table->userTimeView()->isRunning());
}

TEST_F(FightViewTest, AutomaticReportsGoOncePerTextAndAtMostTwentyAHand) {
  start(0);
  // The event is raised on a seat and handled by the table. Three equal texts must yield one
  // report.
  for (int i = 0; i < 3; ++i) raise(seat(1), Events::DEBUG_SEND_BUG, DebugBugData{"同一个错误"});
  ASSERT_EQ(reports.size(), 1u);
  const auto& r = reports[0];
  EXPECT_EQ(r.title, "客户端出错");
  EXPECT_EQ(r.type, 4);
  EXPECT_FALSE(r.withHandLog);
  // Calling rfind with start 0 and comparing with 0 is a prefix test. The prefix names the bottom
  // player first, and the empty hand prints a total of 0 followed directly by the next label.
  EXPECT_EQ(r.content.rfind("[是否有断线重连]false【问题用户ID=4242,问题用户昵称=我】【同一个错误】，战斗场景信息如下："
                            "prevOutCardId=-1,视图中游戏中人数=3；用户ID=4242,用户昵称=我,用户座位号=0,桌号=3,"
                            "手牌列表=手牌总数=0进牌列表=",
                            0),
            0u)
      << r.content;
  EXPECT_NE(r.content.find("||||||||||||||||用户ID=7,"), std::string::npos);
  EXPECT_NE(r.content.find("数据中游戏中人数=0；"), std::string::npos);
  // These 30 texts differ, so repetition cannot stop them. Together with the report already sent
  // that makes 31 attempts, of which only MAX_PER_HAND get through.
  for (int i = 0; i < 30; ++i) raise(seat(2), Events::DEBUG_SEND_BUG, DebugBugData{"错误" + std::to_string(i)});
  EXPECT_EQ(reports.size(), AutoReportLimit::MAX_PER_HAND);
  // The next hand may report again.
  table->continueInitialize();
  raise(seat(1), Events::DEBUG_SEND_BUG, DebugBugData{"同一个错误"});
  EXPECT_EQ(reports.size(), AutoReportLimit::MAX_PER_HAND + 1);
}

TEST_F(FightViewTest, TheBankersRecordGoesOnlyFromTheBankersOwnBottomClient) {
  start(0);
  // The banker is player 7 while the bottom player is OWN, so this client must stay silent.
  FightData::instance()->_bankChrId = 7;
  table->sendEveryFight();
  EXPECT_TRUE(reports.empty());
  FightData::instance()->_bankChrId = OWN;
  // Two cards of id -1 count towards the hand's total but have no name, which is why the record
  // reads 2 followed by NULL,NULL.
  seat(1).pushCard({-1, -1});
  table->sendEveryFight();
  ASSERT_EQ(reports.size(), 1u);
  // The title lists the nicknames from the bottom seat onwards, each followed by a comma, the last
  // one too.
  EXPECT_EQ(reports[0].title, "【庄家(我)发送的战局】(我,甲,乙,)");
  EXPECT_EQ(reports[0].type, 5);
  EXPECT_TRUE(reports[0].withHandLog);
  EXPECT_EQ(reports[0].content.rfind("【【庄家(我)发送的战局】】视图中游戏中人数=3；用户ID=4242,", 0), 0u);
  EXPECT_NE(reports[0].content.find("手牌列表=手牌总数=2NULL,NULL。"), std::string::npos);
  // The caller's text becomes the start of the title, and the report has type 4 instead of the
  // banker record's 5.
  table->debugErrorFight("相公战局");
  ASSERT_EQ(reports.size(), 2u);
  EXPECT_EQ(reports[1].title, "相公战局(我,甲,乙,)");
  EXPECT_EQ(reports[1].type, 4);
}

TEST_F(FightViewTest, TheSoundSwitchTurnsMusicAndEffectsOffAndOn) {
  start(0);
  auto group = std::dynamic_pointer_cast<platform::DisplayObjectContainer>(
      table->operateBtnList()->getChildByName("setBtnGroup"));
  ASSERT_TRUE(group);
  // The buttons are not direct children of setBtnGroup but sit in its first child.
  auto buttons = std::dynamic_pointer_cast<platform::DisplayObjectContainer>(group->getChildAt(0));
  const auto open = buttons->getChildByName("btnMusicOpen");
  const auto close = buttons->getChildByName("btnMusicClose");
  EXPECT_TRUE(open->visible());
  EXPECT_FALSE(close->visible());
  // One click has to change both flags and swap the two buttons; btnMusicOpen is the one on view
  // while sound is on.
  click(open);
  EXPECT_FALSE(GameSetData::instance()->_isOpenMusic);
  EXPECT_FALSE(GameSetData::instance()->_isOpenSound);
  EXPECT_FALSE(open->visible());
  EXPECT_TRUE(close->visible());
  click(close);
  EXPECT_TRUE(GameSetData::instance()->_isOpenMusic);
  EXPECT_TRUE(GameSetData::instance()->_isOpenSound);
  EXPECT_TRUE(open->visible());
  int bugs = 0;
  // Listening on the stage shows that the button's event travels up out of the table.
  stage->addEventListener(Events::ADMIT_BUG, [&](platform::Event&) { ++bugs; });
  click(buttons->getChildByName("btnBug"));
  EXPECT_EQ(bugs, 1);
}

// The table's art (about 10 MB of pixels) is decoded when the table is made, with the hall: the first sit-down
// and deal decode nothing more.
TEST(TableArtTest, TheFirstSitDownAndDealDecodeNothing) {
  // The packages are kept beside the symbol space so that their decoded bytes can be added up
  // later.
  std::vector<std::shared_ptr<const platform::Package>> packages;
  platform::SymbolSpace space{platform::SymbolSpace::Missing::None};
  for (const char* name : {"gameCommon", "kovFight"}) {
    const auto path = std::filesystem::path(testsupport::distDir()) / "gameResource/kov" / (std::string(name) + ".lbx");
    std::ifstream in(path, std::ios::binary);
    // A file that cannot be opened leaves this vector empty, and the null check below then skips
    // the test.
    const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::shared_ptr<const platform::Package> package = platform::Package::read(bytes, name);
    if (!package) {
      GTEST_SKIP() << "the art is not built";
    }
    packages.push_back(package);
    space.add(package);
  }
  // The source holds a reference to the local space, so space has to outlive every symbol lookup
  // made through LibData.
  LibData::instance()->setSymbolSource([&space](const std::string& name) { return space.make(name); });
  platform::ManualClock clock;
  platform::Loop loop{clock};
  platform::Scope scope;
  // The same object serves as the logged-in user and as the bottom player.
  auto own = testsupport::seatedPlayer(4242, "我", 0, 3);
  MineData::instance()->_userInfo = own;
  FightData::instance()->_downUserInfo = own;
  auto table = FightView::create(scope, &loop);
  const auto decoded = [&] {
    std::size_t n = 0;
    for (const auto& p : packages) n += p->decodedBytes();
    return n;
  };
  const std::size_t atCreation = decoded();
  // More than 4 MiB must be decoded by now; without this bound, the equality further down would
  // also hold if no art had been decoded at all.
  EXPECT_GT(atCreation, std::size_t{4} << 20);
  table->continueInitialize();
  table->userJoinRoom(own);
  table->userJoinRoom(testsupport::seatedPlayer(7, "甲", 1, 3));
  table->userJoinRoom(testsupport::seatedPlayer(8, "乙", 2, 3));
  // Covers dealing, the centre row and a second of animation before measuring again, so that art
  // first needed by one of them would raise the total.
  testsupport::midHand(*table);
  table->visibleCard({1, 2, 3});
  loop.advance(1000);
  EXPECT_EQ(decoded(), atCreation);
  table->dispose();
  testsupport::dropSingletons();
}

}  // namespace
}  // namespace app
