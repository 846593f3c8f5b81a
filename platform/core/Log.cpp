#include "platform/core/Log.h"

#include <cstdio>
#include <mutex>
#include <string>
#include <utility>

namespace platform {
namespace {

std::mutex& sinkMutex() {
  static std::mutex m;
  return m;
}

DiagSink& sink() {
  static DiagSink s;
  return s;
}

}  // namespace

void diag(std::string_view line) {
  // One write per line so lines from one run never interleave mid-line.
  std::string out;
  out.reserve(line.size() + 1);
  for (char c : line) out.push_back(c == '\n' ? ' ' : c);
  out.push_back('\n');
  const std::lock_guard<std::mutex> lock(sinkMutex());
  if (sink()) {
    sink()(out);
    return;
  }
  // A failed write to stderr has nowhere left to be reported.
  (void)std::fwrite(out.data(), 1, out.size(), stderr);
}

DiagSink setDiagSink(DiagSink replacement) {
  const std::lock_guard<std::mutex> lock(sinkMutex());
  return std::exchange(sink(), std::move(replacement));
}

}  // namespace platform
