/*
 * Holds two independent helpers for the table. eatCheck works out which runs of three the last
 * played card, read from the shared FightData, can form with a hand, and switchUserPanTxt builds a
 * player's tooltip from the record it is given.
 */
#include "app/view/fight/FightStaticFunction.h"

#include <cstdint>

#include "app/model/UserInfo.h"
#include "app/model/game/CardCode.h"
#include "app/model/game/FightStaticData.h"
#include "app/model/single/FightData.h"
#include "app/view/common/RichTextSwitch.h"
#include "app/view/fight/CardView.h"

namespace app {
namespace {

// Whether the hand holds that id, as its last card of that id says.
bool isPresent(const std::vector<std::shared_ptr<CardView>>& cards, int id) {
  // Searching from the back lets the last entry of an id decide: if its amount is 0 the id counts
  // as absent, whatever an earlier entry holds. Null entries are skipped.
  for (auto it = cards.rbegin(); it != cards.rend(); ++it) {
    if (*it && (*it)->_id_t == id) {
      return (*it)->_amount > 0;
    }
  }
  return false;
}

// floor(count × 10000 / total) / 100 with at most two decimals and no trailing zeros; "0" with no games.
std::string rate(std::int64_t count, std::int64_t total) {
  if (total <= 0) {
    return "0";
  }
  std::int64_t hundredths = count * 10000 / total;
  // Integer division cuts toward zero, so an inexact negative result is lowered by one to make it
  // a floor: -1 of 3 gives -3333, then -3334, shown as "-33.34".
  if (count * 10000 % total != 0 && (count < 0) != (total < 0)) {
    --hundredths;
  }
  const bool negative = hundredths < 0;
  const std::int64_t magnitude = negative ? -hundredths : hundredths;
  std::string text = (negative ? "-" : "") + std::to_string(magnitude / 100);
  const std::int64_t fraction = magnitude % 100;
  if (fraction != 0) {
    // Tens first keeps a leading zero: 1 of 95 gives 105 hundredths and "1.05", while 1 of 8 gives
    // 1250 and "12.5".
    text += "." + std::to_string(fraction / 10);
    if (fraction % 10 != 0) {
      text += std::to_string(fraction % 10);
    }
  }
  return text;
}

}  // namespace

std::vector<CpgData> FightStaticFunction::eatCheck(const std::vector<std::shared_ptr<CardView>>& cardViewArr) {
  const int x = FightData::instance()->_prevOutCard;
  if (!CardCode::isFace(x)) {
    return {};
  }
  const int value = CardCode::pointNum(x);
  // The point limits keep a run within 1 to 10: at point 9 the card above is looked up, but not
  // the one two above.
  const bool minus2 = value > 2 && isPresent(cardViewArr, x - 2);
  const bool minus1 = value > 1 && isPresent(cardViewArr, x - 1);
  const bool plus1 = value < 10 && isPresent(cardViewArr, x + 1);
  const bool plus2 = value < 9 && isPresent(cardViewArr, x + 2);
  std::vector<CpgData> runs;
  const auto add = [&runs, x](int first) { runs.push_back(CpgData{FightStaticData::TYPE_SHUN_CHI, x, first, 0, {}}); };
  // Runs are listed from the lowest first card. For a played 5 and a hand with 3, 4 and 6, they
  // start at 3 and at 4.
  if (minus2 && minus1) add(x - 2);
  if (minus1 && plus1) add(x - 1);
  if (plus1 && plus2) add(x);
  return runs;
}

std::string FightStaticFunction::switchUserPanTxt(const UserInfo& userInfo) {
  // Widening the first term makes the whole sum 64-bit. Draws count too: 5 wins, 3 losses, 1 draw
  // and 1 escape give 50% and 10%.
  const std::int64_t total =
      std::int64_t{userInfo._dogFall} + userInfo._lostCount + userInfo._winCount + userInfo._escCount;
  // Desks are stored from 0 and shown from 1, so desk 4 reads "5"; "0" is left for a player whose
  // status is 0.
  const std::string table = userInfo._statue == 0 ? "0" : std::to_string(std::int64_t{userInfo._desk} + 1);
  // The tooltip shows mark-up: a nickname is the player's own text.
  return "昵  称  ：" + RichTextSwitch::literal(userInfo._nikeName) + "\n" +  //
         "性  别  ：" + (userInfo._isFamale ? "女" : "男") + "\n" +           //
         "金  币  ：" + std::to_string(userInfo.curGold()) + "\n" +           //
         "积  分  ：" + std::to_string(userInfo.curScore()) + "\n" +          //
         "桌  号  ：" + table + "\n" +                                        //
         "胜  率  ：" + rate(userInfo._winCount, total) + "%\n" +             //
         "逃  率  ：" + rate(userInfo._escCount, total) + "%";
}

}  // namespace app
