#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <unistd.h>

namespace testsupport {

// An empty folder of the running test's own under the test temporary folder; the process id keeps apart
// the same test run at once from several build trees.
inline std::filesystem::path freshFolder(const std::string& prefix) {
  const std::filesystem::path folder =
      std::filesystem::path(testing::TempDir()) /
      (prefix + "-" + testing::UnitTest::GetInstance()->current_test_info()->name() + "-" + std::to_string(getpid()));
  std::filesystem::remove_all(folder);
  std::filesystem::create_directories(folder);
  return folder;
}

}  // namespace testsupport
