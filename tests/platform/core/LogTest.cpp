#include "platform/core/Log.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <string>

#include "tests/support/Diagnostics.h"

TEST(Diag, FoldsNewlinesIntoOneLine) {
  testsupport::captureDiagnostics();
  platform::diag("two\nlines");
  EXPECT_EQ(testsupport::capturedDiagnostics(), "two lines\n");
}

TEST(Diag, WithoutASinkTheLineGoesToStandardError) {
  std::FILE* file = std::tmpfile();
  ASSERT_NE(file, nullptr);
  std::fflush(stderr);
  const int saved = dup(STDERR_FILENO);
  dup2(fileno(file), STDERR_FILENO);
  platform::diag("to\nstderr");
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
  platform::setDiagSink([&seen](std::string_view line) { seen.append(line); });
  platform::diag("one");
  platform::diag("two");
  const platform::DiagSink previous = platform::setDiagSink({});
  EXPECT_EQ(seen, "one\ntwo\n");
  EXPECT_TRUE(previous);
}
