/*
 * Sets a report key, logs through DebugLog and checks the captured text: a line break inside a
 * message becomes a space, and the key turns into (secret) at each occurrence, even two in a row.
 */
#include "app/control/DebugLog.h"

#include <gtest/gtest.h>

#include "tests/support/Diagnostics.h"

#include <string>

#include "app/GameKovSettings.h"

namespace app {
namespace {

TEST(DebugLog, WritesOneLineAndNeverTheReportKey) {
  GameKovSettings::current().feedbackKey = "k3y-s3cret";
  testsupport::captureDiagnostics();
  DebugLog::debug("sign=k3y-s3cret&x=1\nnext k3y-s3cretk3y-s3cret");
  DebugLog::debug("plain");
  const std::string log = testsupport::capturedDiagnostics();
  GameKovSettings::current().feedbackKey.clear();
  EXPECT_EQ(log, "sign=(secret)&x=1 next (secret)(secret)\nplain\n");
}

}  // namespace
}  // namespace app
