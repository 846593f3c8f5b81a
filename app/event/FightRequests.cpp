/*
 * Builds the table's outgoing game requests as plain values and sends nothing itself. Playing a
 * card and asking for the fight info go straight to gameRequest, which sets the main command. The
 * four claim answers pass through operateRequest first, so they share one sub-command and differ
 * in action code and meld data.
 */
#include "app/event/FightRequests.h"

#include <utility>

#include "app/control/fight/AnalyzeFight.h"
#include "app/model/CpgData.h"
#include "app/model/game/CardCode.h"
#include "app/model/game/FightProtocol.h"
#include "app/model/game/FightStaticData.h"
#include "app/model/wire/Protocol.h"

namespace app {
namespace {

SendRequest gameRequest(int subCommand, std::vector<SendItem> items, const char* type) {
  SendRequest request;
  request.command = Protocol::IDM_GAME;
  request.subCommand = subCommand;
  request.sendData = std::move(items);
  request.type = type;
  return request;
}

// The payload order is fixed: action code, own seat, answered seat, then the meld items appended
// behind them.
SendRequest operateRequest(int code, int seat, int prevSeat, const std::vector<SendItem>& melds,
                           const char* type = "") {
  std::vector<SendItem> items{SendItem::longValue(code), SendItem::longValue(seat), SendItem::longValue(prevSeat)};
  items.insert(items.end(), melds.begin(), melds.end());
  return gameRequest(FightProtocol::ASS_SH_ACTION, std::move(items), type);
}

}  // namespace

SendRequest outCardRequest(int seat, int cardId) {
  return gameRequest(FightProtocol::ASS_SH_OUT_CARD, {SendItem::longValue(seat), SendItem::longValue(cardId)},
                     "outCard");
}

SendRequest eatRequest(int seat, int prevSeat, int firstCard) {
  // The caller must pass a firstCard that satisfies CardCode::isRunStart: 3 gives 3, 4, 5, but 8
  // would give 8, 9, 10 and cross from small to big cards.
  constexpr int type = FightStaticData::TYPE_SHUN_CHI;
  return operateRequest(FightStaticData::ACTION_CHI, seat, prevSeat,
                        AnalyzeFight::writeCardArray(1, type, 0, CpgData::meldCards(type, firstCard)), "vulOperate");
}

SendRequest pengRequest(int seat, int prevSeat, int card) {
  constexpr int type = FightStaticData::TYPE_KE_PENG;
  // Suit makes no difference: card 16 has point 7 and yields 3, while card 4 has point 5 and
  // yields 2.
  const int huXi = CardCode::isErQiShi(card) ? 3 : 2;
  return operateRequest(FightStaticData::ACTION_PENG, seat, prevSeat,
                        AnalyzeFight::writeCardArray(1, type, huXi, CpgData::meldCards(type, card)));
}

SendRequest huRequest(int seat, int prevSeat) {
  return operateRequest(FightStaticData::ACTION_FU, seat, prevSeat, AnalyzeFight::writeCardArray(0));
}

SendRequest passRequest(int seat, int prevSeat) {
  return operateRequest(FightStaticData::ACTION_GIVE_UP, seat, prevSeat, AnalyzeFight::writeCardArray(0));
}

SendRequest reFightInfoRequest() { return gameRequest(FightProtocol::ASS_SH_RE_FIGHT_INFO, {}, "outCard"); }

}  // namespace app
