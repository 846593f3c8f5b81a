/*
 * Opens the dialog that lets the player choose between several runs, taps a candidate and checks
 * what is sent and who closes the dialog. The first fixture has the whole main view: a pick raises
 * EAT_SELECT, the answer goes out, and the claim panel slides away and closes the dialog by name.
 * The second has just the window stack, where the dialog must close through its own request. Both
 * end with the window released, which the tests follow through weak pointers.
 */
#include "app/view/windows/EatSelectWindow.h"

#include <gtest/gtest.h>

#include "tests/support/Diagnostics.h"

#include <memory>
#include <string>
#include <vector>

#include "app/control/socket/SocketDataAnalyze.h"
#include "app/event/Events.h"
#include "app/event/FightRequests.h"
#include "app/event/Raise.h"
#include "app/event/WindowEvents.h"
#include "app/model/UserInfo.h"
#include "app/model/single/FightData.h"
#include "app/view/fight/EatCardGroup.h"
#include "app/view/fight/FightOperateBtnList.h"
#include "app/view/fight/JinPaiItem.h"
#include "platform/display/Stage.h"
#include "tests/app/view/ViewFixture.h"

namespace app {
namespace {

// The arguments change places: `shown` is stored ahead of `first`. `first` is what comes back as
// `_firstCard` and goes into the answer.
CpgData run(int first, int shown) { return CpgData{3, shown, first, 0, {}}; }

// Presses and releases at the centre of the node, as a player's tap.
void tap(platform::Stage& stage, const std::shared_ptr<platform::DisplayObject>& node) {
  // The bounds are taken against no parent, which gives the stage coordinates that the pointer
  // calls expect. They are read once, before the press can move or remove the node.
  const platform::Point p = node->boundsIn(nullptr).centre();
  stage.pointerMove(p);
  stage.pointerDown(p);
  stage.pointerUp(p);
}

// The main view on a stage, its table with the own player at seat 1 answering the card of seat 0.
class EatSelectWindowTest : public testsupport::ViewFixture {
 protected:
  std::shared_ptr<platform::Stage> stage = std::make_shared<platform::Stage>();
  int closeRequests = 0;

  void SetUp() override {
    if (!art.loaded) {
      GTEST_SKIP() << "the art is not built";
    }
    start(0);
    stage->addChild(main);
    auto down = std::make_shared<UserInfo>();
    down->_chrId = OWN;
    // This seat and the previous player's seat below both travel in the answer, so a pick logs
    // btSeat=1,prevBtSeat=0.
    down->_btPlayOrd = 1;
    FightData::instance()->_downUserInfo = down;
    FightData::instance()->_prevOutCardUserBtSeat = 0;
    FightData::instance()->_prevOutCard = 4;
    main->addEventListener(Events::CLOSE_WINDOW, [this](platform::Event&) { ++closeRequests; });
  }

  // Raised at the table view rather than at the window stack, so the request takes the route it
  // has in play.
  void open(std::vector<CpgData> candidates) {
    raise(*view->fightView(), Events::SHOW_WINDOW, ShowWindowData{"eat", std::move(candidates), nullptr});
  }
  // Null when no dialog is open, which is how the tests see that it closed.
  std::shared_ptr<EatSelectWindow> dialog() const {
    return std::dynamic_pointer_cast<EatSelectWindow>(view->windows()->GetWindow(EatSelectWindow::NAME));
  }
};

TEST_F(EatSelectWindowTest, OpensOnceAboveTheCentreWithTheCandidatesInOrder) {
  open({run(2, 4), run(3, 4), run(4, 4)});
  const auto window = dialog();
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(window->X(), (1920 - window->width()) / 2);
  // Centred like X, then lifted by 80.
  EXPECT_EQ(window->Y(), (1080 - window->height()) / 2 - 80);
  const auto& items = window->group()->items();
  ASSERT_EQ(items.size(), 3u);
  EXPECT_EQ(items[0]->cpgData()._firstCard, 2);
  EXPECT_EQ(items[2]->cpgData()._firstCard, 4);
  EXPECT_EQ(items[1]->x(), items[0]->width() + 1);
  EXPECT_EQ(window->group()->x(), 29);
  EXPECT_EQ(window->group()->y(), 73);
  EXPECT_EQ(window->dragArea->name(), "bg");

  // The second request carries other candidates, yet the open dialog stays the same object.
  open({run(2, 4), run(3, 4)});
  EXPECT_EQ(dialog(), window) << "one dialog at a time";
  EXPECT_EQ(view->windows()->windowNames(), (std::vector<std::string>{EatSelectWindow::NAME}));
}

TEST_F(EatSelectWindowTest, HoverFramesACandidate) {
  open({run(2, 4), run(3, 4)});
  const auto items = dialog()->group()->items();
  const double plain = items[0]->width();
  stage->pointerMove(items[0]->boundsIn(nullptr).centre());
  EXPECT_EQ(items[0]->width(), plain + 2);
  EXPECT_EQ(items[1]->width(), plain);
  // Leaving the first candidate for the second must take the frame off one and put it on the other
  // in a single move.
  stage->pointerMove(items[1]->boundsIn(nullptr).centre());
  EXPECT_EQ(items[0]->width(), plain);
  EXPECT_EQ(items[1]->width(), plain + 2);
}

// The worst case of the self-close: the answer to EAT_SELECT slides the claim panel out, which closes the
// dialog by name while the dialog's own click handler still runs.
TEST_F(EatSelectWindowTest, APickSendsOneAnswerAndTheDialogClosesInsideItsOwnClick) {
  // The panel has to be up first: its sliding out is what closes the dialog in this test.
  view->fightView()->operateBtnList()->showVulOperate(true);
  open({run(2, 4), run(3, 4), run(4, 4)});
  // Held weakly, since a strong pointer here would keep the dialog alive past the click and spoil
  // the last check. Holding the candidate does not hold the dialog.
  std::weak_ptr<EatSelectWindow> weak = dialog();
  const auto middle = dialog()->group()->items()[1];
  testsupport::captureDiagnostics();
  tap(*stage, middle);
  const std::string log = testsupport::capturedDiagnostics();

  EXPECT_NE(log.find("选择发送吃牌:btSeat=1,prevBtSeat=0\n"), std::string::npos) << log;
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].type, "vulOperate");
  // Compares the decoded requests, with the expected one built for seat 1, previous seat 0 and
  // first card 3, the middle candidate.
  EXPECT_EQ(SocketDataAnalyze::AnalyzeSend(*sent[0].sendData, sent[0].command, sent[0].subCommand),
            SocketDataAnalyze::AnalyzeSend(*eatRequest(1, 0, 3).sendData, 4, 111));
  EXPECT_FALSE(view->fightView()->operateBtnList()->vulOperateShown());
  EXPECT_EQ(dialog(), nullptr);
  EXPECT_EQ(closeRequests, 1) << "the dialog's own request, after it closed, asks nothing";
  EXPECT_TRUE(weak.expired()) << "released once the click is over";
}

