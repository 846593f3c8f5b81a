// A running hand restored from a desk snapshot shows the table a client that saw the whole hand shows: for
// each table state the two clients' tables are dumped and compared.
#include <gtest/gtest.h>

#include <functional>
#include <sstream>

#include "app/control/fight/OutCardAnalyze.h"
#include "app/view/fight/JinPaiView.h"
#include "app/event/Raise.h"
#include "app/event/WindowEvents.h"
#include "tests/app/control/fight/TableFixture.h"

namespace app {
namespace {

using testsupport::animationRecord;
using testsupport::bankerHand;
using testsupport::Meld;
using testsupport::Snapshot;
using testsupport::turnRecord;

class FightVideoRestoreTest : public testsupport::TableFixture {
 protected:
  // What a player sees of the table, seat by seat in position order, then the table's own parts.
  std::string dump(bool countdowns = true) {
    std::ostringstream out;
    for (const auto& s : fight().playerContain()) {
      if (!s->playerData()) {
        out << "empty seat\n";
        continue;
      }
      out << "seat " << s->pos() << " id " << s->playerData()->_chrId << ": " << s->getHandCard() << " melds "
          << s->jinPaiView().getJinCard() << " 胡息 " << s->outCardAnalyze()._eatHuXi << " discards";
      out << " " << discards(s->playerData()->_chrId);
      out << " shown " << shownCard(s->playerData()->_chrId) << " banker " << s->bankerBt()->visible() << " countdown "
          << (countdowns ? s->countSeconds() : -1) << " turn " << s->isTurn() << " operable " << s->canOperate()
          << " ready " << s->isReady() << "\n";
    }
    out << "pile " << movie().cardsLeft() << " out " << panel().outBtnShown() << " auto " << panel().tuoGuanBtnShown()
        << " begin " << panel().startBtnShown() << " prompt " << panel().vulOperateShown() << " common "
        << fight().userTimeView()->isRunning() << " status " << data()._gameStatus << " busy " << control().isBusying()
        << "\n";
    return out.str();
  }

  // The hand as a client at the table saw it, then the same moment restored by a fresh client.
  // countdowns: compared too (between hands the seats' idle countdowns of the result window run on at a
  // client that saw it; the desk snapshot starts none).
  void expectSameTable(const std::function<void()>& hand, const Snapshot& snap, int status = 5,
                       bool countdowns = true) {
    openTable();
    hand();
    loop.advance(5000);
    const std::string seen = dump(countdowns);
    restart();
    openTable(status, testsupport::snapshot(snap));
    EXPECT_FALSE(control().isBusying()) << "a restore is no busy phase";
    EXPECT_EQ(dump(countdowns), seen);
    EXPECT_TRUE(control()._isHasReconnect);
  }

  // 小四 played and discarded by the own player; 乙 turns up 小七.
  void playedAndTurnedUp() {
    dealt(bankerHand());
    game(80, turnRecord(OWN_SEAT));
    game(115, animationRecord(OWN_SEAT, 3, 3));
    game(115, animationRecord(OWN_SEAT, 3, 4));
    game(115, animationRecord(2, 6, 2));
    loop.advance(300);
  }

