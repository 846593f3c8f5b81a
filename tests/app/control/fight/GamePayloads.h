#pragma once

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <vector>

namespace testsupport {

// A game-server payload written by hand at the offsets of the wire layouts: zero bytes, then LONGs put where
// the layout says. Independent of the module's readers and writers.
class GamePayload {
 public:
  explicit GamePayload(std::size_t size) : bytes_(size, 0) {}

  GamePayload& at(std::size_t offset, std::int32_t value) {
    const auto v = static_cast<std::uint32_t>(value);
    for (std::size_t i = 0; i < 4; ++i) {
      bytes_.at(offset + i) = static_cast<std::uint8_t>(v >> (8 * i));
    }
    return *this;
  }
  // A CardList at offset: the count, then the ids and -1 in the other slots.
  GamePayload& cards(std::size_t offset, std::initializer_list<std::int32_t> ids) {
    at(offset, static_cast<std::int32_t>(ids.size()));
    std::size_t slot = 0;
    for (const auto id : ids) at(offset + 4 + 4 * slot++, id);
    for (; slot < 20; ++slot) at(offset + 4 + 4 * slot, -1);
    return *this;
  }
  // A CardGroup at offset.
  GamePayload& group(std::size_t offset, std::int32_t type, std::int32_t huXi,
                     std::initializer_list<std::int32_t> ids) {
    at(offset, type).at(offset + 4, huXi);
    std::size_t slot = 0;
    for (const auto id : ids) at(offset + 8 + 4 * slot++, id);
    for (; slot < 4; ++slot) at(offset + 8 + 4 * slot, -1);
    return *this;
  }
  // A GroupList at offset with its num and total; its groups are put with group(offset + 8 + 24k, ...).
  GamePayload& groups(std::size_t offset, std::int32_t num, std::int32_t total) {
    return at(offset, num).at(offset + 4, total);
  }
  GamePayload& text(std::size_t offset, std::initializer_list<std::uint8_t> bytes) {
    std::size_t i = 0;
    for (const auto b : bytes) bytes_.at(offset + i++) = b;
    return *this;
  }
  GamePayload& resize(std::size_t size) {
    bytes_.resize(size, 0);
    return *this;
  }

  const std::vector<std::uint8_t>& bytes() const { return bytes_; }

 private:
  std::vector<std::uint8_t> bytes_;
};

}  // namespace testsupport
