#pragma once

#include <cstdlib>

namespace bench {

// The iteration count of a benchmark that fixes its own: one when the tests run every benchmark once
// (VANTOR_BENCH_ONCE), so that run stays short.
inline int fixedIterations(int count) { return std::getenv("VANTOR_BENCH_ONCE") != nullptr ? 1 : count; }

}  // namespace bench
