/*
 * Builds room and table messages in memory, byte for byte as they come off the wire, so that view
 * tests need no socket. Payload appends fields one after another, the record functions chain it in
 * the order of each layout, and message() wraps the bytes in the SocketData that a view takes.
 * Nothing marks a field's place but its position, so adding, dropping or moving one shifts
 * everything after it.
 */
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "app/model/wire/SocketData.h"
#include "platform/codec/Gb2312.h"

namespace testsupport {

// A payload as the game server writes it: little-endian LONGs and fixed GB2312 fields.
class Payload {
 public:
  // Writes the low 32 bits, lowest byte first: 4242 becomes 92 10 00 00 in hex, and -1 becomes
  // four FF bytes.
  Payload& dword(std::int64_t value) {
    const auto v = static_cast<std::uint32_t>(value);
    for (int i = 0; i < 4; ++i) {
      bytes_.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
    }
    return *this;
  }
  // The width counts GB2312 bytes, not characters; a Chinese character takes two, so a 20-byte
  // name has room for ten at most.
  Payload& text(const std::string& utf8, std::size_t width) {
    const auto field = platform::encodeGb2312Field(utf8, width);
    bytes_.insert(bytes_.end(), field.begin(), field.end());
    return *this;
  }
  // The reference lives only as long as the Payload. The record functions return by value, so the
  // bytes are copied before their temporary is gone.
  const std::vector<std::uint8_t>& bytes() const { return bytes_; }

 private:
  std::vector<std::uint8_t> bytes_;
};

inline std::shared_ptr<app::SocketData> message(int main, int sub, int remain = 0,
                                                std::vector<std::uint8_t> payload = {}) {
  auto data = std::make_shared<app::SocketData>();
  data->MainCommand = main;
  data->subCommand = sub;
  data->remain = remain;
  // Counts 16 bytes on top of the payload, so a 144-byte record gives 160. It must be read before
  // the payload is moved out below.
  data->dataLen = static_cast<int>(payload.size()) + 16;
  data->ByteArr = app::ByteBuffer(std::move(payload));
  return data;
}

// Tests fill this with designated initializers, which must follow the order of declaration, so
// reordering the fields breaks them.
struct Player {
  int id = 0;
  std::string nick;
  int desk = 0;
  int chair = 0;
  int status = 0;
  int gold = 0;
  int score = 0;
  std::string picUrl;  // a 244-byte record when set
  bool female = false;
};

// The 2/2 player record: 144 bytes, or 244 with the picture path.
inline std::vector<std::uint8_t> playerRecord(const Player& p) {
  Payload out;
  out.dword(7).dword(p.id).text(p.nick, 20).text("10.0.0.1", 16).dword(4000).dword(p.score).dword(p.gold);
  // The sex field is 1 for male and 0 for female, the reverse of the flag.
  out.dword(55).dword(p.female ? 0 : 1).dword(2).dword(3).dword(1).dword(0).dword(9);
  out.dword(p.desk).dword(p.chair).dword(p.status).dword(0).dword(1);
  out.dword(10).dword(4).dword(2).dword(1);
  for (int i = 0; i < 5; ++i) {
    out.dword(i + 1);
  }
  out.dword(1700000000);
  if (!p.picUrl.empty()) {
    out.text(p.picUrl, 100);
  }
  return out.bytes();
}

// A desk snapshot (3/1) of a running hand in that table state, nothing on the table: 1440 bytes.
inline std::vector<std::uint8_t> deskSnapshot(int gameState) {
  std::vector<std::uint8_t> bytes(1440, 0);
  // Only the low byte is kept, so the state must lie between 0 and 255.
  bytes[4] = static_cast<std::uint8_t>(gameState);
  return bytes;
}

inline std::vector<std::uint8_t> seatAction(int id, int action, int desk, int chair) {
  return Payload().dword(id).dword(action).dword(desk).dword(chair).bytes();
}

// 56 bytes: the type and a fixed 52-byte text.
inline std::vector<std::uint8_t> roomError(int type, const std::string& text) {
  return Payload().dword(type).text(text, 52).bytes();
}

inline std::vector<std::uint8_t> recordResult(int id, int points, int won, int lost, int drawn, int fled) {
  return Payload().dword(id).dword(points).dword(won).dword(lost).dword(drawn).dword(fled).bytes();
}

// 84 bytes: nine numbers and two text fields of 32 and 16 bytes.
inline std::vector<std::uint8_t> desk(int room, int creator, int table, const std::string& name,
                                      const std::string& password = {}, int vip = 0) {
  return Payload()
      .dword(room)
      .dword(creator)
      .dword(table)
      .text(name, 32)
      .text(password, 16)
      .dword(10)
      .dword(5)
      .dword(3)
      .dword(vip)
      .dword(100)
      .dword(200)
      .bytes();
}

}  // namespace testsupport
