/*
 * Tests how AppFolder finds its folder, how it maps relative addresses into it, and which names
 * count as plain file stems. The folder set by a test is shared static state, so both tests that
 * set it call reset() at the end.
 */
#include "platform/system/AppFolder.h"

#include <gtest/gtest.h>

#include <unistd.h>

namespace {

TEST(AppFolder, IsTheExecutablesFolderUnlessSet) {
  char exe[4096] = {};
  // readlink() adds no terminating null; the zeroed buffer and the one byte held back supply it.
  ASSERT_GT(readlink("/proc/self/exe", exe, sizeof exe - 1), 0);
  EXPECT_EQ(platform::AppFolder::path(), std::filesystem::path(exe).parent_path());
  platform::AppFolder::set("/tmp/app");
  EXPECT_EQ(platform::AppFolder::path(), "/tmp/app");
  platform::AppFolder::reset();
  EXPECT_EQ(platform::AppFolder::path(), std::filesystem::path(exe).parent_path());
}

TEST(AppFolder, ResolvesOnlyAddressesBelowTheFolder) {
  platform::AppFolder::set("/opt/vantor");
  struct Case {
    std::string address;
    std::optional<std::filesystem::path> expected;
  };
  // A ".." segment is refused even where the result would stay inside, as in "sound/../x.mp3",
  // while "..x.mp3" is an ordinary name.
  const std::vector<Case> cases = {
      {"resource/config/serverConfig.xml", "/opt/vantor/resource/config/serverConfig.xml"},
      {"GameKov.lbx", "/opt/vantor/GameKov.lbx"},
      {"./GameKov.lbx", "/opt/vantor/./GameKov.lbx"},
      {"resource/../../etc/passwd", std::nullopt},
      {"..", std::nullopt},
      {"sound/..", std::nullopt},
      {"sound/../x.mp3", std::nullopt},
      {"sound/..x.mp3", "/opt/vantor/sound/..x.mp3"},
      {"/etc/passwd", std::nullopt},
      {"", std::nullopt},
      {std::string("a\0b", 3), std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(platform::AppFolder::resolve(c.address), c.expected) << c.address;
  platform::AppFolder::reset();
}

TEST(PlainFileStem, AcceptsOnlyPlainNames) {
  for (const char* good : {"userAccount", "game_1", "a-b.c", "X"}) EXPECT_TRUE(platform::isPlainFileStem(good)) << good;
  for (const char* bad : {"", ".hidden", "..", "a/b", "../x", "a b", "名字", "a\\b", "a:b"}) {
    EXPECT_FALSE(platform::isPlainFileStem(bad)) << bad;
  }
  // The longest accepted stem has 100 characters.
  EXPECT_TRUE(platform::isPlainFileStem(std::string(100, 'a')));
  EXPECT_FALSE(platform::isPlainFileStem(std::string(101, 'a')));
}

}  // namespace
