/*
 * Checks how diagnostics are written: newlines are folded, lines go to a sink or to standard
 * error, each calling place has a limit per second, and long lines are cut. Output is read back
 * through the capture helpers, a sink or a redirected descriptor. Sink and clock are process-wide
 * settings, so a test that installs its own local one takes it out again before it ends.
 */
#include "platform/core/Log.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <string>

#include "platform/core/ManualClock.h"
#include "tests/support/Diagnostics.h"

TEST(Diag, FoldsNewlinesIntoOneLine) {
  testsupport::captureDiagnostics();
  platform::diag("two\nlines");
  EXPECT_EQ(testsupport::capturedDiagnostics(), "two lines\n");
}

TEST(Diag, WithoutASinkTheLineGoesToStandardError) {
  std::FILE* file = std::tmpfile();
  ASSERT_NE(file, nullptr);
  // Sends text buffered earlier to the old target, so that it does not land in the temporary file.
  std::fflush(stderr);
  const int saved = dup(STDERR_FILENO);
  dup2(fileno(file), STDERR_FILENO);
  platform::diag("to\nstderr");
  // Has to come before the descriptor is put back, or buffered text could go to the real standard
  // error and not to the file.
  std::fflush(stderr);
  dup2(saved, STDERR_FILENO);
  close(saved);
  std::rewind(file);
  char text[64] = {};
  const std::size_t read = std::fread(text, 1, sizeof text - 1, file);
  std::fclose(file);
  EXPECT_EQ(std::string(text, read), "to stderr\n");
}

TEST(Diag, ASinkGetsEachLineAndGivesTheOneItReplaces) {
  std::string seen;
  // The sink refers to the local string, so it must be replaced before seen goes out of scope.
  platform::setDiagSink([&seen](std::string_view line) { seen.append(line); });
  platform::diag("one");
  platform::diag("two");
  const platform::DiagSink previous = platform::setDiagSink({});
  EXPECT_EQ(seen, "one\ntwo\n");
  EXPECT_TRUE(previous);
}

namespace {

// Lines from one place (this function's one call).
void fromOnePlace(int n) {
  for (int i = 0; i < n; ++i) {
    platform::diag("broken " + std::to_string(i));
  }
}

int lines(const std::string& text) { return static_cast<int>(std::count(text.begin(), text.end(), '\n')); }

}  // namespace

TEST(Diag, OnePlaceWritesAtMostTenLinesASecondAndThenSaysHowManyItLeftOut) {
  platform::ManualClock clock;
  platform::setDiagClock(&clock);
  struct Step {
    platform::Millis advance;
    int sent;
    int written;   // lines of the place, the summary not counted
    bool summary;  // one line tells how many were left out before
  };
  // Trace: at 0 ms, 25 are sent, 10 written and 15 left out. At 500 ms, 5 more are left out, which
  // makes 20. At 1000 ms a new second begins, so the summary and 3 lines appear. At 2000 ms
  // nothing is sent, and at 3000 ms all 10 fit with no summary.
  const Step steps[] = {
      {0, 25, platform::kDiagLinesPerSecond, false},
      {500, 5, 0, false},  // the same second
      {500, 3, 3, true},   // the next: 20 left out, said before its first line
      {1000, 0, 0, false},
      {1000, 10, 10, false},
  };
  for (const Step& step : steps) {
    clock.set(clock.now() + step.advance);
    testsupport::captureDiagnostics();
    fromOnePlace(step.sent);
    const std::string out = testsupport::capturedDiagnostics();
    // The number is part of the searched text, so a summary with a wrong count fails too.
    const bool summary = out.find("20 more lines from LogTest.cpp:") != std::string::npos;
    EXPECT_EQ(summary, step.summary) << out;
    EXPECT_EQ(lines(out), step.written + (summary ? 1 : 0)) << out;
  }
  // The clock is a local object, so it has to be unset before the test returns.
  platform::setDiagClock(nullptr);
}

TEST(Diag, PlacesAreLimitedApartAndALeftOutCountIsSaidAtAnyLaterLine) {
  platform::ManualClock clock;
  platform::setDiagClock(&clock);
  testsupport::captureDiagnostics();
  fromOnePlace(12);
  platform::diag("another place");
  std::string out = testsupport::capturedDiagnostics();
  // Ten of the twelve lines from the first place, plus one from a place with an allowance of its
  // own.
  EXPECT_EQ(lines(out), 11);
  EXPECT_NE(out.find("another place"), std::string::npos);
  clock.set(clock.now() + 1000);
  testsupport::captureDiagnostics();
  platform::diag("later, elsewhere");
  out = testsupport::capturedDiagnostics();
  // rfind from position 0 tests for a prefix. The two lines over the limit are reported ahead of a
  // line from a different place, so the first place need not write again.
  EXPECT_EQ(out.rfind("diagnostics: 2 more lines from LogTest.cpp:", 0), 0u) << out;
  EXPECT_NE(out.find(" left out\nlater, elsewhere\n"), std::string::npos) << out;
  EXPECT_EQ(lines(out), 2);
  platform::setDiagClock(nullptr);
}

TEST(Diag, AHugeLineIsCut) {
  testsupport::captureDiagnostics();
  platform::diag(std::string(100000, 'x'));
  // 4096 characters are kept, and the newline makes 4097.
  EXPECT_EQ(testsupport::capturedDiagnostics().size(), 4097u);
}
