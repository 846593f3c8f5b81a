// Every sound the table plays is in the application folder: the seven effects and, in each of the four
// reached voice folders, the 20 card names and the four calls.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <vector>

#include "tests/support/TestPaths.h"

namespace {

// An MP3 starts with an ID3 tag or an MPEG audio frame sync.
bool looksLikeMp3(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  unsigned char head[3] = {};
  in.read(reinterpret_cast<char*>(head), 3);
  if (in.gcount() != 3) return false;
  bool id3 = head[0] == 'I' && head[1] == 'D' && head[2] == '3';
  bool sync = head[0] == 0xFF && (head[1] & 0xE0) == 0xE0;
  return id3 || sync;
}

TEST(SoundFiles, EveryReachedSoundIsAnMp3InTheApplicationFolder) {
  const std::filesystem::path root = std::filesystem::path(testsupport::distDir()) / "gameResource/kov/sound";
  std::vector<std::string> names = {"Start", "flushCard", "card", "timeOut", "gameEnd", "huanzuan", "bgCard"};
  for (const char* set : {"benTu0", "benTu1"}) {
    for (const char* sex : {"v", "n"}) {
      std::string folder = std::string(set) + "/" + sex + "/";
      for (int i = 1; i <= 20; ++i) names.push_back(folder + "cardType/" + std::to_string(i));
      for (const char* call : {"chi", "wei", "peng", "hu"}) names.push_back(folder + "call/" + call);
    }
  }
  ASSERT_EQ(names.size(), 103u);
  for (const auto& name : names) {
    std::filesystem::path file = root / (name + ".mp3");
    ASSERT_TRUE(std::filesystem::exists(file)) << file;
    EXPECT_GT(std::filesystem::file_size(file), 200u) << file;
    EXPECT_LT(std::filesystem::file_size(file), 64u * 1024) << file;
    EXPECT_TRUE(looksLikeMp3(file)) << file;
  }
}

}  // namespace
