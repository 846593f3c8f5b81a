/*
 * Checks what platform::openInBrowser hands to the system by letting it run a fake xdg-open. SetUp
 * writes that script and puts its folder ahead of the old PATH, a test makes its call, and
 * opened() waits for the log the script leaves; TearDown restores PATH and removes the folder. The
 * log's existence is itself a signal: one test reads it to see the arguments, the other takes its
 * absence as proof that nothing was started.
 */
#include "platform/net/Browser.h"

#include <gtest/gtest.h>

#include "tests/support/Diagnostics.h"

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

namespace fs = std::filesystem;

namespace {

// Puts a stand-in opener first on PATH that writes its argument count and arguments to a file.
class BrowserTest : public testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() / ("vantor-browser-" + std::to_string(::getpid()));
    fs::create_directories(dir_);
    log_ = dir_ / "opened.txt";
    std::ofstream script(dir_ / "xdg-open");
    // The script fills a .tmp file and then renames it, so opened() cannot find the log half
    // written.
    script << "#!/bin/sh\nprintf '%s|' \"$#\" \"$@\" > \"" << log_.string() << ".tmp\"\nmv \"" << log_.string()
           << ".tmp\" \"" << log_.string() << "\"\n";
    script.close();
    fs::permissions(dir_ / "xdg-open", fs::perms::owner_all);
    oldPath_ = std::getenv("PATH") ? std::getenv("PATH") : "";
    setenv("PATH", (dir_.string() + ":" + oldPath_).c_str(), 1);
  }
  void TearDown() override {
    setenv("PATH", oldPath_.c_str(), 1);
    fs::remove_all(dir_);
  }

  // The opener runs in a child process: wait a bounded real time for its file.
  std::string opened() {
    for (int i = 0; i < 30000 && !fs::exists(log_); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    std::ifstream in(log_);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  }

  fs::path dir_;
  fs::path log_;
  std::string oldPath_;
};

TEST_F(BrowserTest, HandsAWebAddressToTheOpenerAsOneArgument) {
  // A shell would split or run the semicolon, $IFS, ampersand and backquotes; a log of "1|", the
  // address and "|" shows one untouched argument.
  const std::string address = "https://web.example/download?a=1;touch$IFS/tmp/x&b=`id`";
  ASSERT_TRUE(platform::openInBrowser(address));
  EXPECT_EQ(opened(), "1|" + address + "|");
}

TEST_F(BrowserTest, RefusesEverythingButHttpAndHttps) {
  testsupport::captureDiagnostics();
  for (const char* bad : {"file:///etc/passwd", "javascript:alert(1)", "--help", "https://web.example/a b", ""}) {
    EXPECT_FALSE(platform::openInBrowser(bad)) << bad;
  }
  std::string lines = testsupport::capturedDiagnostics();
  EXPECT_FALSE(fs::exists(log_)) << "a refusal starts nothing";
  EXPECT_NE(lines.find("browser: refused"), std::string::npos);
}

}  // namespace
