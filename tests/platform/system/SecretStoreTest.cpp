// Runs against a real Secret Service: scripts start it in a private D-Bus session with a fresh keyring
// (run-with-keyring.sh).
#include "platform/system/SecretStore.h"

#include "tests/support/PumpUntil.h"
#include "platform/core/ManualClock.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace {

constexpr const char* kSchema = "org.vantor.Test.RememberedSecret";

class SecretStoreTest : public testing::Test {
 protected:
  // Turns the asynchronous store into a plain result. The optional tells "no answer yet" from
  // "answered false", and a timeout counts as false after the failed expectation.
  bool put(platform::SecretStore& s, const std::string& key, const std::string& secret) {
    std::optional<bool> ok;
    s.store(key, secret, owner, [&](bool r) { ok = r; });
    EXPECT_FALSE(ok.has_value());  // never inside the call
    EXPECT_TRUE(testsupport::pumpUntil(loop, [&] { return ok.has_value(); }));
    return ok.value_or(false);
  }
  // A separate flag marks the answer, because an empty optional is itself a valid result: the key
  // is not known.
  std::optional<std::string> get(platform::SecretStore& s, const std::string& key) {
    bool done = false;
    std::optional<std::string> found;
    s.lookup(key, owner, [&](std::optional<std::string> r) {
      found = std::move(r);
      done = true;
    });
    EXPECT_FALSE(done);
    EXPECT_TRUE(testsupport::pumpUntil(loop, [&] { return done; }));
    return found;
  }
  // The result is true only when something was removed, so dropping the same key twice gives true
  // and then false.
  bool drop(platform::SecretStore& s, const std::string& key) {
    std::optional<bool> ok;
    s.remove(key, owner, [&](bool r) { ok = r; });
    EXPECT_TRUE(testsupport::pumpUntil(loop, [&] { return ok.has_value(); }));
    return ok.value_or(false);
  }

  platform::ManualClock clock;
  platform::Loop loop{clock};
  platform::Scope owner;
  platform::SecretStore store{loop, kSchema, "VantorTest"};
};

TEST_F(SecretStoreTest, RemembersReplacesAndForgets) {
  EXPECT_FALSE(get(store, "password").has_value());
  ASSERT_TRUE(put(store, "password", "密码-Pw1!"));
  // The non-ASCII secret must come back byte for byte, so the comparison covers the encoding on
  // the way to the service and back.
  EXPECT_EQ(get(store, "password"), "密码-Pw1!");
  ASSERT_TRUE(put(store, "password", "second"));
  // Storing under an existing key replaces the secret; the lookup must not find the older one.
  EXPECT_EQ(get(store, "password"), "second");
  EXPECT_TRUE(drop(store, "password"));
  EXPECT_FALSE(get(store, "password").has_value());
  EXPECT_FALSE(drop(store, "password"));
  EXPECT_TRUE(store.available());
  EXPECT_EQ(owner.liveCount(), 0u);
}

TEST_F(SecretStoreTest, KeysAndApplicationsAreSeparate) {
  // Same schema, different application name: that name alone has to keep the two programs' secrets
  // apart.
  platform::SecretStore other(loop, kSchema, "OtherProgram");
  ASSERT_TRUE(put(store, "a", "1"));
  ASSERT_TRUE(put(store, "b", "2"));
  EXPECT_FALSE(get(other, "a").has_value());
  EXPECT_EQ(get(store, "a"), "1");
  EXPECT_EQ(get(store, "b"), "2");
}

TEST_F(SecretStoreTest, ADisposedOwnerGetsNoAnswer) {
  // The key exists, so a lookup that was not cancelled would have an answer to deliver.
  ASSERT_TRUE(put(store, "k", "v"));
  platform::Scope window;
  bool answered = false;
  store.lookup("k", window, [&](std::optional<std::string>) { answered = true; });
  EXPECT_EQ(window.liveCount(), 1u);
  window.dispose();
  // Whatever comes back from the service now finds nobody.
  get(store, "k");
  // The lookup above made a full round trip to the same service after the cancelled one, and these
  // extra steps let a late answer surface.
  for (int i = 0; i < 50; ++i) loop.settle();
  EXPECT_FALSE(answered);
}

TEST_F(SecretStoreTest, TheSecretIsNeverWrittenInTheClear) {
  // A distinctive text keeps the search from matching unrelated files by chance.
  const std::string secret = "Unique-Secret-8f3a-玩家";
  ASSERT_TRUE(put(store, "password", secret));
  std::size_t filesRead = 0;
  // Both folders are searched because the keyring may lie under either. A missing variable fails
  // the test, since skipping it would make the search prove nothing.
  for (const char* variable : {"HOME", "XDG_DATA_HOME"}) {
    const char* root = std::getenv(variable);
    ASSERT_NE(root, nullptr);
    for (const auto& entry : std::filesystem::recursive_directory_iterator(
             root, std::filesystem::directory_options::skip_permission_denied)) {
      // Folders, sockets and other special files are passed over, as only regular files have
      // content worth reading.
      if (!entry.is_regular_file()) continue;
      std::ifstream in(entry.path(), std::ios::binary);
      const std::string content((std::istreambuf_iterator<char>(in)), {});
      ++filesRead;
      EXPECT_EQ(content.find(secret), std::string::npos) << entry.path();
    }
  }
  EXPECT_GT(filesRead, 0u);  // the keyring file exists, encrypted
}

}  // namespace
