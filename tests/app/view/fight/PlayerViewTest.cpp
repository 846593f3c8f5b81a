/*
 * Plays the three seats of a table through their own calls, through pointer input on the stage and
 * through a manual clock, then checks the hands, the column layout and what was sent or reported.
 * The fixture builds and resets the table before each test, with the own player in wire seat 0 at
 * the bottom. The tests set the turn, the missed count and similar state directly in the FightData
 * singleton, so that state must be in place before the event or call that reads it. No server
 * answers here: a sent play leaves the hand as it was until a test calls outCard.
 */
#include "app/view/fight/PlayerView.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/event/Raise.h"
#include "app/model/game/CardStyleData.h"
#include "app/view/fight/FightOperateBtnList.h"
#include "app/view/fight/HandColumns.h"
#include "app/view/fight/TuoGuanView.h"
#include "app/view/fight/UserTimeView.h"
#include "platform/display/Drag.h"
#include "tests/app/view/fight/TableFixture.h"

namespace app {
namespace {

// Reads the request's items in payload order. The data pointer is dereferenced unchecked, so
// callers first assert that the request exists.
std::vector<std::int64_t> numbers(const SendRequest& r) {
  std::vector<std::int64_t> out;
  for (const auto& item : *r.sendData) out.push_back(item.number());
  return out;
}

class SeatTest : public testsupport::TableFixture {
 protected:
  void SetUp() override {
    TableFixture::SetUp();
    // A skip in the base SetUp only returns from that function. Without this check the table would
    // be built with no art loaded.
    if (!IsSkipped()) start(0);
  }
  // The drop marker of a card: just left of its body.
  static platform::Point lineOf(const CardView& card) {
    // Bounds taken against nullptr are in stage coordinates, the same space the pointer calls use.
    const auto b = card.boundsIn(nullptr);
    return {b.x + 6, b.y + b.height / 2};
  }
  // Finds the nth card with this id in display order, counting from 0. The counter drops only on a
  // matching id, so cardOf(2, 1) passes the first 2 and returns the second. Too few matches give
  // null, which the callers dereference.
  std::shared_ptr<CardView> cardOf(int id, int nth = 0) {
    for (const auto& card : hand()) {
      if (card->_id_t == id && nth-- == 0) return card;
    }
    return nullptr;
  }
  // The target point is worked out by the caller before the press, so it is where the target stood
  // before the drag changed anything.
  void drag(const std::shared_ptr<CardView>& card, platform::Point to) {
    press(centre(*card));
    // Stops one pixel short, because release() moves to the exact point before it lifts the
    // pointer. The drag thus sees two different positions.
    stage->pointerMove({to.x, to.y - 1});
    release(to);
  }
  void tap(const std::shared_ptr<CardView>& card) {
    press(centre(*card));
    // The centre is taken again after the press, so the release still hits the card if the press
    // moved it.
    release(centre(*card));
  }
};

TEST_F(SeatTest, TheDealShowsEveryHandCardByCardAndSortsEach200MsAfterItsLast) {
  // Hands of 5, 3 and 4 cards make the seats finish at different times, which the sort times below
  // depend on.
  bottom().sendCard({2, 10, 2, 2, 4});
  seat(1).sendCard({-1, -1, -1});
  seat(2).sendCard({-1, -1, -1, -1});
  EXPECT_EQ(visibleCount(0) + visibleCount(1) + visibleCount(2), 0);
  EXPECT_FALSE(bottom().canOperate());
  for (int k = 1; k <= 5; ++k) {
    // Stopping 1 ms short proves that the next card comes exactly at the interval and not earlier.
    loop.advance(PlayerView::DEAL_INTERVAL_MS - 1);
    EXPECT_EQ(visibleCount(0), k - 1) << k;
    loop.advance(1);
    EXPECT_EQ(visibleCount(0), k) << k;
    EXPECT_EQ(visibleCount(1), std::min(k, 3)) << k;
    EXPECT_EQ(visibleCount(2), std::min(k, 4)) << k;
  }
  EXPECT_EQ(dealt, 5 + 3 + 4);
  // Each seat sorts 200 ms after its own last card: 90, 120 and 150 ms.
  struct Step {
    platform::Millis at;
    int sorted;
  };
  platform::Millis now = 150;
  // Each sort is checked on both sides of its moment. Seat 1 has its last card at 90 ms, so the
  // count is 0 at 289 ms and 1 at 290 ms.
  for (const Step step : {Step{289, 0}, Step{290, 1}, Step{319, 1}, Step{320, 2}, Step{349, 2}, Step{350, 3}}) {
    loop.advance(step.at - now);
    now = step.at;
    EXPECT_EQ(sorted, step.sorted) << step.at;
  }
  EXPECT_EQ(bottom().duiDieHandCardArr(), (CardColumns{{2, 2, 2}, {4}, {10}}));
  EXPECT_TRUE(bottom().canOperate()) << "the own hand takes input once sorted";
  EXPECT_FALSE(seat(1).canOperate());
  EXPECT_FALSE(bottom().isDealing());
}

TEST_F(SeatTest, TheBottomHandStandsInColumnsOfEqualCardsWithTriplesMasked) {
  struct Row {
    // The ids in the order they are handed over, deliberately unsorted in several rows.
    std::vector<int> cards;
    CardColumns columns;
    // Per card in display order: column, height above the line (in cards), masked.
    std::vector<std::array<int, 3>> places;
  };
  // Within a column the top card comes first in display order, so three equal cards have heights
  // 2, 1, 0. Only a column of exactly three is masked: the pair of 5 and the four 6s stay light.
  const Row rows[] = {
      {{2, 10, 2, 2, 4}, {{2, 2, 2}, {4}, {10}}, {{0, 2, 1}, {0, 1, 1}, {0, 0, 1}, {1, 0, 0}, {2, 0, 0}}},
      {{6, 6, 6, 6}, {{6, 6, 6, 6}}, {{0, 3, 0}, {0, 2, 0}, {0, 1, 0}, {0, 0, 0}}},
      {{15, 5, 15, 15, 5}, {{5, 5}, {15, 15, 15}}, {{0, 1, 0}, {0, 0, 0}, {1, 2, 1}, {1, 1, 1}, {1, 0, 1}}},
      {{19, 0, 10, 9}, {{0}, {9}, {10}, {19}}, {{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {3, 0, 0}}},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(::testing::PrintToString(row.cards));
    // Replaces the hand of the previous row and shows it without the clock moving, unlike
    // sendCard.
    bottom().pushCard(row.cards);
    EXPECT_EQ(bottom().duiDieHandCardArr(), row.columns);
    const auto cards = hand();
    ASSERT_EQ(cards.size(), row.places.size());
    for (std::size_t i = 0; i < cards.size(); ++i) {
      EXPECT_TRUE(cards[i]->visible()) << i;
      EXPECT_EQ(cards[i]->x(), CardStyleData::CARD_VER_BIG_DIS * row.places[i][0]) << i;
      // Negative y is upwards, so a card at height 2 stands two steps above the line.
      EXPECT_EQ(cards[i]->y(), -CardStyleData::CARD_DUIDIE_DIS * row.places[i][1]) << i;
      EXPECT_EQ(!cards[i]->isLight(), row.places[i][2] == 1) << i;
    }
    const auto& contain = *bottom().handCardContain();
    // The hand is centred on a width of 1920 and then shifted 50 to the right. It depends on the
    // hand's width, so it is checked for each row.
    EXPECT_DOUBLE_EQ(contain.x(), (1920 - contain.width()) / 2 + 50);
  }
  EXPECT_TRUE(checks.empty());
}

TEST_F(SeatTest, AnUpperHandIsARowOfBacksOrOfFacesBigCardsFirst) {
  seat(1).sendCard({-1, -1, -1});
  loop.advance(1000);
  std::vector<double> xs;
  for (const auto& card : hand(1)) xs.push_back(card->x());
  // Backs stand 26 apart, while the faces further down stand 32 apart.
  EXPECT_EQ(xs, (std::vector<double>{0, 26, 52}));
  seat(1).outCard(std::vector<int>{5});
  EXPECT_EQ(ids(1), (std::vector<int>{-1, -1})) << "any id takes the first back";
  seat(1).pushCard({3, 12, 0});
  // Ids from 10 up go before the lower ones: 3, 12, 0 becomes 12, then 0 and 3 in rising order.
  EXPECT_EQ(ids(1), (std::vector<int>{12, 0, 3}));
  xs.clear();
  for (const auto& card : hand(1)) xs.push_back(card->x());
  EXPECT_EQ(xs, (std::vector<double>{0, 32, 64}));
  EXPECT_TRUE(seat(1).duiDieHandCardArr().empty());
  EXPECT_EQ(seat(1).getHandCard(), "手牌总数=3大叁,小一,小四。");
}

TEST_F(SeatTest, AWatchersBottomHandOfBacksStandsInARowNamedNull) {
  table->quitGame();
  // The bottom seat now belongs to player 7, while MineData still holds the own player. That
  // difference makes this client a watcher.
  FightData::instance()->_downUserInfo = player(7, "甲", 0);
  table->continueInitialize();
  table->userJoinRoom(player(7, "甲", 0));
  table->userJoinRoom(player(8, "乙", 1));
  bottom().sendCard({-1, -1, -1});
  // Long enough for three cards at 30 ms each and the 200 ms until the sort.
  loop.advance(1000);
  EXPECT_EQ(sorted, 1);
  EXPECT_TRUE(bottom().duiDieHandCardArr().empty());
  std::vector<double> xs;
  for (const auto& card : hand()) xs.push_back(card->x());
  EXPECT_EQ(xs, (std::vector<double>{0, 56, 112}));
  EXPECT_EQ(bottom().getHandCard(), "手牌总数=3NULL,NULL,NULL。");
  EXPECT_FALSE(bottom().canOperate()) << "a watcher arranges nothing";
  // A back has no id to match, so playing 4 takes away one of the backs and reports nothing.
  bottom().outCard(std::vector<int>{4});
  EXPECT_EQ(hand().size(), 2u);
  EXPECT_TRUE(checks.empty());
}

TEST_F(SeatTest, ATapSelectsACardAndThePlayButtonPlaysIt) {
  dealBottom({2, 10, 2, 2, 4});
  FightData::instance()->_turnOutCardUserSeat = 0;
  // Starts at 1 so that the reset to 0 by a play made by hand can be seen.
  FightData::instance()->_autoNum = 1;
  table->operateBtnList()->showOutBtn(true);
  tap(cardOf(4));
  EXPECT_TRUE(cardOf(4)->isSelect());
  EXPECT_EQ(bottom().duiDieHandCardArr(), (CardColumns{{2, 2, 2}, {4}, {10}})) << "a tap moves nothing";
  raise(*table->operateBtnList(), Events::OPERTE_OUT_CARD, OperateOutCardData{"outCard"});
  ASSERT_EQ(sentOf(4, 110).size(), 1u);
  EXPECT_EQ(numbers(sentOf(4, 110)[0]), (std::vector<std::int64_t>{0, 4}));
  EXPECT_EQ(FightData::instance()->_autoNum, 0);
  // The hand is locked once the request is out, so the same turn cannot send a second card before
  // the play returns.
  EXPECT_FALSE(bottom().canOperate());
  EXPECT_TRUE(table->operateBtnList()->outBtnShown());
  EXPECT_FALSE(table->operateBtnList()->outBtn()->mouseEnabled()) << "shown but disabled until the play returns";
  EXPECT_EQ(hand().size(), 5u) << "the card leaves the hand when the server reports the play";
}

TEST_F(SeatTest, NothingSentLeavesTheHandOperable) {
  dealBottom({2, 10, 2, 2, 4});
  table->operateBtnList()->showOutBtn(true);
  FightData::instance()->_turnOutCardUserSeat = 0;
  // No card chosen.
  raise(*table->operateBtnList(), Events::OPERTE_OUT_CARD, OperateOutCardData{"outCard"});
  EXPECT_TRUE(sent.empty());
  EXPECT_TRUE(bottom().canOperate());
  EXPECT_TRUE(table->operateBtnList()->outBtn()->mouseEnabled());
  // A masked card cannot be chosen: dragged and released, it ends deselected.
  tap(cardOf(2));
  EXPECT_FALSE(cardOf(2)->isSelect());
  // The three 2s are a masked triple, so the tap left no selection and there is nothing to send.
  EXPECT_FALSE(bottom().sendOutCard("outCardBtn"));
  // Out of turn: reported, nothing sent, the missed count still reset.
  tap(cardOf(10));
  FightData::instance()->_turnOutCardUserSeat = 1;
  FightData::instance()->_autoNum = 1;
  raise(*table->operateBtnList(), Events::OPERTE_OUT_CARD, OperateOutCardData{"outCard"});
  EXPECT_TRUE(sent.empty());
  EXPECT_TRUE(bottom().canOperate());
  EXPECT_EQ(FightData::instance()->_autoNum, 0);
  // Exactly one report: the two earlier attempts without a selected card were refused silently.
  ASSERT_EQ(checks.size(), 1u);
  EXPECT_EQ(checks[0], "outCardBtn:发送出牌的用户和当前轮到的用户座位号不一致, outCardUserSeat=0,turnOutUserSeat=1");
}

TEST_F(SeatTest, TheRightClickPlaysOnlyAtTheTurnWithTheOutButtonShown) {
  dealBottom({3, 7});
  // Selected once and never tapped again, so the refused clicks below must leave the selection
  // alone.
  tap(cardOf(7));
  FightData::instance()->_turnOutCardUserSeat = 0;
  table->rightClick();
  EXPECT_TRUE(sent.empty()) << "not the turn";
  // The seat number in FightData is not enough for a right click. The view must also have been
  // told of its turn.
  bottom().isTurn(true);
  table->rightClick();
  EXPECT_TRUE(sent.empty()) << "the out button is hidden";
  table->operateBtnList()->showOutBtn(true);
  table->rightClick();
  ASSERT_EQ(sentOf(4, 110).size(), 1u);
  EXPECT_EQ(numbers(sentOf(4, 110)[0]), (std::vector<std::int64_t>{0, 7}));
}

TEST_F(SeatTest, DraggingMakesANewColumnOrJoinsOneButNotAFullOne) {
  dealBottom({6, 6, 6, 6, 2, 2, 4, 9});
  ASSERT_EQ(bottom().duiDieHandCardArr(), (CardColumns{{2, 2}, {4}, {6, 6, 6, 6}, {9}}));
  // Onto the drop marker of 4: a new column just before 4's.
  drag(cardOf(9), lineOf(*cardOf(4)));
  EXPECT_EQ(bottom().duiDieHandCardArr(), (CardColumns{{2, 2}, {9}, {4}, {6, 6, 6, 6}}));
  EXPECT_TRUE(cardOf(9)->isSelect());
  // Onto the body of a card of another column: it joins, ordered by id; the emptied column goes.
  drag(cardOf(9), centre(*cardOf(2, 1)));
  // The 9 lands below both 2s although it was dropped on the second one: the drop picks the
  // column, the id picks the place.
  EXPECT_EQ(bottom().duiDieHandCardArr(), (CardColumns{{2, 2, 9}, {4}, {6, 6, 6, 6}}));
  // A column of four takes no more.
  drag(cardOf(4), centre(*cardOf(6, 3)));
  EXPECT_EQ(bottom().duiDieHandCardArr(), (CardColumns{{2, 2, 9}, {4}, {6, 6, 6, 6}}));
  for (const auto& card : hand()) {
    EXPECT_FALSE(card->isHitBg());
    EXPECT_FALSE(card->isHitLine());
  }
  // The streamed text is evaluated only when the expectation fails, so front() is not called on an
  // empty list.
  EXPECT_TRUE(checks.empty()) << checks.front();
  EXPECT_FALSE(bottom().isDragging());
}

TEST_F(SeatTest, StageListenersOfADragEndWithTheResetAndTheTable) {
  dealBottom({2, 4});
  // Taken after the deal, so the count holds the listeners that stay for the whole table and any
  // surplus belongs to a drag.
  const auto before = stage->listenerCount();
  press(centre(*cardOf(4)));
  EXPECT_TRUE(bottom().isDragging());
  EXPECT_GE(stage->listenerCount(), before + 2);
  table->continueInitialize();
  EXPECT_FALSE(bottom().isDragging());
  EXPECT_EQ(stage->listenerCount(), before);
  EXPECT_EQ(platform::Drag::current(), nullptr);
  // The release arrives after the reset has ended the drag and must find nothing to act on.
  stage->pointerUp({0, 0});
  EXPECT_TRUE(checks.empty());

  dealBottom({2, 4});
  press(centre(*cardOf(2)));
  table->dispose();
  EXPECT_EQ(stage->listenerCount(), before);
  EXPECT_EQ(platform::Drag::current(), nullptr);
  stage->pointerMove({5, 5});
  stage->pointerUp({5, 5});
  // Dropping the pointer keeps TearDown from disposing the table a second time.
  table.reset();
}

TEST_F(SeatTest, ThePlayControllerEndsADragBeforeItChangesTheHand) {
  dealBottom({2, 4, 9});
  press(centre(*cardOf(9)));
  stage->pointerMove(lineOf(*cardOf(2)));
  // The pointer is still down over the marker of 2. Ending the drag here counts as a drop at that
  // place, so 9 gets its own column before 2.
  bottom().upCardHandle();
  EXPECT_FALSE(bottom().isDragging());
  EXPECT_EQ(bottom().duiDieHandCardArr(), (CardColumns{{9}, {2}, {4}}));
  // The 4 is removed even though the 5 in the same list is not in the hand and is only reported.
  bottom().outCard({4, 5});
  EXPECT_EQ(bottom().duiDieHandCardArr(), (CardColumns{{9}, {2}}));
  ASSERT_EQ(checks.size(), 1u);
  EXPECT_EQ(checks[0], "处理出牌时，要出的牌在手中找不到,cardId=5");
  // This list gives 2 before 9 while the columns stand 9, 2, so the arrangement by hand does not
  // show in it.
  EXPECT_EQ(bottom().sendCardListArr(), (std::vector<int>{2, 9}));
}

TEST_F(SeatTest, TheOwnCountdownStandsTheIdlePlayerUpOnItsSixteenthTick) {
  // Ticks come on the 50 ms poll grid once more than a second has passed: the 16th at 16.05 s.
  bottom().countTime(true, 15);
  loop.advance(16000);
  EXPECT_TRUE(sent.empty());
  loop.advance(100);
  ASSERT_EQ(sentOf(2, 3).size(), 1u);
  EXPECT_EQ(numbers(sentOf(2, 3)[0]), (std::vector<std::int64_t>{OWN, 2, DESK, 0}));
  // Another player's countdown running out does nothing.
  seat(1).countTime(true, 15);
  loop.advance(20000);
  EXPECT_EQ(sent.size(), 1u);
}

TEST_F(SeatTest, TwoMissedCountdownsInAHandSwitchAutomaticPlayOnAndSendNothing) {
  // With this status a countdown that runs out is counted as missed, where the test above has the
  // player stood up.
  FightData::instance()->_gameStatus = 5;
  dealBottom({2, 4});
  bottom().countTime(true);
  loop.advance(16000);
  // The first miss only raises the count. The second one raises OUT_MAX_TIMER and turns automatic
  // play on.
  EXPECT_EQ(FightData::instance()->_autoNum, 1);
  EXPECT_EQ(outMaxTimer, 0);
  bottom().countTime(true);
  loop.advance(16000);
  EXPECT_EQ(outMaxTimer, 1);
  EXPECT_TRUE(FightData::instance()->_isTuoGuan);
  EXPECT_TRUE(table->tuoGuanView()->visible());
  EXPECT_TRUE(sent.empty());
}

TEST_F(SeatTest, AutomaticPlayAtTheTurnPlaysTheLastUnmaskedCard) {
  dealBottom({3, 3, 3, 5, 5, 9, 9, 9});
  FightData::instance()->_turnOutCardUserSeat = 0;
  // Must be set before isTurn, which is the call that makes the automatic play.
  FightData::instance()->_isTuoGuan = true;
  bottom().isTurn(true);
  ASSERT_EQ(sentOf(4, 110).size(), 1u);
  EXPECT_EQ(numbers(sentOf(4, 110)[0]), (std::vector<std::int64_t>{0, 5})) << "the triple of 9 is masked";
  // Switched on by its button during the own turn: played at once.
  FightData::instance()->_isTuoGuan = false;
  raise(*table->operateBtnList(), Events::OPERTE_OUT_CARD, OperateOutCardData{"tuoGuan"});
  EXPECT_EQ(sentOf(4, 110).size(), 2u);
  EXPECT_TRUE(table->tuoGuanView()->visible());
}

TEST_F(SeatTest, TheEatAnswerFromTheHand) {
  FightData::instance()->_prevOutCardUserBtSeat = 2;
  int eatSelect = 0;
  int dialogs = 0;
  stage->addEventListener(Events::EAT_SELECT, [&](platform::Event&) { ++eatSelect; });
  stage->addEventListener(Events::SHOW_WINDOW, [&](platform::Event&) { ++dialogs; });
  // The shown card 4 (小五) with 小六 and 小七 in the hand: one run.
  FightData::instance()->_prevOutCard = 4;
  // Ids 4, 5 and 6 are the only run, so the request goes out at once without a dialog.
  dealBottom({5, 6, 12});
  raise(*table->operateBtnList(), Events::OPERTE_OUT_CARD, OperateOutCardData{"eat"});
  ASSERT_EQ(sentOf(4, 111).size(), 1u);
  EXPECT_EQ(eatSelect, 1);
  // Two runs: the dialog.
  dealBottom({2, 3, 5, 6});
  raise(*table->operateBtnList(), Events::OPERTE_OUT_CARD, OperateOutCardData{"eat"});
  EXPECT_EQ(dialogs, 1);
  // Still the one request from the first hand: with a choice to make, nothing is sent until the
  // dialog is answered.
  EXPECT_EQ(sentOf(4, 111).size(), 1u);
  // None: reported.
  dealBottom({12, 15});
  raise(*table->operateBtnList(), Events::OPERTE_OUT_CARD, OperateOutCardData{"eat"});
  EXPECT_EQ(sentOf(4, 111).size(), 1u);
  ASSERT_EQ(checks.size(), 1u);
  EXPECT_EQ(checks[0], "吃牌时，没有一组可以吃的牌");
}

TEST_F(SeatTest, TheResetClearsTheHandButKeepsThePlayer) {
  dealBottom({2, 4});
  // The ready mark and the banker mark are set first so that the reset has something to clear.
  bottom().isReady(true);
  bottom().playBankBt(true);
  table->continueInitialize();
  EXPECT_TRUE(hand().empty());
  EXPECT_FALSE(bottom().isReady());
  EXPECT_FALSE(bottom().bankerBt()->visible());
  EXPECT_FALSE(bottom().canOperate());
  ASSERT_TRUE(bottom().playerData());
  EXPECT_EQ(bottom().playerData()->_chrId, OWN);
  // Only leaving the room takes the player from the seat and hides it. The reset above did
  // neither.
  table->userLeaveRoom(OWN);
  EXPECT_FALSE(bottom().playerData());
  EXPECT_FALSE(bottom().visible());
}

}  // namespace
}  // namespace app
