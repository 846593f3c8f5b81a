// The result window: the rows, melds, fans, total and pot of a won hand, the 荒庄 banner, continue and rest.
#include "app/view/windows/GameEndView.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "app/event/Events.h"
#include "app/event/WindowEvents.h"
#include "app/model/RoomInfo.h"
#include "app/model/UserInfo.h"
#include "app/model/game/FightRecords.h"
#include "app/model/game/FightStaticData.h"
#include "app/model/single/ConstData.h"
#include "app/model/single/FightData.h"
#include "app/model/single/MineData.h"
#include "app/view/common/ArtParts.h"
#include "platform/display/DisplayObjectContainer.h"
#include "platform/display/TextField.h"
#include "tests/app/view/WindowFixture.h"

namespace app {
namespace {

using testsupport::dispatchPointer;
using Row = GameEndView::FanRow;

// Builds a record won by seat 0 with the given base; slots that are not listed keep their default.
// Slots count from 0, while the fan rows count their frames from 1, so slot 9 is expected as row
// 10.
GameEndRecord fans(int base, std::vector<std::pair<int, int>> slots) {
  GameEndRecord record;
  record.huBtSeat = 0;
  record.yingXi = base;
  for (const auto& [slot, value] : slots) {
    record.xiArray[slot] = value;
  }
  return record;
}

// Checks the listed rows and the total together, because the window shows both. Added fans go on
// as they are and an x2 brings the base in once more: 15 + 3 + 15 = 33. Two doubles do not
// compound: 10 + 10 + 10 = 30, not 40.
TEST(GameEndFans, RowsAndTotalByRoomMode) {
  struct Case {
    const char* name;
    GameEndRecord record;
    int roomMode;
    std::vector<Row> rows;
    std::int64_t total;
  };
  // Slots 15 and 16 depend on the room mode. The same value 2 in slot 15 gives 15 + 2 = 17 in
  // modes 0 and 1, but 15 + 15 = 30 in mode 2. A slot at zero or below gives no row and leaves the
  // total alone, so -5 takes nothing off the 20.
  const std::vector<Case> cases = {
      {"base 15, an added 3 and a double", fans(15, {{0, 3}, {9, 2}}), 0, {{1, "+3"}, {10, "x2"}}, 33},
      {"乌胡 adds in room mode 0", fans(15, {{15, 2}}), 0, {{16, "+2"}}, 17},
      {"乌胡 adds in room mode 1", fans(15, {{15, 2}}), 1, {{16, "+2"}}, 17},
      {"乌胡 doubles in room mode 2", fans(15, {{15, 2}}), 2, {{16, "x2"}}, 30},
      {"点胡 doubles in room mode 3", fans(15, {{16, 2}}), 3, {{17, "x2"}}, 30},
      {"multipliers count from the base", fans(10, {{9, 2}, {12, 2}}), 0, {{10, "x2"}, {13, "x2"}}, 30},
      {"zero and negative slots are skipped", fans(20, {{1, 0}, {2, -5}, {22, 4}}), 0, {{23, "+4"}}, 24},
      {"no fans", fans(15, {}), 0, {}, 15},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(GameEndView::fanRows(c.record, c.roomMode), c.rows) << c.name;
    EXPECT_EQ(c.record.fanTotal(c.roomMode), c.total) << c.name;
  }
}

// Zero takes the minus sign, so the test for plus is strictly above zero. The smallest 64-bit
// value has no positive counterpart in its type: negating it to get the size would overflow, and
// its text must still carry a single minus.
TEST(GameEndGains, PlusAboveZeroElseMinusAndTheSize) {
  EXPECT_EQ(GameEndView::gainText(12), "+12");
  EXPECT_EQ(GameEndView::gainText(-6), "-6");
  EXPECT_EQ(GameEndView::gainText(0), "-0");
  EXPECT_EQ(GameEndView::gainText(std::numeric_limits<std::int64_t>::min()), "-9223372036854775808");
}

// The label is the name of a frame in the meld's art. Types without a label, and a number that is
// no listed type such as 42, give an empty string instead of failing.
TEST(GameEndMelds, LabelFramesByMeldType) {
  const std::vector<std::pair<int, std::string>> cases = {{FightStaticData::TYPE_SHUN_CHI, "chi"},
                                                          {FightStaticData::TYPE_KE, "wei"},
                                                          {FightStaticData::TYPE_KE_PENG, "peng"},
                                                          {FightStaticData::TYPE_BU, "tuanYuan"},
                                                          {FightStaticData::TYPE_KE_BU, "tuanYuan2"},
                                                          {FightStaticData::TYPE_TURN, "zw"},
                                                          {FightStaticData::TYPE_DUI, ""},
                                                          {FightStaticData::TYPE_SHUN, ""},
                                                          {42, ""}};
  for (const auto& [type, label] : cases) {
    EXPECT_EQ(GameEndView::meldLabel(type), label) << type;
  }
}

// Fills the shared singletons the result window reads, then opens it through the main view. A test
// must set the hand, by wonHand() or drawnHand(), before open(), because an open window does not
// pick up later changes.
class GameEndViewTest : public testsupport::WindowFixture {
 protected:
  // Holds the isNeedReady flag of each GAME_END_CLOSE heard on the main view, so an empty list
  // means the event did not come and {false} means it came without asking for ready.
  std::vector<bool> closes;
  std::shared_ptr<FightData> fight = FightData::instance();
  std::shared_ptr<RoomInfo> room = std::make_shared<RoomInfo>();

