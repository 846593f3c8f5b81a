/*
 * Builds complete message payloads as bytes, so that tests can feed the client without a server.
 * Three helpers write the nested blocks at a given offset: a card list takes 84 bytes, a group 24
 * and a group list 176. The message builders size a zeroed payload, place single values and blocks
 * in it and return the bytes. Blocks follow one another without gaps, so a changed offset or block
 * size shifts what comes after it.
 */
#pragma once

// The game server's table messages written by hand at the offsets of the wire layouts (4/100, 4/80, 4/111,
// 4/115, 4/104 and the desk snapshot 3/1), independent of the module's readers.

#include <array>
#include <cstdint>
#include <initializer_list>
#include <vector>

#include "tests/app/control/fight/GamePayloads.h"

namespace testsupport {

// One meld of a GroupList: type, 胡息, its cards.
struct Meld {
  std::int32_t type = 0;
  std::int32_t huXi = 0;
  std::vector<std::int32_t> cards;
};

// The count comes from the vector but the slots stop at 20, so pass at most 20 ids. With 19 ids at
// offset 8, the count is at 8, the ids at 12 to 84, and -1 at 88.
inline void putCardList(GamePayload& p, std::size_t offset, const std::vector<std::int32_t>& ids) {
  p.at(offset, static_cast<std::int32_t>(ids.size()));
  for (std::size_t i = 0; i < 20; ++i) {
    p.at(offset + 4 + 4 * i, i < ids.size() ? ids[i] : -1);
  }
}

// A group carries no count of its own; -1 marks an unused slot, so a meld of three cards ends in
// one -1.
inline void putGroup(GamePayload& p, std::size_t offset, const Meld& meld) {
  p.at(offset, meld.type).at(offset + 4, meld.huXi);
  for (std::size_t i = 0; i < 4; ++i) {
    p.at(offset + 8 + 4 * i, i < meld.cards.size() ? meld.cards[i] : -1);
  }
}

inline void putGroupList(GamePayload& p, std::size_t offset, const std::vector<Meld>& melds) {
  std::int32_t total = 0;
  // The total is derived from the melds, so a test cannot set it apart from them: melds with 3 and
  // 6 give num 2 and total 9.
  for (const auto& m : melds) total += m.huXi;
  p.at(offset, static_cast<std::int32_t>(melds.size())).at(offset + 4, total);
  for (std::size_t k = 0; k < 7; ++k) {
    putGroup(p, offset + 8 + 24 * k, k < melds.size() ? melds[k] : Meld{});
  }
}

// 4/100, 96 bytes.
inline std::vector<std::uint8_t> gameBegin(std::int32_t bankSeat, const std::vector<std::int32_t>& cards,
                                           std::int32_t roomMode = 1, std::int32_t liuZi = 0) {
  GamePayload p(96);
  p.at(0, bankSeat);
  putCardList(p, 4, cards);
  p.at(88, roomMode).at(92, liuZi);
  return p.bytes();
}

// 4/80 and 4/111, 192 bytes.
inline std::vector<std::uint8_t> turnRecord(std::int32_t seat, std::int32_t action = 0, std::int32_t getCard = -1) {
  GamePayload p(192);
  // A card id of 0 counts as a card, hence the test for >= 0; the default of -1 clears the flag
  // and is itself written as the id.
  p.at(0, seat).at(4, action).at(8, getCard >= 0 ? 1 : 0).at(12, getCard);
  putGroupList(p, 16, {});
  return p.bytes();
}

// 4/115, 188 bytes.
inline std::vector<std::uint8_t> animationRecord(std::int32_t seat, std::int32_t card, std::int32_t type,
                                                 const std::vector<Meld>& melds = {}) {
  GamePayload p(188);
  p.at(0, seat).at(4, card).at(8, type);
  putGroupList(p, 12, melds);
  return p.bytes();
}

struct GameEnd {
  std::int32_t huBtSeat = -1;
  Meld huCards;
  std::array<std::int32_t, 3> points{};
  std::vector<std::int32_t> diPai;
  std::array<std::vector<std::int32_t>, 3> hands;
  std::int32_t leftLiuZi = 0;
};

// 4/104, 668 bytes.
inline std::vector<std::uint8_t> gameEnd(const GameEnd& end) {
  GamePayload p(668);
  putGroup(p, 4, end.huCards);
  p.at(28, end.huBtSeat);
  for (std::size_t s = 0; s < 3; ++s) {
    p.at(36 + 4 * s, end.points[s]);
    // The three hands start at 132, 216 and 300 and end at 384, where the group list begins.
    putCardList(p, 132 + 84 * s, end.hands[s]);
  }
  putCardList(p, 48, end.diPai);
  putGroupList(p, 384, {});
  p.at(560, 1).at(664, end.leftLiuZi);
  return p.bytes();
}

struct Snapshot {
  std::int32_t gameState = 0;
  std::array<std::vector<std::int32_t>, 3> hands;
  std::array<std::vector<std::int32_t>, 3> discards;
  std::array<std::vector<Meld>, 3> melds;
  std::int32_t leftNum = 80;
  std::int32_t bankSeat = 0;
  std::int32_t turnSeat = 0;
  std::int32_t action = 0;
  std::int32_t roomMode = 1;
  std::int32_t allLiuZi = 0;
  std::int32_t getCardSeat = 0;
  std::int32_t getCardId = -1;
};

// The desk snapshot of 3/1, 1440 bytes.
inline std::vector<std::uint8_t> snapshot(const Snapshot& s) {
  GamePayload p(1440);
  p.at(4, s.gameState);
  // For each seat the stride is the block size: hands from 8, discards from 260, melds from 512,
  // ending at 1040 where leftNum goes.
  for (std::size_t seat = 0; seat < 3; ++seat) {
    putCardList(p, 8 + 84 * seat, s.hands[seat]);
    putCardList(p, 260 + 84 * seat, s.discards[seat]);
    putGroupList(p, 512 + 176 * seat, s.melds[seat]);
  }
  p.at(1040, s.leftNum).at(1044, s.bankSeat);
  // Empty lists are written out too, because the zeroed payload would leave 0 in the slots instead
  // of -1.
  putCardList(p, 1048, {});
  p.at(1132, s.roomMode).at(1136, s.allLiuZi);
  p.at(1140, s.turnSeat).at(1144, s.action).at(1148, 0).at(1152, -1);
  putGroupList(p, 1156, {});
  // The room mode and allLiuZi appear twice in the snapshot, here and at 1132, and both places get
  // the same values.
  p.at(1332, 0).at(1336, -1).at(1340, s.roomMode).at(1344, s.allLiuZi);
  p.at(1432, s.getCardSeat).at(1436, s.getCardId);
  return p.bytes();
}

}  // namespace testsupport
