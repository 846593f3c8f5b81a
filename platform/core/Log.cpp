#include "platform/core/Log.h"

#include <cstdio>
#include <string>

namespace platform {

void diag(std::string_view line) {
  // One write per line so lines from one run never interleave mid-line.
  std::string out;
  out.reserve(line.size() + 1);
  for (char c : line) out.push_back(c == '\n' ? ' ' : c);
  out.push_back('\n');
  // A failed write to stderr has nowhere left to be reported.
  (void)std::fwrite(out.data(), 1, out.size(), stderr);
}

}  // namespace platform
