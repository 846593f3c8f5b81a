/*
 * Draws numbers from one 64-bit Mersenne Twister. Every draw advances the same engine, so adding
 * or reordering calls changes what later calls return for a fixed seed.
 */
#include "platform/codec/Random.h"

#include <openssl/rand.h>

#include <chrono>

namespace platform {

Random Random::fromEntropy() {
  std::uint64_t seed = 0;
  if (RAND_bytes(reinterpret_cast<unsigned char*>(&seed), sizeof seed) != 1) {
    // Without OpenSSL's random bytes, the clock and the standard random device are mixed into a
    // seed.
    seed = static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count()) ^
           std::random_device{}();
  }
  return Random(seed);
}

double Random::nextDouble() {
  // 53 random bits give every double in [0, 1) that is a multiple of 2^-53, never 1.
  return static_cast<double>(engine_() >> 11) * 0x1.0p-53;
}

std::uint32_t Random::nextBelow(std::uint32_t bound) {
  // For 0, bound - 1 would wrap to the largest 32-bit value.
  if (bound == 0) return 0;
  return std::uniform_int_distribution<std::uint32_t>(0, bound - 1)(engine_);
}

int Random::nextInRange(int low, int high) {
  // The distribution requires low <= high.
  if (high < low) return low;
  return std::uniform_int_distribution<int>(low, high)(engine_);
}

Random& sharedRandom() {
  static Random random = Random::fromEntropy();
  return random;
}

}  // namespace platform
