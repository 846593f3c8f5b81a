#pragma once

#include <cstdint>
#include <limits>
#include <string>

#include "app/model/wire/PacketParseError.h"

namespace app {

// The ranges of the values a message carries. A value that cannot be shown or used drops its message as a
// short payload does: PacketParseError, which whoever handles the message turns into one diagnostic line.
struct ValueRange {
  static constexpr int CHAIR_COUNT = 3;

  // A number in [low, high]; otherwise the message is dropped.
  static int within(std::int64_t value, std::int64_t low, std::int64_t high, const char* field) {
    if (value < low || value > high) {
      throw PacketParseError(std::string(field) + " out of range: " + std::to_string(value));
    }
    return static_cast<int>(value);
  }
  // A chair (seat) of a table: 0 to 2.
  static int chair(std::int64_t value, const char* field = "chair") { return within(value, 0, CHAIR_COUNT - 1, field); }
  // A chair, or -1 for none.
  static int chairOrNone(std::int64_t value, const char* field = "chair") {
    return within(value, -1, CHAIR_COUNT - 1, field);
  }
  // a + b, held at the ends of int instead of wrapping.
  static int saturatedSum(std::int64_t a, std::int64_t b) { return saturated(a + b); }
  static int saturated(std::int64_t value) {
    if (value > std::numeric_limits<int>::max()) {
      return std::numeric_limits<int>::max();
    }
    if (value < std::numeric_limits<int>::min()) {
      return std::numeric_limits<int>::min();
    }
    return static_cast<int>(value);
  }
};

}  // namespace app
