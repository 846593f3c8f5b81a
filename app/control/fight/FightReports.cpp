/*
 * Builds the sentences that describe a mismatch between the server's messages and the table shown
 * by the client. The functions only format their arguments: they keep no state and send nothing,
 * and the decision that something is wrong belongs to the caller. Ids and counts are printed as
 * raw numbers next to their field names.
 */
#include "app/control/fight/FightReports.h"

#include "app/model/UserInfo.h"

namespace app {
namespace {

// Common lead of the reports about a known player; the reports without a seat have no UserInfo and
// give a bare seat or id.
std::string player(const UserInfo& user) {
  return "用户ID=" + std::to_string(user._chrId) + ",用户昵称=" + user._nikeName;
}

}  // namespace

std::string FightReports::cardList(const std::vector<int>& ids) {
  std::string text;
  for (std::size_t i = 0; i < ids.size(); ++i) {
    // Ids are printed unchecked, so no-card values stay visible: 4, -1, 7 gives "4,-1,7".
    text += (i == 0 ? "" : ",") + std::to_string(ids[i]);
  }
  return text;
}

std::string FightReports::dealWithoutSeat(int btSeat, const std::vector<int>& cards) {
  return "收到服务器消息：发牌。但在客户端找不到该用户.btSeat=" + std::to_string(btSeat) +
         ",cardListArr=" + cardList(cards);
}

std::string FightReports::turnWithoutSeat(int chrId) {
  return "收到服务器消息：轮到用户出牌。但在客户端找不到该用户.chrId=" + std::to_string(chrId);
}

std::string FightReports::cardWithoutSeat(bool isTurnUp, int chrId, int cardId) {
  // The first literal is made a std::string because two character pointers cannot be joined with
  // +.
  return std::string("收到服务器消息：有用户") + (isTurnUp ? "揭牌" : "出牌") +
         "，但在客户端找不到该用户.chrId=" + std::to_string(chrId) + ",prevOutCardId=" + std::to_string(cardId);
}

std::string FightReports::eatCardDiffers(const UserInfo& user, int eatCard) {
  return player(user) + "用户吃牌时，吃的牌和上次翻开的牌不一致, eatCard=" + std::to_string(eatCard);
}

// The wording has two forms, for 21 or more and for everything else, so it fits only a total that
// is not 20. The total before the claim and the split into hand and meld cards show where the
// difference arose.
std::string FightReports::claimCount(const UserInfo& user, const ClaimedMeld& meld, std::int64_t before,
                                     std::int64_t after, std::int64_t handNum, std::int64_t meldNum) {
  return player(user) + ",type=" + std::to_string(meld.btFlag) + ",firstCard=" + std::to_string(meld.firstCard) +
         ",eatCard=" + std::to_string(meld.eatCard) + ",huXi=" + std::to_string(meld.huXi) +
         ",oldAllNum=" + std::to_string(before) +
         (after >= 21 ? ",吃碰偎完毕，牌总数大于20, allNum=" : ",吃碰偎完毕，牌总数小于20, allNum=") +
         std::to_string(after) + "，手牌数=" + std::to_string(handNum) + ",进牌数=" + std::to_string(meldNum);
}

std::string FightReports::revealWithoutSeat(int chrId) {
  return "收到服务器消息：游戏结束，显示其他玩家的手牌。但在客户端找不到该用户.chrId=" + std::to_string(chrId);
}

}  // namespace app
