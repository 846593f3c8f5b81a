/*
 * Keeps one seat's open melds with their 胡息 total, and takes claimed cards out of the seat's hand.
 * sEat stores a meld and has recount work the total out afresh, with tuanYuanBonus comparing the
 * stored melds with one another. sEatCard touches only the hand, so recording a meld and removing
 * its cards take two separate calls.
 */
#include "app/control/fight/OutCardAnalyze.h"

#include <algorithm>
#include <iterator>

#include "app/model/game/CardCode.h"
#include "app/model/game/FightStaticData.h"

namespace app {
namespace {

bool isTriplet(int type) { return type == FightStaticData::TYPE_KE || type == FightStaticData::TYPE_KE_PENG; }

}  // namespace

OutCardAnalyze::OutCardAnalyze(SeatHand* playerView) : _playerView(playerView) { intialize(); }

void OutCardAnalyze::sEat(const ClaimedMeld& ob) {
  _eatCardsArr.push_back(CpgData::meld(ob.btFlag, ob.firstCard, ob.eatCard, ob.huXi));
  recount();
}

void OutCardAnalyze::recount() {
  std::int64_t total = 0;
  for (const auto& meld : _eatCardsArr) {
    total += meld._huXi;
  }
  _eatHuXi = total + tuanYuanBonus();
}

std::int64_t OutCardAnalyze::tuanYuanBonus() const {
  std::int64_t bonus = 0;
  for (const auto& triplet : _eatCardsArr) {
    if (!isTriplet(triplet._cardType) || triplet._huXi == 0) {
      continue;
    }
    const auto run = std::find_if(_eatCardsArr.begin(), _eatCardsArr.end(), [&triplet](const CpgData& meld) {
      return meld._cardType == FightStaticData::TYPE_SHUN_CHI &&
             std::find(meld._cardArr.begin(), meld._cardArr.end(), triplet._firstCard) != meld._cardArr.end();
    });
    // A triplet earns one bonus at most, however many runs hold its card: 4 when isErQiShi accepts
    // the card, otherwise 3.
    if (run != _eatCardsArr.end()) {
      bonus += CardCode::isErQiShi(triplet._firstCard) ? 4 : 3;
    }
  }
  return bonus;
}

void OutCardAnalyze::sEatCard(const ClaimedMeld& ob, bool isBiPai) {
  if (_playerView == nullptr) {
    return;
  }
  const int f = ob.firstCard;
  std::vector<int> fromHand;
  if (isTriplet(ob.btFlag)) {
    // With a card claimed from the table two copies leave the hand; laid down wholly from the
    // hand, three do.
    fromHand.assign(isBiPai ? 3 : 2, f);
  } else if (ob.btFlag == FightStaticData::TYPE_SHUN_CHI) {
    const std::vector<int> run = CpgData::meldCards(ob.btFlag, f);
    if (isBiPai) {
      fromHand = run;
    } else if (std::find(run.begin(), run.end(), ob.eatCard) != run.end()) {
      // The claimed card was never in the hand, so a run of ids 1, 2, 3 claimed with 2 takes out
      // only 1 and 3. If eatCard is not in the run, nothing is taken.
      std::copy_if(run.begin(), run.end(), std::back_inserter(fromHand), [&ob](int id) { return id != ob.eatCard; });
    }
  }
  for (const int id : fromHand) {
    _playerView->outCard(id);
  }
}

void OutCardAnalyze::countHuXi() {
  for (const auto& meld : _eatCardsArr) {
    _eatHuXi += meld._huXi;
  }
}

void OutCardAnalyze::intialize() {
  _eatCardsArr.clear();
  _eatHuXi = 0;
}

void OutCardAnalyze::dispose() {
  _playerView = nullptr;
  _eatCardsArr.clear();
}

}  // namespace app