TEST_F(EatSelectWindowTest, WithoutAPickThePanelClosesItAndNothingIsSent) {
  open({run(2, 4), run(3, 4)});
  view->fightView()->operateBtnList()->showVulOperate(false);
  EXPECT_EQ(dialog(), nullptr);
  EXPECT_TRUE(sent.empty());
}

TEST_F(EatSelectWindowTest, ARunOutsideOneSuitIsRefused) {
  // The first cards 8, -1 and 18 are all refused, while a run from 10 is sent in the last test.
  open({run(8, 8), run(-1, 0), run(18, 19)});
  for (const auto& item : dialog()->group()->items()) {
    // Capturing anew for each tap makes every refusal log its own message. The dialog stays open
    // after a refusal, so the next candidate can still be tapped.
    testsupport::captureDiagnostics();
    tap(*stage, item);
    EXPECT_NE(testsupport::capturedDiagnostics().find("吃牌时，发送了小于0或者大于19的牌给服务器"), std::string::npos);
  }
  EXPECT_TRUE(sent.empty());
  EXPECT_NE(dialog(), nullptr);
}

// Alone in the window stack, with nobody to hide a claim panel: the dialog's own request closes it.
class EatSelectWindowAloneTest : public testsupport::WindowFixture {};

TEST_F(EatSelectWindowAloneTest, ItsOwnRequestClosesItAfterThePick) {
  int selects = 0;
  int closes = 0;
  mainView->addEventListener(Events::EAT_SELECT, [&selects](platform::Event&) { ++selects; });
  mainView->addEventListener(Events::CLOSE_WINDOW, [&closes](platform::Event&) { ++closes; });
  raise(mainView, Events::SHOW_WINDOW, ShowWindowData{"eat", {run(10, 11), run(11, 11)}, nullptr});
  std::weak_ptr<AbstractWindowsView> weak = windows->GetWindow(EatSelectWindow::NAME);
  ASSERT_FALSE(weak.expired());
  const auto first = std::dynamic_pointer_cast<EatSelectWindow>(weak.lock())->group()->items()[0];
  stage->pointerMove(first->boundsIn(nullptr).centre());
  stage->pointerDown(first->boundsIn(nullptr).centre());
  testsupport::captureDiagnostics();
  // The click happens on release, so the capture surrounds this call alone; the read after it ends
  // the capture and its text is not needed.
  stage->pointerUp(first->boundsIn(nullptr).centre());
  testsupport::capturedDiagnostics();
  EXPECT_EQ(selects, 1);
  EXPECT_EQ(closes, 1);
  ASSERT_EQ(sent.size(), 1u);
  // Index 7 of the sent data holds the first card of the picked run.
  EXPECT_EQ(sent[0].sendData->at(7).number(), 10);
  EXPECT_EQ(names(), std::vector<std::string>{});
  EXPECT_TRUE(weak.expired());
}

}  // namespace
}  // namespace app
