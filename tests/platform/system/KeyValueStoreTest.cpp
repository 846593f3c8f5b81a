/*
 * Checks that a KeyValueStore survives reopening, and that a failed or interrupted write never
 * costs the data already on disk. Changes made with set, remove and clear are written by flush,
 * first to a temporary file and then by a rename over the real one. Most tests flush one store and
 * open a second on the same folder, so the values they compare come from the file and not from
 * memory. The write steps can be swapped to make either stage fail.
 */
#include "platform/system/KeyValueStore.h"

#include "tests/platform/system/FreshFolder.h"

#include <gtest/gtest.h>

#include <fstream>

namespace {

using platform::KeyValueStore;

class KeyValueStoreTest : public testing::Test {
 protected:
  void SetUp() override { folder = testsupport::freshFolder("stores"); }
  void TearDown() override { std::filesystem::remove_all(folder); }

  // Returns the raw bytes of the store's JSON file, so a test can compare the disk state without
  // going through the store's own parser. A missing file reads as an empty string.
  std::string fileText(const std::string& name) {
    std::ifstream in(folder / (name + ".json"));
    return std::string(std::istreambuf_iterator<char>(in), {});
  }

  std::filesystem::path folder;
};

TEST_F(KeyValueStoreTest, ReadsBackWhatWasWritten) {
  {
    auto store = KeyValueStore::open("userAccount", folder);
    ASSERT_TRUE(store);
    EXPECT_FALSE(store->contains("userName"));
    store->set("userName", "玩家一号");
    store->set("curGold", 12.5);
    store->set("flag", true);
    ASSERT_TRUE(store->flush());
  }
  // The first store is gone by the end of its block, so these reads depend on the file alone.
  auto again = KeyValueStore::open("userAccount", folder);
  ASSERT_TRUE(again);
  EXPECT_EQ(again->getString("userName"), "玩家一号");
  EXPECT_DOUBLE_EQ(*again->get("curGold").asNumber(), 12.5);
  EXPECT_TRUE(again->get("flag").asBool());
  EXPECT_EQ(again->file(), folder / "userAccount.json");
}

TEST_F(KeyValueStoreTest, RemoveAndClearAreWrittenToo) {
  auto store = KeyValueStore::open("userAccount", folder);
  store->set("userName", "a");
  store->set("userPw", "legacy");
  store->remove("userPw");
  // Removing a key that was never set must be harmless and must not disturb the flush that
  // follows.
  store->remove("neverThere");
  ASSERT_TRUE(store->flush());
  auto again = KeyValueStore::open("userAccount", folder);
  EXPECT_FALSE(again->contains("userPw"));
  EXPECT_EQ(again->getString("userName"), "a");
  again->clear();
  ASSERT_TRUE(again->flush());
  // Clearing has to reach the disk as well: a third store opened on the same file no longer finds
  // the name.
  EXPECT_FALSE(KeyValueStore::open("userAccount", folder)->contains("userName"));
}

TEST_F(KeyValueStoreTest, AWriteStoppedBeforeTheRenameLeavesTheOldStore) {
  auto store = KeyValueStore::open("userAccount", folder);
  store->set("userName", "old");
  ASSERT_TRUE(store->flush());
  // The bytes are kept before the failing flush, so the later comparison shows the file untouched
  // and not merely still parseable.
  const std::string before = fileText("userAccount");

  store->set("userName", "new");
  // The process "dies" after the temporary file is complete and flushed, before the rename.
  platform::AtomicWriteSteps crashing = platform::AtomicWriteSteps::standard();
  bool tempWritten = false;
  // The standard step is copied out before the member is overwritten. Calling crashing.writeTemp
  // from inside its own replacement would recurse without end.
  const auto write = crashing.writeTemp;
  crashing.writeTemp = [&](const std::filesystem::path& temp, std::string_view content) {
    return tempWritten = write(temp, content);
  };
  // Returning false without renaming leaves the finished temporary file beside the old store, the
  // state a crash at this point would leave.
  crashing.replace = [](const std::filesystem::path&, const std::filesystem::path&) { return false; };
  store->setWriteSteps(crashing);
  EXPECT_FALSE(store->flush());
  EXPECT_TRUE(tempWritten);

  EXPECT_EQ(fileText("userAccount"), before);
  EXPECT_EQ(KeyValueStore::open("userAccount", folder)->getString("userName"), "old");
}

TEST_F(KeyValueStoreTest, AHalfWrittenTemporaryFileLeavesTheOldStore) {
  auto store = KeyValueStore::open("userAccount", folder);
  store->set("userName", "old");
  ASSERT_TRUE(store->flush());
  // The long value makes the cut fall inside the string: half of roughly 10000 bytes is an
  // unterminated JSON text. Had it replaced the real file, reopening could not give back "old".
  store->set("userName", std::string(10000, 'n'));
  platform::AtomicWriteSteps failing = platform::AtomicWriteSteps::standard();
  failing.writeTemp = [](const std::filesystem::path& temp, std::string_view content) {
    std::ofstream(temp) << content.substr(0, content.size() / 2);
    return false;  // the disk filled up
  };
  store->setWriteSteps(failing);
  EXPECT_FALSE(store->flush());
  EXPECT_EQ(KeyValueStore::open("userAccount", folder)->getString("userName"), "old");
}

TEST_F(KeyValueStoreTest, ALeftoverTemporaryFileFromACrashIsIgnoredAndReplaced) {
  std::filesystem::create_directories(folder);
  // The leftover is cut off in the middle of a value. Opening must not read it, and the next flush
  // must write over it and rename it away, which is why no .tmp file remains at the end.
  std::ofstream(folder / "userAccount.json.tmp") << "{\"userName\": \"ha";
  auto store = KeyValueStore::open("userAccount", folder);
  EXPECT_FALSE(store->contains("userName"));
  store->set("userName", "b");
  ASSERT_TRUE(store->flush());
  EXPECT_EQ(KeyValueStore::open("userAccount", folder)->getString("userName"), "b");
  EXPECT_FALSE(std::filesystem::exists(folder / "userAccount.json.tmp"));
}

TEST_F(KeyValueStoreTest, AnUnreadableFileGivesAnEmptyStore) {
  std::filesystem::create_directories(folder);
  // In order: JSON that breaks off, a valid array, a valid bare string and an empty file. Valid
  // JSON is not enough, because a store needs an object at the top level.
  for (const char* content : {"{\"userName\": ", "[1,2]", "\"text\"", ""}) {
    std::ofstream(folder / "broken.json") << content;
    auto store = KeyValueStore::open("broken", folder);
    // Opening still succeeds on such content. A null store is the answer to a refused name, not to
    // a damaged file.
    ASSERT_TRUE(store) << content;
    EXPECT_FALSE(store->contains("userName")) << content;
  }
}

TEST_F(KeyValueStoreTest, NamesThatAreNotPlainAreRefused) {
  // The name becomes part of a file path, so separators, a leading dot, the empty name and
  // non-ASCII letters are all turned down before a file is touched.
  for (const char* bad : {"../escape", "a/b", "", ".hidden", "名字"}) {
    EXPECT_FALSE(KeyValueStore::open(bad, folder)) << bad;
  }
  EXPECT_FALSE(std::filesystem::exists(folder.parent_path() / "escape.json"));
}

TEST_F(KeyValueStoreTest, InvalidUtf8InAValueDoesNotLoseTheStore) {
  auto store = KeyValueStore::open("userAccount", folder);
  store->set("userName", "ok");
  store->set("odd", "\xFF\xFE");
  ASSERT_TRUE(store->flush());
  auto again = KeyValueStore::open("userAccount", folder);
  EXPECT_EQ(again->getString("userName"), "ok");
  // Neither 0xFF nor 0xFE can occur in UTF-8, so each byte becomes one U+FFFD: two bytes in, two
  // replacement characters out. The other key comes through unchanged.
  EXPECT_EQ(again->getString("odd"), "\uFFFD\uFFFD");
}

TEST(KeyValueStoreFolder, FollowsXdgDataHome) {
  const char* saved = std::getenv("XDG_DATA_HOME");
  // The value is copied because the pointer from getenv may no longer be valid after setenv
  // changes the same variable.
  const std::string keep = saved ? saved : "";
  setenv("XDG_DATA_HOME", "/tmp/xdg-test", 1);
  EXPECT_EQ(KeyValueStore::dataFolder("vantor"), "/tmp/xdg-test/vantor");
  setenv("XDG_DATA_HOME", "relative/not/allowed", 1);
  // The XDG rules accept absolute paths only, so a relative value must not be used as the base
  // folder.
  EXPECT_NE(KeyValueStore::dataFolder("vantor"), "relative/not/allowed/vantor");
  // The environment belongs to the whole process, so it is put back for later tests. A variable
  // that was unset is removed again, not left as an empty string.
  if (saved) {
    setenv("XDG_DATA_HOME", keep.c_str(), 1);
  } else {
    unsetenv("XDG_DATA_HOME");
  }
}

}  // namespace