  static std::vector<std::int32_t> without(std::vector<std::int32_t> hand, std::initializer_list<std::int32_t> ids) {
    for (const int id : ids) hand.erase(std::find(hand.begin(), hand.end(), id));
    return hand;
  }
  static Snapshot running() {
    Snapshot s;
    s.bankSeat = OWN_SEAT;
    s.hands[0] = std::vector<std::int32_t>(19, 0);
    s.hands[1] = bankerHand();
    s.hands[2] = std::vector<std::int32_t>(19, 0);
    s.leftNum = 22;
    s.turnSeat = OWN_SEAT;
    return s;
  }
};

TEST_F(FightVideoRestoreTest, WaitingForTheHandToBegin) {
  Snapshot s;
  s.gameState = 0;
  expectSameTable([] {}, s, 1);
}

TEST_F(FightVideoRestoreTest, DealtWithTheBankersTurn) {
  Snapshot s = running();
  s.gameState = 1;
  expectSameTable(
      [this] {
        dealt(bankerHand());
        game(80, turnRecord(OWN_SEAT));
      },
      s);
}

TEST_F(FightVideoRestoreTest, ATurnAfterPlaysDiscardsAndAPeng) {
  Snapshot s = running();
  s.gameState = 1;
  s.hands[1] = without(bankerHand(), {3, 6, 6});
  s.discards[1] = {3};
  s.melds[1] = {Meld{5, 3, {6, 6, 6}}};
  s.leftNum = 21;
  expectSameTable(
      [this] {
        playedAndTurnedUp();
        game(111, turnRecord(OWN_SEAT, 2));
        game(115, animationRecord(OWN_SEAT, 6, 6, {Meld{5, 3, {6, 6, 6}}}));
        game(80, turnRecord(OWN_SEAT));
      },
      s);
}

TEST_F(FightVideoRestoreTest, AnotherSeatsTurnAfterARunAndItsConcealedWei) {
  Snapshot s = running();
  s.gameState = 1;
  s.hands[1] = without(bankerHand(), {3, 4, 6});
  s.hands[2] = std::vector<std::int32_t>(17, 0);
  s.discards[1] = {3};
  s.discards[2] = {6};
  s.melds[1] = {Meld{3, 0, {4, 5, 6}}};
  s.melds[2] = {Meld{4, 6, {8, 8, 8}}};
  s.leftNum = 19;
  s.turnSeat = 2;
  expectSameTable(
      [this] {
        playedAndTurnedUp();
        // 乙's 小七 is discarded; the own player takes a 小六 from the pile of 乙 as a run.
        game(115, animationRecord(2, 6, 4));
        loop.advance(1000);
        game(115, animationRecord(2, 5, 2));
        loop.advance(300);
        game(111, turnRecord(OWN_SEAT, 1));
        game(115, animationRecord(OWN_SEAT, 5, 5, {Meld{3, 0, {4, 5, 6}}}));
        game(115, animationRecord(2, 8, 2));
        loop.advance(300);
        game(115, animationRecord(2, 8, 7, {Meld{4, 6, {8, 8, 8}}}));
        game(80, turnRecord(2));
      },
      s);
}

TEST_F(FightVideoRestoreTest, AnOpenPromptOnATurnedUpCard) {
  Snapshot s = running();
  s.gameState = 2;
  s.hands[1] = without(bankerHand(), {3});
  s.discards[1] = {3};
  s.leftNum = 21;
  s.action = 2;
  s.getCardSeat = 2;
  s.getCardId = 6;
  expectSameTable(
      [this] {
        playedAndTurnedUp();
        game(111, turnRecord(OWN_SEAT, 2));
      },
      s);
}

TEST_F(FightVideoRestoreTest, ACardShownWhileTheServerWaitsForAnAnimation) {
  Snapshot s = running();
  s.gameState = 3;
  s.hands[1] = without(bankerHand(), {3});
  s.discards[1] = {3};
  s.leftNum = 21;
  s.getCardSeat = 2;
  s.getCardId = 6;
  expectSameTable(
      [this] {
        playedAndTurnedUp();
        game(111, turnRecord(0, 2));
      },
      s);
}

TEST_F(FightVideoRestoreTest, BetweenHands) {
  Snapshot s;
  s.gameState = 0;
  expectSameTable(
      [this] {
        dealt(bankerHand());
        testsupport::GameEnd e;
        e.huBtSeat = -2;
        game(104, testsupport::gameEnd(e));
        loop.advance(3000);
        raise(fight(), Events::GAME_END_CLOSE, GameEndCloseData{false});
      },
      s, 1, false);
}

}  // namespace
}  // namespace app
