/*
 * Turns the stored messages of a hand into one line of text. The received entries come first: the
 * command number picks the record type to look for and the formatter that prints it. The sent
 * requests follow, with their command numbers and leading items. Nothing is changed in the hand's
 * data, and an entry that cannot be matched still shows its command number.
 */
#include "app/control/fight/FightLogText.h"

#include <any>
#include <memory>
#include <vector>

#include "app/model/game/FightRecords.h"
#include "app/model/single/FightData.h"

namespace app {
namespace {

// These commands decide in bodyText which record type is asked of an entry. A new command needs a
// constant, a case and a formatter, or its entries print with an empty body.
constexpr int HAND_START = 100;
constexpr int TURN = 80;
constexpr int CLAIM_PROMPT = 111;
constexpr int CARD_EVENT = 115;
constexpr int HAND_END = 104;

// The record an entry holds, by value or shared; none for another type.
template <class Record>
const Record* recordOf(const std::any& data) {
  // The pointer form of any_cast gives null on another type instead of throwing, so the possible
  // holders can be tried in turn.
  if (const auto* value = std::any_cast<Record>(&data)) {
    return value;
  }
  // A shared pointer that is itself null gives null here, and callers treat that like a missing
  // record. The pointer to const is a different type to std::any, hence its own test below.
  if (const auto* shared = std::any_cast<std::shared_ptr<Record>>(&data)) {
    return shared->get();
  }
  if (const auto* shared = std::any_cast<std::shared_ptr<const Record>>(&data)) {
    return shared->get();
  }
  return nullptr;
}

std::string cardsText(const std::vector<int>& cards) {
  std::string out;
  for (std::size_t i = 0; i < cards.size(); ++i) {
    // The separator goes before each id but the first: 3, 7, 12 gives "3,7,12", and an empty list
    // gives empty text.
    out += (i == 0 ? "" : ",") + std::to_string(cards[i]);
  }
  return out;
}

std::string boolText(bool value) { return value ? "true" : "false"; }

// Shared by the turn and the claim prompt, which carry the same record and differ only in the lead
// text. The record's melds are not printed.
std::string turnText(const char* what, const TurnRecord& turn) {
  return std::string(what) + "btSeat=" + std::to_string(turn.btSeat) + ",iAction=" + std::to_string(turn.iAction) +
         ",isGetCard=" + boolText(turn.isGetCard) + ",getCardId=" + std::to_string(turn.getCardId);
}

// An unknown type gets no label, but animationText prints the number itself as well, so the type
// is not lost.
const char* animationName(int type) {
  switch (type) {
    case 2:
      return "【摸牌】";
    case 3:
      return "【从手中弃牌】";
    case 5:
      return "【吃牌】";
    case 6:
      return "【碰牌】";
    case 7:
      return "【偎牌】";
    case 4:
      return "【弃掉翻开的牌】";
    default:
      return "";
  }
}

std::string animationText(const AnimationRecord& move) {
  std::string out = "玩家摸牌、弃牌、吃碰偎牌：btSeat=" + std::to_string(move.btSeat) +
                    ",card=" + std::to_string(move.card) + ",animationType=" + std::to_string(move.animationType) +
                    ";" + animationName(move.animationType);
  const auto& melds = move.cpgDataListOb.cpgDataListArr;
  out += "牌组长度=" + std::to_string(melds.size()) + "（";
  for (std::size_t i = 0; i < melds.size(); ++i) {
    out += "cardType=" + std::to_string(melds[i]._cardType) + ",firstCard=" + std::to_string(melds[i]._firstCard);
    // The closing bracket takes the place of the separator after the last meld, so two melds are
    // split by one "；" and end with "）".
    out += i + 1 == melds.size() ? "）" : "；";
  }
  return out;
}

// The seat number printed is the index in userCardArr, so the order of that array gives the lines
// their meaning.
std::string handEndText(const GameEndRecord& end) {
  std::string out;
  for (std::size_t seat = 0; seat < end.userCardArr.size(); ++seat) {
    out += std::to_string(seat) + ":用户剩余牌=" + cardsText(end.userCardArr[seat]) + "；";
  }
  return out + "huBtSeat=" + std::to_string(end.huBtSeat) + "底牌：" + cardsText(end.diPai) + "。";
}

// A case returns only when the entry holds the record its command calls for. Otherwise it breaks
// to the empty text at the end, so a mismatched entry cannot be read as the wrong type.
std::string bodyText(const FightLogEntry& entry) {
  switch (entry.command) {
    case HAND_START:
      if (const auto* begin = recordOf<GameBeginRecord>(entry.data)) {
        return "游戏开始：bankBtSeat=" + std::to_string(begin->bankBtSeat) + ",cardArr=" + cardsText(begin->cardArr) +
               ",roomMode=" + std::to_string(begin->roomMode);
      }
      break;
    case TURN:
      if (const auto* turn = recordOf<TurnRecord>(entry.data)) {
        return turnText("等待玩家出牌：", *turn);
      }
      break;
    case CLAIM_PROMPT:
      if (const auto* turn = recordOf<TurnRecord>(entry.data)) {
        return turnText("等待玩家吃碰胡操作：", *turn);
      }
      break;
    case CARD_EVENT:
      if (const auto* move = recordOf<AnimationRecord>(entry.data)) {
        return animationText(*move);
      }
      break;
    case HAND_END:
      if (const auto* end = recordOf<GameEndRecord>(entry.data)) {
        return handEndText(*end);
      }
      break;
    default:
      break;
  }
  return {};
}

// Text is copied as it is and a bool becomes a word; both are tested first because what remains is
// printed through number().
std::string itemText(const SendItem& item) {
  if (const auto* text = std::get_if<std::string>(&item.data)) {
    return *text;
  }
  if (const auto* flag = std::get_if<bool>(&item.data)) {
    return boolText(*flag);
  }
  return std::to_string(item.number());
}

std::string sentText(const SendRequest& request) {
  static constexpr const char* NAMES[] = {",firstSend=", ",secondSend=", ",threeSend=", ",fourSend="};
  std::string out = "command=" + std::to_string(request.command) + ",subCommand=" + std::to_string(request.subCommand);
  if (request.sendData) {
    // Stops at the shorter of the items and the four names, so a request with 44 items shows its
    // first four. A request without data prints just its two command numbers.
    for (std::size_t i = 0; i < request.sendData->size() && i < std::size(NAMES); ++i) {
      out += NAMES[i] + itemText((*request.sendData)[i]);
    }
  }
  return out;
}

}  // namespace

std::string fightLogText(const FightData& fight, const std::string& bottomNickname) {
  std::string out;
  for (const FightLogEntry& entry : fight._fightListArr) {
    // The bars frame each entry, so one with an empty body still reads as "|||command=80---|||".
    out += "|||command=" + std::to_string(entry.command) + "---" + bodyText(entry) + "|||";
  }
  out += "===============================下面打印用户" + bottomNickname + "发送的消息：";
  const auto& sent = fight._fightSendListArr;
  for (std::size_t i = 0; i < sent.size(); ++i) {
    out += sentText(sent[i]) + (i + 1 == sent.size() ? "；" : "。");
  }
  return out;
}

}  // namespace app
