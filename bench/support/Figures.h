/*
 * Helpers for benchmark figures: elapsed milliseconds on a clock that never steps back, the middle
 * of a set of samples, and memory use read from Linux's proc file system.
 */
#pragma once

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

namespace bench {

using Steady = std::chrono::steady_clock;

inline double msSince(Steady::time_point start) {
  return std::chrono::duration<double, std::milli>(Steady::now() - start).count();
}

inline double median(std::vector<double> values) {
  if (values.empty()) return 0;
  std::sort(values.begin(), values.end());
  // With an even count this is the upper middle value: 1, 2, 3, 4 gives 3.
  return values[values.size() / 2];
}

// The process's resident memory.
inline long long residentKb() {
  std::ifstream in("/proc/self/status");
  std::string line;
  while (std::getline(in, line)) {
    if (line.rfind("VmRSS:", 0) == 0) return std::atoll(line.c_str() + 6);
  }
  return 0;
}

}  // namespace bench
