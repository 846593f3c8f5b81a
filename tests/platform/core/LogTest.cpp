#include "platform/core/Log.h"

#include <gtest/gtest.h>

TEST(Diag, FoldsNewlinesIntoOneLine) {
  testing::internal::CaptureStderr();
  platform::diag("two\nlines");
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "two lines\n");
}