  void SetUp() override {
    WindowFixture::SetUp();
    mainView->addEventListener(Events::GAME_END_CLOSE, [this](platform::Event& event) {
      closes.push_back(static_cast<HasDataEvent&>(event).dataAs<GameEndCloseData>()->isNeedReady);
    });
    // A gold room is the default here; the score room test turns this off before opening, which
    // moves the unit picture from frame 1 to frame 2.
    room->_isGoldRoom = true;
    ConstData::instance()->_roomInfo = room;
    auto own = std::make_shared<UserInfo>();
    own->_chrId = 80358;
    MineData::instance()->_userInfo = own;
    // The lower seat carries the same id as the player's own user info. Its desk 3 and play order
    // 1 match the last two numbers of the request that the rest button sends.
    auto down = std::make_shared<UserInfo>();
    down->_chrId = 80358;
    down->_desk = 3;
    down->_btPlayOrd = 1;
    fight->_downUserInfo = down;
  }

  static GameEndUserData row(const std::string& name, std::int64_t gain) {
    GameEndUserData data;
    data._userInfo->_nikeName = name;
    data._addGold = gain;
    return data;
  }
  // A won hand: winner 张三 +12 with two melds, base 15, slot 0 = 3 and slot 9 = 2.
  void wonHand(int allLiuZi = 40) {
    // With room mode 0 these fans give the total 33 that the window test expects.
    auto end = std::make_shared<GameEndRecord>(fans(15, {{0, 3}, {9, 2}}));
    end->cpgDataListOb.cpgDataListArr = {CpgData::meld(FightStaticData::TYPE_KE_PENG, 6, 6, 6),
                                         CpgData::meld(FightStaticData::TYPE_SHUN_CHI, 10, 11, 6)};
    // The count is kept beside the list and has to match its size, here two melds.
    end->cpgDataListOb.num = 2;
    end->allLiuZi = allLiuZi;
    fight->_gameEndOb = end;
    fight->_balanceList = {row("张三", 12), row("李四", -6), row("王五", -6)};
  }
  // A seat of -1 means that nobody won. The balance rows are filled all the same, so the test can
  // tell that the window leaves them out on purpose.
  void drawnHand() {
    auto end = std::make_shared<GameEndRecord>();
    end->huBtSeat = -1;
    fight->_gameEndOb = end;
    fight->_balanceList = {row("张三", 0), row("李四", 0), row("王五", 0)};
  }
  // Opens by the event's short name "gameEnd" but looks the window up under GameEndView::NAME, the
  // name it has in the stack. When a window of that name is already open, the result is that older
  // one.
  std::shared_ptr<GameEndView> open() {
    raise(mainView, Events::SHOW_WINDOW, ShowWindowData{"gameEnd"});
    return window<GameEndView>(GameEndView::NAME);
  }
  // Tells a missing field, "(none)", from a field that is there without text, "". The drawn hand
  // test relies on this difference.
  static std::string text(const std::shared_ptr<platform::DisplayObject>& art, const char* name) {
    const auto field = ArtParts::textPart(art, name);
    return field ? field->text().value_or("") : "(none)";
  }
  // Collects the visible children in display order and leaves hidden ones out, so the counts in
  // the tests are of what a player sees. A part that is missing or is no container gives an empty
  // list.
  static std::vector<std::shared_ptr<platform::DisplayObject>> shown(
      const std::shared_ptr<platform::DisplayObject>& art, const char* list) {
    std::vector<std::shared_ptr<platform::DisplayObject>> out;
    const auto container = std::dynamic_pointer_cast<platform::DisplayObjectContainer>(ArtParts::part(art, list));
    for (const auto& child : container ? container->children() : decltype(container->children()){}) {
      if (child->visible()) {
        out.push_back(child);
      }
    }
    return out;
  }
};

TEST_F(GameEndViewTest, AWonHandShowsRowsMeldsFansTotalAndPot) {
  wonHand();
  const auto view = open();
  ASSERT_NE(view, nullptr);
  EXPECT_EQ(view->x(), 200);
  EXPECT_EQ(view->y(), 50);
  const auto panel = view->art();
  EXPECT_TRUE(panel->visible());
  EXPECT_FALSE(view->banner()->visible());
  // Name and gain are joined, so one comparison covers both fields of the row and shows that they
  // belong to the same player.
  EXPECT_EQ(text(panel, "n1") + text(panel, "s1"), "张三+12");
  EXPECT_EQ(text(panel, "n2") + text(panel, "s2"), "李四-6");
  EXPECT_EQ(text(panel, "n3") + text(panel, "s3"), "王五-6");
  EXPECT_EQ(text(panel, "yingXiTxt"), "15");
  EXPECT_EQ(text(panel, "huXiTxt"), "33");
  EXPECT_EQ(text(panel, "liuZiTxt"), "40");
  EXPECT_EQ(ArtParts::currentFrame(ArtParts::part(panel, "goldMc").get()), 1) << "jinBi";

  const auto fanRows = shown(panel, "fanListContain");
  ASSERT_EQ(fanRows.size(), 2u);
  // Slot 0 shows as frame 1 and slot 9 as frame 10; the seven slots between them are empty and
  // leave no gaps in the list.
  EXPECT_EQ(ArtParts::currentFrame(fanRows[0].get()), 1);
  EXPECT_EQ(text(fanRows[0], "fanShuTxt"), "+3");
  EXPECT_EQ(ArtParts::currentFrame(fanRows[1].get()), 10);
  EXPECT_EQ(text(fanRows[1], "fanShuTxt"), "x2");

  const auto melds = shown(panel, "cardListContain");
  ASSERT_EQ(melds.size(), 2u);
  EXPECT_EQ(text(melds[0], "huXiTxt"), "6");
  const auto pengFrame = ArtParts::currentFrame(melds[0].get());
  const auto chiFrame = ArtParts::currentFrame(melds[1].get());
  // Compares the two frames with each other rather than with fixed numbers, so the label frames
  // may be reordered in the art.
  EXPECT_NE(pengFrame, chiFrame) << "each meld type has its label";
  const auto cards = ArtParts::part(melds[0], "cardRow");
  ASSERT_NE(cards, nullptr);
  EXPECT_EQ(std::dynamic_pointer_cast<platform::DisplayObjectContainer>(cards)->numChildren(), 3);
  // The three cards are scaled to squares of MELD_CARD_SIZE and stand side by side without gaps.
  // The row then begins one pixel to the right of the points field.
  EXPECT_NEAR(cards->width(), 3 * GameEndView::MELD_CARD_SIZE, 0.01);
  EXPECT_NEAR(cards->height(), GameEndView::MELD_CARD_SIZE, 0.01);
  const auto huXi = ArtParts::part(melds[0], "huXiTxt");
  EXPECT_NEAR(cards->x(), huXi->x() + huXi->width() + 1, 0.01);
}

TEST_F(GameEndViewTest, ANegativePotShowsZeroAndIsStoredAsZeroAndAScoreRoomShowsItsUnit) {
  room->_isGoldRoom = false;
  wonHand(-25);
  const auto view = open();
  ASSERT_NE(view, nullptr);
  EXPECT_EQ(text(view->art(), "liuZiTxt"), "0");
  // Opening the window changes the shared record as well as the text, so later readers of allLiuZi
  // get 0 and not -25.
  EXPECT_EQ(fight->_gameEndOb->allLiuZi, 0);
  EXPECT_EQ(ArtParts::currentFrame(ArtParts::part(view->art(), "goldMc").get()), 2) << "jiFen";
}

TEST_F(GameEndViewTest, ContinueAsksForReadyAndCloses) {
  wonHand();
  const auto view = open();
  dispatchPointer(ArtParts::part(view->art(), "continueBtn"), platform::PointerEvent::kClick);
  EXPECT_EQ(closes, std::vector<bool>{true});
  EXPECT_TRUE(names().empty());
  EXPECT_TRUE(sent.empty()) << "the main view sends the ready";
}

// Rest is the counterpart of continue: it raises no GAME_END_CLOSE at all, not even one with
// false, and the window itself sends the single request.
TEST_F(GameEndViewTest, RestStandsUpWithoutReadyAndCloses) {
  wonHand();
  const auto view = open();
  dispatchPointer(ArtParts::part(view->art(), "restBtn"), platform::PointerEvent::kClick);
  EXPECT_TRUE(closes.empty());
  EXPECT_TRUE(names().empty());
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].command, 2);
  EXPECT_EQ(sent[0].subCommand, 3);
  std::vector<std::int64_t> items;
  for (const auto& item : *sent[0].sendData) {
    // The type is checked on each item because the numbers alone would also match if they were
    // sent in another width.
    EXPECT_EQ(item.type, SendItem::LONG);
    items.push_back(item.number());
  }
  EXPECT_EQ(items, (std::vector<std::int64_t>{80358, 2, 3, 1}));
}

