// Every reader of the game messages and the desk snapshot, on any payload: a record whose every count and card
// id is in range, or a refusal (PacketParseError); never a crash, an overread or another exception. A record
// leaves the payload right after its block.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "app/control/fight/AnalyzeFight.h"
#include "app/model/wire/ByteBuffer.h"
#include "app/model/wire/PacketParseError.h"
#include "app/model/game/CardCode.h"

namespace {

using app::AnalyzeFight;

void check(bool ok) {
  if (!ok) std::abort();
}

void checkCards(const std::vector<int>& ids) {
  check(ids.size() <= 20);
  for (const int id : ids) check(app::CardCode::isWireCard(id));
}

void checkMelds(const app::CpgDataList& list) {
  check(list.num >= 0 && list.num <= 7);
  check(list.cpgDataListArr.size() == static_cast<std::size_t>(list.num));
  for (const auto& meld : list.cpgDataListArr) {
    check(meld._cardArr.size() == 2 || meld._cardArr.size() == 3);
    checkCards(meld._cardArr);
  }
}

template <std::size_t N>
void checkHands(const std::array<std::vector<int>, N>& hands) {
  for (const auto& hand : hands) checkCards(hand);
}

// Reads one record; returns the size its block must have taken.
std::size_t readOne(std::uint8_t which, app::ByteBuffer& bytes) {
  switch (which % 8) {
    case 0: {
      const auto r = AnalyzeFight::gameBegin(bytes);
      checkCards(r.cardArr);
      return AnalyzeFight::GAME_BEGIN_SIZE;
    }
    case 1: {
      const auto r = AnalyzeFight::outTurn(bytes);
      check(app::CardCode::isWireCard(r.getCardId));
      checkMelds(r.cpgDataListOb);
      return AnalyzeFight::TURN_SIZE;
    }
    case 2: {
      const auto r = AnalyzeFight::animation(bytes);
      check(app::CardCode::isWireCard(r.card));
      checkMelds(r.cpgDataListOb);
      return AnalyzeFight::ANIMATION_SIZE;
    }
    case 3: {
      const auto r = AnalyzeFight::shGameEnd(bytes);
      checkCards(r.diPai);
      checkHands(r.userCardArr);
      checkMelds(r.cpgDataListOb);
      checkCards(r.huCpgData._cardArr);
      (void)r.fanTotal(r.roomMode);
      return AnalyzeFight::GAME_END_SIZE;
    }
    case 4: {
      const auto r = AnalyzeFight::gameStation(bytes);
      if (!r) {
        return 0;
      }
      checkHands(r->userHandCardArr);
      checkHands(r->userOutCardArr);
      for (const auto& melds : r->jinCardArr) checkMelds(melds);
      checkCards(r->startInfo.cardArr);
      checkMelds(r->outTurn.cpgDataListOb);
      check(app::CardCode::isWireCard(r->getCardId));
      return AnalyzeFight::TABLE_SNAPSHOT_SIZE;
    }
    case 5:
      (void)AnalyzeFight::talk(bytes);
      return AnalyzeFight::TALK_SIZE;
    case 6:
      (void)AnalyzeFight::liuZi(bytes);
      return AnalyzeFight::LIU_ZI_SIZE;
    default: {
      const auto r = AnalyzeFight::readCardArray(bytes);
      checkMelds(r);
      return AnalyzeFight::GROUP_LIST_SIZE;
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 1) {
    return 0;
  }
  app::ByteBuffer bytes(std::vector<std::uint8_t>(data + 1, data + size));
  try {
    const std::size_t taken = readOne(data[0], bytes);
    check(bytes.position() == taken);
  } catch (const app::PacketParseError&) {
    // Refused: the message is dropped.
  }
  return 0;
}
