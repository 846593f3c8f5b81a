/*
 * Builds byte payloads in memory so that tests can feed login-server replies to the code that
 * decodes them. A builder function starts an empty Payload, chains its fields in wire order and
 * returns the finished bytes. No names or offsets are stored, so the order and widths of the calls
 * are the whole layout, and moving or resizing one field shifts everything after it. Arguments
 * cover the values a test varies, while the rest are fixed sample values.
 */
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/codec/ByteOrder.h"
#include "platform/codec/Gb2312.h"

namespace testsupport {

using Bytes = std::vector<std::uint8_t>;

// A login-server payload as a server writes it: LONG fields and fixed GB2312 text fields.
class Payload {
 public:
  // Takes 64 bits but writes the low four bytes, so 258 becomes 02 01 00 00 and -1 becomes ff ff
  // ff ff.
  Payload& i32(std::int64_t value) {
    platform::appendLittleEndian(bytes_, static_cast<std::uint64_t>(value), 4);
    return *this;
  }
  Payload& text(const std::string& utf8, std::size_t width) {
    const Bytes field = platform::encodeGb2312Field(utf8, width);
    bytes_.insert(bytes_.end(), field.begin(), field.end());
    return *this;
  }
  // Appends the bytes as they are, with no length and no padding.
  Payload& raw(const Bytes& bytes) {
    bytes_.insert(bytes_.end(), bytes.begin(), bytes.end());
    return *this;
  }
  // Returns a copy, so the result outlives the temporary Payload that the builders chain on.
  Bytes bytes() const { return bytes_; }

 private:
  Bytes bytes_;
};

// 1/3: a login result.
inline Bytes loginReply(int userId, const std::string& name, int result, int sex = 1, int gold = 9720,
                        const std::string& picUrl = "head/1.png") {
  // The fields add up to 212 bytes: 4 + 20 + 20 + 36, eight numbers (32) and 100 for the picture.
  return Payload()
      .i32(userId)
      .text(name, 20)
      .text("accId", 20)
      .text("e99a18c428cb38d5f260853678922e03", 36)
      .i32(11)
      .i32(12)
      .i32(result)
      .i32(sex)
      .i32(gold)
      .i32(3)
      .i32(50)
      .i32(1)
      .text(picUrl, 100)
      .bytes();
}

// 1/2: a registration result.
inline Bytes registReply(int userId) {
  return Payload().i32(userId).text("newbie", 20).text("", 20).text("", 36).text("null", 32).i32(0).i32(0).bytes();
}

// 1/4: a game record.
inline Bytes gameRecord(int gameId, const std::string& name = "Tolvane") {
  return Payload()
      .i32(gameId)
      .i32(1)
      .text(name, 16)
      .text("server", 20)
      .text("client", 20)
      .text("table", 20)
      .text("ButtonKovra", 32)
      .text("IconKovra", 32)
      .bytes();
}

// 1/5: a room record; the other numbers follow the room id so that each field is told apart.
inline Bytes roomRecord(int roomId, int gameId, int roomType = 0, const std::string& name = "金币房间") {
  return Payload()
      .i32(roomId)
      .i32(gameId)
      .i32(3)
      .i32(1)
      .i32(1)
      .i32(0)
      .i32(7)
      .i32(roomType)
      .text("Tolvane", 16)
      .text(name, 24)
      .text("second", 24)
      .text("match", 20)
      .text("1.0", 16)
      .text("127.0.0.1", 16)
      .i32(10002)
      .text("127.0.0.2", 24)
      .i32(10005)
      .i32(20)
      .i32(3)
      .i32(37)
      .i32(410)
      .i32(100)
      .i32(2)
      .i32(5)
      .i32(6)
      .bytes();
}

// 1/7: an online count.
inline Bytes onlineCount(int roomId, int gameId, int count) {
  // Five numbers and 16 bytes of text, 36 bytes in all.
  return Payload().i32(roomId).i32(gameId).i32(1).i32(count).i32(4).text("trailing", 16).bytes();
}

// 1/11: a desk configuration.
inline Bytes deskConfig(int roomId) {
  return Payload().i32(roomId).i32(500).i32(2).i32(3600).i32(100).i32(1).i32(1700000000).i32(1800000000).bytes();
}

}  // namespace testsupport
