#pragma once

#include <optional>
#include <vector>

#include "app/model/wire/SendItem.h"
#include "app/model/game/FightRecords.h"

namespace app {

class ByteBuffer;

// Readers of the game messages and the desk snapshot, and writers of the meld lists of the claim answer.
//
// Each reader takes a payload positioned at the start of its block and leaves it after the block, however
// many of the block's entries count. It refuses with PacketParseError, before the caller acts on anything:
// a payload shorter than its record, a card count outside 0 to 20, a meld count outside 0 to 7, a card id
// outside -1 to 19. Bytes after a record are left unread; the top-level readers' diagnostic line counts them.
class AnalyzeFight {
 public:
  static constexpr std::size_t CARD_LIST_SIZE = 84;
  static constexpr std::size_t CARD_GROUP_SIZE = 24;
  static constexpr std::size_t GROUP_LIST_SIZE = 176;
  static constexpr std::size_t GAME_BEGIN_SIZE = 96;
  static constexpr std::size_t TURN_SIZE = 192;
  static constexpr std::size_t ANIMATION_SIZE = 188;
  static constexpr std::size_t GAME_END_SIZE = 668;
  static constexpr std::size_t START_INFO_SIZE = 96;
  static constexpr std::size_t TABLE_SNAPSHOT_SIZE = 1440;
  static constexpr std::size_t TALK_SIZE = 320;
  static constexpr std::size_t LIU_ZI_SIZE = 12;
  static constexpr int MAX_CARDS = 20;
  static constexpr int MAX_GROUPS = 7;
  static constexpr int GROUP_CARDS = 4;

  // Blocks.
  static std::vector<int> readCard(ByteBuffer& bytes);
  static CpgDataList readCardArray(ByteBuffer& bytes);
  // The ids that are not negative, in wire order, cut or filled with -1 (no card) to 2 entries for types
  // 1 and 8 and to 3 for every other type.
  static CpgData readCardItem(ByteBuffer& bytes);

  // Records.
  static GameBeginRecord gameBegin(ByteBuffer& bytes);
  static TurnRecord outTurn(ByteBuffer& bytes);
  static AnimationRecord animation(ByteBuffer& bytes);
  static GameEndRecord shGameEnd(ByteBuffer& bytes);
  static StartInfo startInfo(ByteBuffer& bytes);
  // None for an empty payload: the desk has no hand to restore.
  static std::optional<TableSnapshot> gameStation(ByteBuffer& bytes);
  static TalkRecord talk(ByteBuffer& bytes);
  static LiuZiRecord liuZi(ByteBuffer& bytes);

  // One meld list of 176 bytes: num, huXi, then seven groups of that type and 胡息, the first num (at most
  // seven) with the cards and the rest with none.
  static std::vector<SendItem> writeCardArray(int num, int type = 0, int huXi = 0, const std::vector<int>& cards = {});
  // One group: type, huXi, then four ids, -1 where the list has none.
  static std::vector<SendItem> writeCardItem(int type, int huXi, const std::vector<int>& cards);
};

}  // namespace app
