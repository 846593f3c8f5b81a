#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace testsupport {

// An empty folder of the running test's own, under the test temporary folder.
inline std::filesystem::path freshFolder(const std::string& prefix) {
  const std::filesystem::path folder =
      std::filesystem::path(testing::TempDir()) /
      (prefix + "-" + testing::UnitTest::GetInstance()->current_test_info()->name());
  std::filesystem::remove_all(folder);
  std::filesystem::create_directories(folder);
  return folder;
}

}  // namespace testsupport
