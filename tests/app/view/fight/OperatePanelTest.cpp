/*
 * Taps the table's operation panel on a stage with a hand-moved clock, then checks which buttons
 * show, what is sent to the server and what is raised to the table's parent. A usual case opens a
 * claim prompt with prompt(), which also runs the slide to its end, and then taps a button or lets
 * the countdown run out. Requests collect in sent and events in raised; both grow until a test
 * clears them, so looping cases clear what they compare. The missed count and the automatic play
 * flag live in the shared FightData, and continueInitialize() takes table and flags back to the
 * state before a hand.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "app/control/fight/Timekeeper.h"
#include "app/model/game/FightStaticData.h"
#include "app/model/PublicStaticData.h"
#include "app/view/common/BaseVectorButton.h"
#include "app/view/fight/CardView.h"
#include "app/view/fight/PlayerView.h"
#include "app/view/fight/TuoGuanView.h"
#include "app/view/fight/UserTimeView.h"
#include "platform/assets/ArtButton.h"
#include "platform/display/FilterRendering.h"
#include "tests/app/view/fight/PanelFixture.h"

namespace app {
namespace {

using Options = FightOperateBtnList::Options;

// Adds shortcuts for the claim buttons and the automatic play button. They look parts up by their
// names in the art, so a renamed part shows up here first.
class OperatePanelTest : public testsupport::PanelFixture {
 protected:
  // A part that is absent or no ArtButton counts as not enabled. Both flags must be set, because a
  // button could look enabled and still ignore the pointer.
  bool enabled(const char* claimButton) const {
    const auto button = std::dynamic_pointer_cast<platform::ArtButton>(claimPart(claimButton));
    return button && button->enabled() && button->mouseEnabled();
  }
  // A greyed button is recognised by having a filter at all; which filter it is isn't compared.
  // The name must exist, since the part is dereferenced.
  bool greyed(const char* claimButton) const { return !platform::filters(*claimPart(claimButton)).empty(); }
  // Lets a shown claim countdown run out.
  void timeOut() { loop.advance(16000); }
  // The button is hidden until showBaseOperation() has run, so a test calls that first, and again
  // after each continueInitialize().
  void switchOn() { tap(panelPart("btnTuoguan")); }
};

// Walks one panel through the states of a hand in order: before the start, started, own turn,
// played, turn over, and reset. Each block relies on the state the one before it left.
TEST_F(OperatePanelTest, ButtonsThroughAHand) {
  EXPECT_TRUE(panel().visible());
  EXPECT_TRUE(panelPart("btnBegin")->visible());
  EXPECT_FALSE(panelPart("btnOutCard")->visible());
  EXPECT_FALSE(panelPart("btnTuoguan")->visible());
  EXPECT_FALSE(panelPart("mcWaiting")->visible());
  // The claim panel is always in the display list and is parked at VUL_HIDDEN_X when not in use,
  // so its position is checked and not its visibility.
  EXPECT_EQ(panel().vulOperateContain()->x(), FightOperateBtnList::VUL_HIDDEN_X);
  EXPECT_NE(panel().getChildByName("setBtnGroup"), nullptr) << "the settings group stands above the panel's art";

  panel().startGame();
  EXPECT_FALSE(panelPart("btnBegin")->visible());
  panel().showBaseOperation();
  EXPECT_TRUE(panelPart("btnTuoguan")->visible());

  const auto out = std::dynamic_pointer_cast<platform::ArtButton>(panel().outBtn());
  ASSERT_NE(out, nullptr);
  panel().showOutBtn(true);
  EXPECT_TRUE(out->visible());
  EXPECT_TRUE(out->enabled());
  EXPECT_TRUE(out->mouseEnabled());
  tap(out);
  // Comparing the whole list also proves that startGame(), showBaseOperation() and showOutBtn()
  // raised nothing themselves.
  EXPECT_EQ(raised, std::vector<std::string>{"OPERTE_OUT_CARD(outCard)"});
  // After a play the button stays, disabled.
  panel().showOutBtn(true, false);
  EXPECT_TRUE(out->visible());
  EXPECT_FALSE(out->enabled());
  EXPECT_FALSE(out->mouseEnabled());
  panel().showOutBtn(false);
  EXPECT_FALSE(out->visible());

  // The reset must bring back the begin button and hide the automatic play button, or the next
  // hand could not be started from the panel.
  fight->continueInitialize();
  EXPECT_TRUE(panelPart("btnBegin")->visible());
  EXPECT_FALSE(panelPart("btnTuoguan")->visible());
}

// Calls showVulOperate() directly instead of prompt(), because prompt() would run past the slide
// whose middle is checked here.
TEST_F(OperatePanelTest, APromptSlidesInWithItsOptionsAndItsCountdown) {
  const auto claim = panel().vulOperateContain();
  fightData()._prevOutCard = 4;
  // The options stand in the order 吃, 碰, 胡, so this prompt forbids only 吃. Passing has no option
  // of its own and stays enabled.
  panel().showVulOperate(true, Options{false, true, true});
  // The flag flips at once, before the panel has moved. It tells whether a prompt is open, not
  // where the panel stands.
  EXPECT_TRUE(panel()._isShowOut);
  loop.advance(300);
  EXPECT_GT(claim->x(), panel().vulShownX()) << "it slides";
  EXPECT_LT(claim->x(), FightOperateBtnList::VUL_HIDDEN_X);
  loop.advance(300);
  EXPECT_EQ(claim->x(), 1920 - claim->width() - 350) << "in place after 0.6 s";
  EXPECT_FALSE(enabled("btnChi"));
  EXPECT_TRUE(greyed("btnChi"));
  EXPECT_TRUE(enabled("btnPeng"));
  EXPECT_FALSE(greyed("btnPeng"));
  EXPECT_TRUE(enabled("btnHu"));
  EXPECT_TRUE(enabled("cancelBtn"));
  EXPECT_TRUE(panel().vulOperateTimer()->isRunning());
  // The countdown starts with the prompt and not with the end of the slide: 600 ms have passed,
  // less than one tick, so it still shows its first number.
  EXPECT_EQ(panel().vulOperateTimer()->countNum(), 14);
  EXPECT_TRUE(panel().vulOperateTimer()->UI()->visible());

  // A prompt with nothing to claim hides the panel.
  panel().showVulOperate(true, Options{false, false, false});
  EXPECT_FALSE(panel()._isShowOut);
  EXPECT_FALSE(panel().vulOperateTimer()->isRunning());
  loop.advance(600);
  EXPECT_EQ(claim->x(), FightOperateBtnList::VUL_HIDDEN_X);
  // Hiding the prompt closes the 吃 selection window too, so that no choice stays open for a claim
  // that has ended. Showing it raised nothing.
  EXPECT_EQ(raised, std::vector<std::string>{"CLOSE_WINDOW(eatSelectWindow)"});
  EXPECT_TRUE(sent.empty());
}

// Pass, 胡 and 碰 each answer at once, reset the missed count and send the panel out.
TEST_F(OperatePanelTest, AnAnswerByClickIsSentAndHidesThePanel) {
  struct Case {
    const char* button;
    int code;
    int melds;
  };
  // The last number is how many melds the answer carries: only 碰 lays one down, while pass and 胡
  // send an empty list.
  for (const Case& c :
       {Case{"cancelBtn", FightStaticData::ACTION_GIVE_UP, 0}, Case{"btnHu", FightStaticData::ACTION_FU, 0},
        Case{"btnPeng", FightStaticData::ACTION_PENG, 1}}) {
    SCOPED_TRACE(c.button);
    sent.clear();
    raised.clear();
    // All three options are allowed in each pass, so the code that is sent can only come from the
    // button tapped. The lists were cleared before, which leaves just this answer in them.
    prompt(Options{true, true, true});
    fightData()._autoNum = 1;
    tap(claimPart(c.button));
    // An assertion and not an expectation, because the lines below index into the first request
    // and its numbers.
    ASSERT_EQ(sent.size(), 1u);
    const auto items = numbers(sent[0]);
    EXPECT_EQ(sent[0].command, 4);
    EXPECT_EQ(sent[0].subCommand, 111);
    ASSERT_GE(items.size(), 4u);
    EXPECT_EQ(items[0], c.code);
    EXPECT_EQ(items[1], SEAT);
    // prompt() sets the discarding seat to 0, which differs from the own seat 1, so swapped fields
    // would be noticed.
    EXPECT_EQ(items[2], 0) << "the seat whose card is answered";
    EXPECT_EQ(items[3], c.melds);
    EXPECT_EQ(fightData()._autoNum, 0);
    EXPECT_FALSE(panel()._isShowOut);
    EXPECT_FALSE(panel().vulOperateTimer()->isRunning());
    EXPECT_EQ(raised, std::vector<std::string>{"CLOSE_WINDOW(eatSelectWindow)"});
    // The slide out takes 600 ms, as the slide in does, so 700 ms puts the panel surely back in
    // its hidden place.
    loop.advance(700);
    EXPECT_EQ(panel().vulOperateContain()->x(), FightOperateBtnList::VUL_HIDDEN_X);
  }
}

// 胡息 of a 碰: 3 for the 二七十 cards (small or big), else 2.
TEST_F(OperatePanelTest, APengCarriesItsHuXi) {
  struct Case {
    int card;
    const char* face;
    int huXi;
  };
  // Cards 0 to 9 are the small ones and 10 to 19 the big ones in the same order, so the face
  // follows from the card modulo 10: 1, 6 and 9 score 3. Card 16 gives 6, the 柒, hence 3; card 12
  // gives 2, the 叁, hence 2.
  for (const Case& c : {Case{1, "二", 3}, Case{6, "七", 3}, Case{9, "十", 3}, Case{11, "贰", 3}, Case{16, "柒", 3},
                        Case{19, "拾", 3}, Case{0, "一", 2}, Case{2, "三", 2}, Case{12, "叁", 2}, Case{17, "捌", 2}}) {
    SCOPED_TRACE(c.face);
    sent.clear();
    prompt(Options{false, true, false}, c.card);
    tap(claimPart("btnPeng"));
    ASSERT_EQ(sent.size(), 1u);
    const auto items = numbers(sent[0]);
    // The layout continues after the meld count with the list's 胡息, then type, 胡息 and three cards
    // for the meld. For card 16 the numbers from index 4 on are 3, TYPE_KE_PENG, 3, 16, 16, 16.
    ASSERT_GE(items.size(), 10u);
    EXPECT_EQ(items[4], c.huXi) << "the list's 胡息";
    EXPECT_EQ(items[5], FightStaticData::TYPE_KE_PENG);
    EXPECT_EQ(items[6], c.huXi) << "the meld's 胡息";
    EXPECT_EQ(std::vector<std::int64_t>(items.begin() + 7, items.begin() + 10),
              (std::vector<std::int64_t>{c.card, c.card, c.card}));
  }
}

TEST_F(OperatePanelTest, APengOfACardOutsideTheDeckIsReportedInsteadOfSent) {
  // Valid cards run from 0 to 19. The values lie just below the range, just above it and far
  // outside.
  for (const int card : {-1, 20, 1 << 30}) {
    SCOPED_TRACE(card);
    raised.clear();
    prompt(Options{false, true, false}, card);
    tap(claimPart("btnPeng"));
    EXPECT_TRUE(sent.empty());
    // The order matters: the panel is closed before the card is checked, so a refused card still
    // ends the prompt and can't be tapped again.
    EXPECT_EQ(raised, (std::vector<std::string>{"CLOSE_WINDOW(eatSelectWindow)",
                                                "DEBUG_SEND_BUG(碰牌时，发送了<0或者>19的牌给服务器)"}));
    EXPECT_FALSE(panel()._isShowOut) << "the panel is already out";
  }
}

TEST_F(OperatePanelTest, ABackgroundClickResetsTheMissedCountAndSendsNothing) {
  prompt(Options{true, false, true});
  fightData()._autoNum = 1;
  const auto claim = panel().vulOperateContain();
  // Bounds in stage coordinates, which is what tapAt() expects.
  const auto box = claim->boundsIn(nullptr);
  // Below the buttons, on the panel's own background.
  tapAt({box.x + 8, box.bottom() - 4});
  // A click on the panel counts as a sign of life even when it hits no button, so the player isn't
  // switched to automatic play at the next missed countdown.
  EXPECT_EQ(fightData()._autoNum, 0);
  EXPECT_TRUE(sent.empty());
  EXPECT_TRUE(raised.empty());
  EXPECT_TRUE(panel()._isShowOut);
}

TEST_F(OperatePanelTest, AChiClickHandsTheChoiceToTheTableAndStaysShown) {
  prompt(Options{true, false, false});
  tap(claimPart("btnChi"));
  EXPECT_TRUE(sent.empty()) << "the table's 吃 search answers (here with an empty hand: a report)";
  // Counted and not compared as a whole list, because the search in the empty hand raises a report
  // of its own beside this event.
  EXPECT_EQ(std::count(raised.begin(), raised.end(), "OPERTE_OUT_CARD(eat)"), 1);
  EXPECT_FALSE(enabled("btnChi")) << "one click";
  EXPECT_TRUE(panel()._isShowOut);
  // The countdown goes on while the player picks a meld, so an unfinished choice still ends in
  // time.
  EXPECT_TRUE(panel().vulOperateTimer()->isRunning());
}

// Two countdowns of the own player run out with no action between: automatic play goes on, and nothing is
// played or answered then. An action between starts the count again.
TEST_F(OperatePanelTest, TwoMissedCountdownsSwitchAutomaticPlayOn) {
  prompt(Options{false, true, true});
  timeOut();
  // One miss only hides the prompt. The switch needs the count to reach 2.
  EXPECT_EQ(fightData()._autoNum, 1);
  EXPECT_FALSE(panel()._isShowOut);
  EXPECT_EQ(panel().vulOperateContain()->x(), FightOperateBtnList::VUL_HIDDEN_X);
  EXPECT_FALSE(fightData()._isTuoGuan);

  prompt(Options{false, true, true});
  timeOut();
  EXPECT_EQ(fightData()._autoNum, 2);
  EXPECT_TRUE(fightData()._isTuoGuan);
  EXPECT_TRUE(fight->tuoGuanView()->visible());
  EXPECT_TRUE(sent.empty()) << "a countdown that runs out sends nothing, and the switch answers nothing";
  // Each timeout closes the selection window, and only the second one is followed by
  // OUT_MAX_TIMER. The panel is hidden before automatic play goes on, so there is no open prompt
  // left for it to answer.
  EXPECT_EQ(raised, (std::vector<std::string>{"CLOSE_WINDOW(eatSelectWindow)", "CLOSE_WINDOW(eatSelectWindow)",
                                              "OUT_MAX_TIMER"}));
}

TEST_F(OperatePanelTest, AClickBetweenTwoMissedCountdownsStartsTheCountAgain) {
  prompt(Options{false, true, true});
  timeOut();
  prompt(Options{true, false, false});
  tap(claimPart("btnChi"));  // the 吃 is then answered by the table
  // Stands for the table's closing of the prompt once the 吃 is settled. Closing it this way counts
  // as no miss.
  panel().showVulOperate(false);
  prompt(Options{false, true, true});
  timeOut();
  // The count goes 1 after the first timeout, 0 after the click and 1 after the second timeout,
  // never reaching 2.
  EXPECT_EQ(fightData()._autoNum, 1);
  EXPECT_FALSE(fightData()._isTuoGuan);
  EXPECT_FALSE(fight->tuoGuanView()->visible());
}

// The own seat's turn countdown and the claim countdown add to one missed count; a card played with the
// play button in between starts it again.
TEST_F(OperatePanelTest, TheTurnAndTheClaimCountdownsCountTogether) {
  for (const bool playBetween : {false, true}) {
    SCOPED_TRACE(playBetween ? "a play between" : "no action between");
    // Clears what the first pass left behind: automatic play is on and the count is 2 by then, and
    // the second pass must start from 0 to read 1 after its first timeout.
    fight->continueInitialize();
    fightData()._gameStatus = FightStaticData::GAME_STATUS_5;
    auto& seat = *fight->getPlayerFromId(OWN);
    seat.pushCard({4, 7});
    // Starts the countdown at the seat itself, which is separate from the claim panel's; 16 s
    // outlast it too.
    seat.countTime(true);
    timeOut();
    EXPECT_EQ(fightData()._autoNum, 1);
    if (playBetween) {
      // Makes it the own seat's turn. The tap on the card then selects it, and the play button
      // sends the selected card.
      fightData()._turnOutCardUserSeat = SEAT;
      panel().showOutBtn(true);
      tap(seat.handCards().front());
      tap(panel().outBtn());
      EXPECT_EQ(sent.size(), 1u) << "the card is played";
      sent.clear();
    }
    prompt(Options{false, true, false});
    timeOut();
    // Without a play the two misses add up to 2 and switch automatic play on. With one the count
    // runs 1, 0, 1 and it stays off.
    EXPECT_EQ(fightData()._isTuoGuan, !playBetween);
    EXPECT_EQ(fight->tuoGuanView()->visible(), !playBetween);
    EXPECT_TRUE(sent.empty());
  }
}

// With the claim panel in place and its countdown running, the whole table wakes the loop only for the
// countdown's ticks and runs no frame between them.
TEST_F(OperatePanelTest, ATableWithOneCountdownWakesOnceASecond) {
  prompt(Options{false, true, true});
  // Lets whatever the opening of the prompt set going come to rest before frames are counted.
  loop.advance(2000);
  const auto frames = loop.frameCount();
  std::vector<platform::Millis> wakes;
  for (int tick = 0; tick < 5; ++tick) {
    const auto due = loop.nextDeadline();
    ASSERT_TRUE(due.has_value());
    wakes.push_back(*due);
    // The clock jumps exactly to the next deadline, so a timer that belongs to something else
    // would appear as an extra wake and make a gap shorter than 1000 ms.
    clock.set(*due);
    loop.step();
  }
  for (std::size_t i = 1; i < wakes.size(); ++i) {
    EXPECT_EQ(wakes[i] - wakes[i - 1], 1000);
  }
  EXPECT_EQ(loop.frameCount(), frames);
  // The countdown shows 14 at first and 12 after the 2700 ms passed so far; five more ticks leave
  // 7.
  EXPECT_EQ(panel().vulOperateTimer()->countNum(), 7);
}

// Switched on while a prompt is open, automatic play answers it at once: 胡 when allowed, else pass; it
// never claims 吃 or 碰.
TEST_F(OperatePanelTest, SwitchingOnAnswersAnOpenPrompt) {
  struct Case {
    Options options;
    int code;
  };
  // The last case allows 吃 and 碰 but not 胡, and must still pass.
  for (const Case& c :
       {Case{{true, true, true}, FightStaticData::ACTION_FU}, Case{{false, false, true}, FightStaticData::ACTION_FU},
        Case{{true, true, false}, FightStaticData::ACTION_GIVE_UP}}) {
    SCOPED_TRACE(c.code);
    sent.clear();
    // Switches automatic play off again after the previous pass. It also hides the button that
    // switchOn() taps, hence the call after it.
    fight->continueInitialize();
    panel().showBaseOperation();
    prompt(c.options);
    switchOn();
    EXPECT_TRUE(fightData()._isTuoGuan);
    EXPECT_TRUE(fight->tuoGuanView()->visible());
    ASSERT_EQ(sent.size(), 1u);
    const auto items = numbers(sent[0]);
    EXPECT_EQ(items[0], c.code);
    EXPECT_EQ(items[3], 0) << "no meld";
    EXPECT_FALSE(panel()._isShowOut);
  }
}

// Automatic play answers for the own seat only: with the own player not seated, switching on answers nothing.
TEST_F(OperatePanelTest, SwitchingOnWithoutTheOwnSeatAnswersNothing) {
  panel().showBaseOperation();
  prompt(Options{false, true, true});
  fight->userLeaveRoom(fightData()._downUserInfo->_chrId);
  // The prompt must still be open here, otherwise an empty list of requests would prove nothing
  // about the missing seat.
  ASSERT_TRUE(panel()._isShowOut);
  sent.clear();
  switchOn();
  EXPECT_TRUE(sent.empty());
}

TEST_F(OperatePanelTest, SwitchingOnAfterThePromptEndedSendsNothingForIt) {
  panel().showBaseOperation();
  prompt(Options{false, true, true});
  tap(claimPart("cancelBtn"));
  // Drops the pass just sent, so that anything found afterwards comes from switching on.
  sent.clear();
  switchOn();
  EXPECT_TRUE(sent.empty()) << "after an answer";

  fight->continueInitialize();
  panel().showBaseOperation();
  prompt(Options{false, true, true});
  // A single miss leaves automatic play off, so the tap below is what switches it on.
  timeOut();
  switchOn();
  EXPECT_TRUE(sent.empty()) << "after the countdown ran out";
  EXPECT_TRUE(fightData()._isTuoGuan);
}

TEST_F(OperatePanelTest, TheOverlaysCancelOrAResetEndsAutomaticPlay) {
  panel().showBaseOperation();
  switchOn();
  // Set by hand so that the cancel has a count to reset.
  fightData()._autoNum = 1;
  EXPECT_TRUE(fight->tuoGuanView()->visible());
  // The cover takes the table's input: a tap on the panel below reaches only the cover.
  raised.clear();
  tap(panelPart("btnExit"));
  EXPECT_TRUE(sent.empty());
  tap(fight->tuoGuanView()->cancelBtn());
  // The list was cleared before the tap on the exit button, so this single entry also proves that
  // the tap did not raise the exit question.
  EXPECT_EQ(raised, std::vector<std::string>{"OPERTE_OUT_CARD(cancelTuoGuan)"});
  EXPECT_FALSE(fightData()._isTuoGuan);
  EXPECT_EQ(fightData()._autoNum, 0);
  EXPECT_FALSE(fight->tuoGuanView()->visible());

  switchOn();
  fight->continueInitialize();
  EXPECT_FALSE(fightData()._isTuoGuan);
  EXPECT_FALSE(fight->tuoGuanView()->visible());
}

TEST_F(OperatePanelTest, ExitAsksDuringAHandAndStandsUpBetweenHands) {
  fightData()._gameStatus = FightStaticData::GAME_STATUS_5;
  tap(panelPart("btnExit"));
  EXPECT_EQ(raised,
            std::vector<std::string>{"ASK_ALERT(forceQuit:正在游戏中，强退将会扣除更多游戏币，您确定要强退么？)"});
  EXPECT_TRUE(sent.empty());

  // Any exit question would have been recorded above; with this status the same button sends a
  // request at once instead.
  fightData()._gameStatus = 6;
  tap(panelPart("btnExit"));
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].command, 2);
  EXPECT_EQ(sent[0].subCommand, 3);
  EXPECT_EQ(numbers(sent[0]), (std::vector<std::int64_t>{OWN, PublicStaticData::ACTION_STAND_UP, DESK, SEAT}));
}

TEST_F(OperatePanelTest, BeginDeclaresReadyAndShowsTheJoiningMarkInAutomaticRooms) {
  for (const int roomType : {0, 1}) {
    SCOPED_TRACE(roomType);
    sent.clear();
    // The table reads the same RoomInfo object through ConstData, so the change takes effect
    // without building the table anew.
    room->_roomType = roomType;
    // Brings back the begin button, which startGame() hid at the end of the previous pass.
    fight->continueInitialize();
    tap(panelPart("btnBegin"));
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(numbers(sent[0]), (std::vector<std::int64_t>{OWN, PublicStaticData::ACTION_READY, DESK, SEAT}));
    EXPECT_EQ(panelPart("mcWaiting")->visible(), roomType == 1);
    panel().startGame();
    EXPECT_FALSE(panelPart("mcWaiting")->visible());
    EXPECT_FALSE(panelPart("btnBegin")->visible());
  }
}

// A watcher's table shows no panel, and nothing of the panel asks anything for the watched player.
TEST_F(OperatePanelTest, AWatcherSeesNoPanelAndRequestsNothing) {
  auto watched = std::make_shared<UserInfo>();
  watched->_chrId = 77;
  watched->_btPlayOrd = 2;
  watched->_desk = DESK;
  // The player shown at the bottom now differs from the one in MineData, which is what makes this
  // a watcher's table. continueInitialize() has to run again to take notice.
  fightData()._downUserInfo = watched;
  fight->continueInitialize();
  EXPECT_FALSE(panel().visible()) << "the settings group goes with it";

  panel().showVulOperate(true, Options{true, true, true});
  panel().showVulOperate(true);
  loop.advance(700);
  EXPECT_FALSE(panel()._isShowOut);
  EXPECT_EQ(panel().vulOperateContain()->x(), FightOperateBtnList::VUL_HIDDEN_X);
  EXPECT_FALSE(panel().vulOperateTimer()->isRunning());
  // These are called directly, past the missing buttons, since a message from the server could
  // reach them on a watcher's table as well.
  panel().autoOperate(Options{true, true, true});
  panel().startHandle();
  EXPECT_TRUE(sent.empty());
}

TEST_F(OperatePanelTest, DisposeEndsTheSlideAndTheCountdown) {
  prompt(Options{false, true, true});
  // Leaves the slide out unfinished, so dispose() meets a tween that is still running.
  panel().showVulOperate(false);
  // Fetched before the table is disposed and held here, so its state can be asked afterwards.
  const auto timekeeper = panel().vulOperateTimer()->timekeeper();
  fight->dispose();
  EXPECT_TRUE(timekeeper->destroyed());
  // TearDown() disposes the table once more, so dispose() has to bear a second call.
  EXPECT_EQ(scope.liveCount(), 0u) << "no timer, tween or listener of the table is left";
  // Longer than a whole countdown and a slide, so a leftover of either would have fired. The one
  // event below comes from hiding the prompt.
  loop.advance(20000);
  EXPECT_TRUE(sent.empty());
  EXPECT_EQ(raised, std::vector<std::string>{"CLOSE_WINDOW(eatSelectWindow)"});
}

}  // namespace
}  // namespace app
