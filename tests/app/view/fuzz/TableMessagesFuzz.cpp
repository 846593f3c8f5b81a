// The table's messages as they come to the main view: the desk snapshot (3/1, playing or watching), webcam
// frames (3/255) and the game messages (4/x), each with a fuzzed payload, at a table whose players exist.
// The input is a list of messages: kind, sub command, remain, payload length (two bytes), payload.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "app/control/fight/AnalyzeFight.h"
#include "app/model/wire/ByteBuffer.h"
#include "app/model/wire/PacketParseError.h"
#include "app/model/wire/SocketData.h"
#include "tests/app/view/fuzz/FuzzRoom.h"

namespace {

// The card table's readers, each given every fuzzed payload on its own as well: add a reader here as it
// comes. A reader may throw PacketParseError only.
using Reader = void (*)(app::ByteBuffer&);
const std::vector<Reader>& tableReaders() {
  using Read = app::AnalyzeFight;
  static const std::vector<Reader> readers = {
      [](app::ByteBuffer& b) { Read::gameStation(b); },   [](app::ByteBuffer& b) { Read::gameBegin(b); },
      [](app::ByteBuffer& b) { Read::outTurn(b); },       [](app::ByteBuffer& b) { Read::animation(b); },
      [](app::ByteBuffer& b) { Read::shGameEnd(b); },     [](app::ByteBuffer& b) { Read::startInfo(b); },
      [](app::ByteBuffer& b) { Read::talk(b); },          [](app::ByteBuffer& b) { Read::liuZi(b); },
      [](app::ByteBuffer& b) { Read::readCardArray(b); },
  };
  return readers;
}

void readAlone(const std::vector<std::uint8_t>& payload) {
  for (Reader read : tableReaders()) {
    app::ByteBuffer bytes(payload);
    try {
      read(bytes);
    } catch (const app::PacketParseError&) {
      // Dropped, as the queue drops it.
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 1) {
    return 0;
  }
  // The table is open from the start: the seeded players sit at it and an empty snapshot showed it.
  testsupport::FuzzRoom room(static_cast<std::uint8_t>(data[0] | 8));
  std::size_t at = 1;
  while (at + 5 <= size && !room.gone()) {
    const std::uint8_t kind = data[at];
    const int sub = data[at + 1];
    const int remain = static_cast<std::int8_t>(data[at + 2]);
    const std::size_t length = std::min<std::size_t>(data[at + 3] | (data[at + 4] << 8), size - at - 5);
    std::vector<std::uint8_t> payload(data + at + 5, data + at + 5 + length);
    at += 5 + length;
    readAlone(payload);
    switch (kind % 4) {
      case 0:
        room.receive(3, 1, remain, std::move(payload));
        break;
      case 1:
        // remain = seat × 65536 + open flag
        room.receive(3, 255, ((remain & 3) << 16) | (sub & 1), std::move(payload));
        break;
      default:
        room.receive(4, sub, remain, std::move(payload));
        break;
    }
    room.loop.advance(kind);
  }
  room.loop.advance(2000);
  return 0;
}
