#pragma once

#include <gtest/gtest.h>

#include <mutex>
#include <string>
#include <string_view>

#include "platform/core/Log.h"

namespace testsupport {

// The diagnostic lines (platform::diag) that a test reads: from captureDiagnostics() on they go to a buffer
// instead of standard error, until capturedDiagnostics() returns them and ends the capture. A capture that a
// failed test left open ends with that test.
class DiagnosticsCapture {
 public:
  // The buffer's lock is never held while the sink is swapped: diag() holds the sink's lock, then the buffer's.
  static void start() {
    static const bool listening = [] {
      testing::UnitTest::GetInstance()->listeners().Append(new EndAtTestEnd);
      return true;
    }();
    (void)listening;
    {
      const std::lock_guard<std::mutex> lock(state().mutex);
      state().text.clear();
      state().capturing = true;
    }
    platform::setDiagSink([](std::string_view line) {
      const std::lock_guard<std::mutex> guard(state().mutex);
      state().text.append(line);
    });
  }
  static std::string stop() {
    platform::setDiagSink({});
    const std::lock_guard<std::mutex> lock(state().mutex);
    state().capturing = false;
    return std::move(state().text);
  }
  static bool capturing() {
    const std::lock_guard<std::mutex> lock(state().mutex);
    return state().capturing;
  }

 private:
  class EndAtTestEnd : public testing::EmptyTestEventListener {
    void OnTestEnd(const testing::TestInfo&) override {
      if (capturing()) stop();
    }
  };
  struct State {
    std::mutex mutex;
    std::string text;
    bool capturing = false;
  };
  static State& state() {
    static State s;
    return s;
  }
};

inline void captureDiagnostics() { DiagnosticsCapture::start(); }
inline std::string capturedDiagnostics() { return DiagnosticsCapture::stop(); }

}  // namespace testsupport