TEST_F(GameEndViewTest, ADrawnHandShowsOnlyTheBannerAndClosesItselfAfterThreeSeconds) {
  drawnHand();
  const auto view = open();
  ASSERT_NE(view, nullptr);
  EXPECT_FALSE(view->art()->visible());
  EXPECT_TRUE(view->banner()->visible());
  EXPECT_EQ(text(view->art(), "n1"), "") << "no rows for a hand nobody won";
  // Stops one millisecond short and then adds it, which pins the close to exactly HUANG_ZHUANG_MS.
  // The flag is false, since the banner closing by itself must not ask for ready.
  loop.advance(GameEndView::HUANG_ZHUANG_MS - 1);
  EXPECT_TRUE(closes.empty());
  loop.advance(1);
  EXPECT_EQ(closes, std::vector<bool>{false});
  EXPECT_TRUE(names().empty());
  EXPECT_TRUE(sent.empty());
}

TEST_F(GameEndViewTest, ABannerClosedFromOutsideResetsNothingLater) {
  drawnHand();
  open();
  loop.advance(1000);
  // Closing by name has to cancel the banner's timer too. If it still ran, the advance below would
  // raise GAME_END_CLOSE during the next hand.
  windows->ClearWindow(GameEndView::NAME);
  loop.advance(10000);
  EXPECT_TRUE(closes.empty()) << "the next hand's table is not reset";
}

TEST_F(GameEndViewTest, AHandWithoutTheRevealShowsTheBannerToo) {
  drawnHand();
  // The window must not compare the seat with -1 alone: -2 also leads to the banner.
  fight->_gameEndOb->huBtSeat = -2;
  EXPECT_TRUE(open()->banner()->visible());
}

TEST_F(GameEndViewTest, OnlyOneResultWindowAtATime) {
  wonHand();
  const auto first = open();
  // The data is switched to a drawn hand before the second open(), so a window that refreshed
  // itself would now show the banner instead of the panel.
  drawnHand();
  EXPECT_EQ(open(), first);
  EXPECT_EQ(names(), std::vector<std::string>{GameEndView::NAME});
  EXPECT_TRUE(first->art()->visible()) << "the open one stays unchanged";
}

}  // namespace
}  // namespace app
