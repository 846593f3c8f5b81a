#include "app/model/game/FightRecords.h"

#include <limits>

namespace app {
namespace {

// Four multiplying fans of server values near 2^31 each reach 2^64: the sum stops at the 64-bit bounds.
std::int64_t saturatingAdd(std::int64_t a, std::int64_t b) {
  std::int64_t sum = 0;
  if (__builtin_add_overflow(a, b, &sum)) {
    return b > 0 ? std::numeric_limits<std::int64_t>::max() : std::numeric_limits<std::int64_t>::min();
  }
  return sum;
}

}  // namespace

std::int64_t GameEndRecord::fanTotal(int handRoomMode) const {
  const std::int64_t base = yingXi;
  std::int64_t total = base;
  for (std::size_t slot = 0; slot < xiArray.size(); ++slot) {
    const std::int64_t v = xiArray[slot];
    if (v <= 0) {
      continue;
    }
    // |base × (v − 1)| stays below 2^62.
    const bool multiplies = FightStaticData::isMultiplyingFan(static_cast<int>(slot), handRoomMode);
    total = saturatingAdd(total, multiplies ? base * (v - 1) : v);
  }
  return total;
}

}  // namespace app
