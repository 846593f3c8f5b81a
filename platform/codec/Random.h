#pragma once

#include <cstdint>
#include <random>

namespace platform {

// Random numbers for the game's choices (a voice, a colour, a cache-busting "rdn"). Not for secrets.
// A fixed seed repeats the same sequence, which is what tests use.
class Random {
 public:
  explicit Random(std::uint64_t seed) : engine_(seed) {}
  // Seeded from the operating system's entropy.
  static Random fromEntropy();

  // Uniform in [0, 1).
  double nextDouble();
  // Uniform in [0, bound); 0 when bound is 0.
  std::uint32_t nextBelow(std::uint32_t bound);
  // Uniform in [low, high]; low when high < low.
  int nextInRange(int low, int high);
  bool nextBool() { return nextBelow(2) == 1; }

 private:
  std::mt19937_64 engine_;
};

// The program's shared generator, seeded from entropy on first use.
Random& sharedRandom();

}  // namespace platform
