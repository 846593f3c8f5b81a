// The play controller's card events: cards turned up from the pile, played and discarded, and the 吃, 碰
// and 偎 claims.
#include <cstdint>

#include "app/control/DebugLog.h"
#include "app/control/fight/FightReports.h"
#include "app/control/fight/FightVideoControl.h"
#include "app/control/fight/OutCardAnalyze.h"
#include "app/model/UserInfo.h"
#include "app/model/game/CardCode.h"
#include "app/model/game/ClaimedMeld.h"
#include "app/model/single/FightData.h"
#include "app/view/fight/FightMovieManager.h"
#include "app/view/fight/FightOperateBtnList.h"
#include "app/view/fight/FightView.h"
#include "app/view/fight/GetCardView.h"
#include "app/view/fight/JinPaiView.h"
#include "app/view/fight/McMovieManager.h"
#include "app/view/fight/PlayerView.h"
#include "app/view/fight/QiPaiView.h"

namespace app {
namespace {

constexpr const char* FLIGHT = "getCardMovie";

// Voice names count from 1 while card ids count from 0: card 0 speaks "cardType/1" and card 19
// "cardType/20".
std::string cardVoice(int cardId) { return "cardType/" + std::to_string(cardId + 1); }

// Cards in the hand plus three for each meld: 20 for every seat right after a claim.
std::int64_t allNum(PlayerView& seat) {
  // A hand of 14 with two melds gives 14 + 3 * 2 = 20. A meld counts as three whatever its type.
  return static_cast<std::int64_t>(seat.handCards().size()) +
         3 * static_cast<std::int64_t>(seat.outCardAnalyze()._eatCardsArr.size());
}

}  // namespace

// Dispatches one card event by its type. Claims use only the first meld of the record; without
// melds the first card and the 胡息 are 0.
void FightVideoControl::animation(const AnimationRecord& record) {
  const auto view = fightView();
  const auto& groups = record.cpgDataListOb.cpgDataListArr;
  const int firstCard = groups.empty() ? 0 : groups.front()._firstCard;
  const int huXi = groups.empty() ? 0 : groups.front()._huXi;
  const int chrId = view->getUserChrId(record.btSeat);
  const int card = record.card;
  switch (record.animationType) {
    case FightStaticData::ANIMATION_GET_CARD:
      // Marks a turned-up card as pending until its face is shown or a claim drops it. It is set
      // before userOutCard starts the flight, and reallyGetCard takes it back out.
      _getCardOb = GetCardOb{chrId, card, true};
      _isDiPai = true;
      userOutCard(chrId, card, true);
      return;
    case FightStaticData::ANIMATION_OUT_CARD:
      _isDiPai = false;
      // The voice needs _curActPlayer, which userOutCard has set only when it returns true.
      if (userOutCard(chrId, card, false)) {
        speak(*_curActPlayer, cardVoice(card));
      }
      return;
    case FightStaticData::ANIMATION_BACK_CARD: {
      // The seat is copied out because the delayed steps below run after this call, when the
      // record may be gone.
      const int seat = record.btSeat;
      // The turned-up card has not been shown yet, so it is shown first, stays for one delay, goes
      // to the discards, and after a second delay handleSaveAct runs. Without a pending card the
      // discard is immediate.
      if (_getCardOb) {
        // This must come before _isDiPai is cleared, because reallyGetCard passes that flag on
        // with the card's face.
        reallyGetCard(true);
        _isDiPai = false;
        _isBusying = true;
        delay(OUT_CARD_DELAY_MS, [this, seat] {
          reallyOutCard(seat);
          delay(OUT_CARD_DELAY_MS, [this] { handleSaveAct(); });
        });
        return;
      }
      _isDiPai = false;
      reallyOutCard(seat);
      return;
    }
    case FightStaticData::ANIMATION_CHI: {
      CpgData run;
      run._firstCard = firstCard;
      run._huXi = huXi;
      sSelectCard(chrId, {run}, card);
      return;
    }
    case FightStaticData::ANIMATION_PENG:
      sEat(chrId, FightStaticData::TYPE_KE_PENG, firstCard, card, huXi);
      return;
    case FightStaticData::ANIMATION_KE:
      // A pending card is dropped without showing its face or speaking its name, and its flight is
      // ended before the claim is laid out.
      if (_getCardOb) {
        reallyGetCard(false);
      }
      sEat(chrId, FightStaticData::TYPE_KE, firstCard, card, huXi);
      return;
    default:
      return;
  }
}

// Records a card as the last one out and starts its display, for a turned-up card or one played
// from the hand. An unknown player is reported and gives false; the previous card and its seat
// then stay as they were.
bool FightVideoControl::userOutCard(int chrId, int cardId, bool isTurnUp) {
  const auto view = fightView();
  stopCurActor();
  _curActPlayer = view->getPlayerFromId(chrId);
  if (!_curActPlayer) {
    report(FightReports::cardWithoutSeat(isTurnUp, chrId, cardId));
    return false;
  }
  PlayerView& actor = *_curActPlayer;
  _fightData->_prevOutCardUserBtSeat = actor.playerData()->_btPlayOrd;
  const auto& panel = view->operateBtnList();
  panel->showVulOperate(false);
  panel->showOutBtn(false);
  if (isBottomSeat(actor)) {
    actor.isTurn(false);
    // Only a card played from the hand calls upCardHandle, since a turned-up one comes from the
    // pile and leaves the hand alone.
    if (!isTurnUp) {
      actor.upCardHandle();
    }
    actor.operate(true);
  }
  // Later events rely on this value: reallyOutCard discards it, and sSelectCard compares the
  // claimed card with it.
  _fightData->_prevOutCard = cardId;
  const auto& movie = view->movieManager()->mcMovieManger();
  // A turned-up card stops here after its flight starts. Updating the seat's card view and the
  // timer are left to reallyGetCard, and outCard is not called because no hand card was played.
  if (isTurnUp) {
    // The face stays hidden until the next prompt or discard shows it.
    const auto from = movie->delCardBox();
    _isBusying = true;
    awaitingFlight_ = true;
    // Without a starting point from the pile, the flight begins at 0, 0.
    movie->showGetCardMovie(from.value_or(platform::Point{0, 0}), actor.getCardPoint(), chrId, cardId);
    return true;
  }
  actor.getCardView().updateCard(cardId, false);
  showCommanTime(chrId);
  actor.outCard(std::vector<int>{cardId});
  return true;
}

// Needs a pending card, which animation tests for before each call. With isShow false it only ends
// the flight and forgets the card.
void FightVideoControl::reallyGetCard(bool isShow) {
  const auto view = fightView();
  // The card is copied and the pending mark cleared before the flight is finished, so anything
  // that runs from there finds no pending card.
  const GetCardOb pending = *_getCardOb;
  _getCardOb.reset();
  view->movieManager()->mcMovieManger()->onFinishMove(FLIGHT);
  if (!isShow) {
    return;
  }
  const auto seat = view->getPlayerFromId(pending.chrId);
  if (!seat) {
    return;
  }
  seat->getCardView().updateCard(pending.cardId, _isDiPai);
  showCommanTime(pending.chrId);
  speak(*seat, cardVoice(pending.cardId));
}

void FightVideoControl::reallyOutCard(int btSeat) {
  const auto view = fightView();
  // The view is tested because this also runs from a delay, by which time the table may have
  // closed.
  if (!view) {
    return;
  }
  stopCurActor();
  view->clearAllGetCard();
  const auto seat = view->getPlayerView(btSeat);
  // The caller names only the seat; the card is the one userOutCard recorded last.
  const int card = _fightData->_prevOutCard;
  if (!seat) {
    return;
  }
  // Nothing shown since the table's reset: no card goes to the discards.
  if (!CardCode::isFace(card)) {
    DebugLog::debug("弃牌时没有上次翻开的牌,btSeat=" + std::to_string(btSeat));
    return;
  }
  seat->qiPaiView().addItem(card);
}

void FightVideoControl::sSelectCard(int chrId, const std::vector<CpgData>& groups, int eatCard) {
  const auto view = fightView();
  stopCurActor();
  view->clearAllGetCard();
  // The seat is looked up again after stopCurActor, and the claim works on this new actor. An
  // unknown player or an empty group list ends it here, after the shown cards have been cleared.
  _curActPlayer = view->getPlayerFromId(chrId);
  if (!_curActPlayer || groups.empty()) {
    return;
  }
  PlayerView& actor = *_curActPlayer;
  actor.talk(std::to_string(FightStaticData::TYPE_SHUN_CHI));
  DebugLog::debug("开始处理吃牌数据");
  // The first group is the claim itself and the later ones are passed as extra. The call is spoken
  // once, before the loop, however many groups there are.
  for (std::size_t i = 0; i < groups.size(); ++i) {
    sEatSub(actor, FightStaticData::TYPE_SHUN_CHI, groups[i]._firstCard, eatCard, groups[i]._huXi, i > 0);
  }
  // The comparison comes after the groups are laid out, so a difference is reported but does not
  // undo or block the claim.
  if (eatCard != _fightData->_prevOutCard) {
    report(FightReports::eatCardDiffers(*actor.playerData(), eatCard));
  }
}

// The one-meld counterpart of sSelectCard: the type also names the spoken call, and the claimed
// card is not compared with the last card out.
void FightVideoControl::sEat(int chrId, int type, int firstCard, int eatCard, int huXi) {
  const auto view = fightView();
  stopCurActor();
  view->clearAllGetCard();
  _curActPlayer = view->getPlayerFromId(chrId);
  if (!_curActPlayer) {
    return;
  }
  _curActPlayer->talk(std::to_string(type));
  DebugLog::debug("开始处理吃牌数据");
  sEatSub(*_curActPlayer, type, firstCard, eatCard, huXi, false);
}

// Applies one meld to a seat: the tally first, then the masks and the meld view, then a check of
// the total. Both sSelectCard and sEat end here, so a change affects all claim types.
void FightVideoControl::sEatSub(PlayerView& actor, int type, int firstCard, int eatCard, int huXi, bool isExtra) {
  const auto view = fightView();
  // Taken before anything changes, for use in the report below.
  const std::int64_t before = allNum(actor);
  const bool isBottom = isBottomSeat(actor);
  if (isOwnSeat(actor)) {
    actor.upCardHandle();
  }
  // Another player's 偎 is concealed: it counts nothing here.
  if (!isBottom && type == FightStaticData::TYPE_KE) {
    // Done before the meld is built, so the tally and the meld view both receive 0.
    huXi = 0;
  }
  view->operateBtnList()->showVulOperate(false);
  const ClaimedMeld meld{type, firstCard, eatCard, huXi};
  auto& tally = actor.outCardAnalyze();
  tally.sEat(meld);
  DebugLog::debug("开始吃牌手卡处理");
  tally.sEatCard(meld, isExtra);
  // Only the bottom seat masks cards in its hand, and only for these two claims; a 碰 leaves the
  // masks alone.
  if (isBottom && type == FightStaticData::TYPE_KE) {
    actor.maskAllSameCard(eatCard, false);
  } else if (isBottom && type == FightStaticData::TYPE_SHUN_CHI) {
    actor.maskAllSameCard(eatCard, true);
  }
  DebugLog::debug("开始吃牌进牌处理");
  // Comes after both tally calls because it displays the tally's _eatHuXi, which would otherwise
  // be read before this meld was handed over.
  actor.jinPaiView().sEatCard(meld, tally._eatHuXi, isBottom);
  const std::int64_t after = allNum(actor);
  // Only a total of exactly 20 passes: 19 and 21 are both reported. The claim stays applied either
  // way.
  if (after >= 21 || after < 20) {
    report(FightReports::claimCount(*actor.playerData(), meld, before, after,
                                    static_cast<std::int64_t>(actor.handCards().size()),
                                    3 * static_cast<std::int64_t>(tally._eatCardsArr.size())));
  }
}

}  // namespace app
