// The remembered account against a real Secret Service (run-with-keyring.sh: a private D-Bus session with a
// fresh gnome-keyring), and without one.
#include "application/control/account/RememberedAccount.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>

#include "platform/core/Loop.h"
#include "platform/core/ManualClock.h"
#include "platform/core/Scope.h"
#include "platform/system/KeyValueStore.h"
#include "platform/system/SecretStore.h"
#include "tests/support/Diagnostics.h"
#include "tests/support/PumpUntil.h"

namespace application {
namespace {

constexpr const char* kSchema = "org.vantor.Test.RememberedAccount";

// Gives each test a fresh folder and store objects. Members are destroyed in reverse order, so
// account goes before the secrets it refers to, and the loop before its clock. Keep that order
// when adding members.
class RememberedAccountTest : public ::testing::Test {
 protected:
  platform::ManualClock clock;
  platform::Loop loop{clock};
  platform::Scope owner;
  // The process id keeps test processes that run at the same time out of each other's files.
  std::filesystem::path folder =
      std::filesystem::temp_directory_path() / ("vantor-account-" + std::to_string(::getpid()));
  std::unique_ptr<platform::SecretStore> secrets;
  std::unique_ptr<RememberedAccount> account;

  void SetUp() override {
    // Clears what an earlier process with the same id may have left behind.
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    secrets = std::make_unique<platform::SecretStore>(loop, kSchema, "VantorGameTest");
    account = std::make_unique<RememberedAccount>(*secrets, folder);
  }
  // The keyring outlives the test, so the secret must be removed or it would fill the password in
  // the next one. The loop is pumped until the answer comes, because the callback writes to a
  // local variable.
  void TearDown() override {
    std::optional<bool> removed;
    secrets->remove(RememberedAccount::SECRET_KEY, owner, [&](bool r) { removed = r; });
    testsupport::pumpUntil(loop, [&] { return removed.has_value(); });
    std::filesystem::remove_all(folder);
  }

  // Turns the asynchronous load into a plain call by pumping the loop until the callback has run.
  // If no answer comes, the check fails and an empty Filled is returned, so the test can go on.
  RememberedAccount::Filled load() {
    std::optional<RememberedAccount::Filled> filled;
    account->load(owner, [&](RememberedAccount::Filled f) { filled = std::move(f); });
    EXPECT_FALSE(filled.has_value()) << "never inside the call";
    EXPECT_TRUE(testsupport::pumpUntil(loop, [&] { return filled.has_value(); }));
    return filled.value_or(RememberedAccount::Filled{});
  }
  void save(const std::string& name, const std::string& password, bool remember) {
    account->save(name, password, remember, owner);
    // The protected store's answer has come once a lookup queued after it answers.
    std::optional<std::optional<std::string>> after;
    // The outer optional says that an answer came, the inner one whether a secret was found. A
    // lookup that finds nothing therefore still ends the wait.
    secrets->lookup(RememberedAccount::SECRET_KEY, owner, [&](std::optional<std::string> s) { after = std::move(s); });
    ASSERT_TRUE(testsupport::pumpUntil(loop, [&] { return after.has_value(); }));
  }
  // Reads the raw text rather than the parsed JSON, so a password is found under whatever key it
  // might be stored. A file that cannot be opened gives an empty string.
  std::string plainFile() const {
    std::ifstream in(folder / (std::string(RememberedAccount::STORE) + ".json"), std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  }
};

TEST_F(RememberedAccountTest, ATickedBoxRemembersThePasswordOnlyInTheProtectedStore) {
  save("tester", "tester1_Pw", true);
  // Also shows that the file was really read. Without it, the next check would pass on an empty
  // string.
  EXPECT_NE(plainFile().find("tester"), std::string::npos);
  EXPECT_EQ(plainFile().find("tester1_Pw"), std::string::npos) << plainFile();
  const auto filled = load();
  EXPECT_EQ(filled.name, "tester");
  EXPECT_EQ(filled.password, "tester1_Pw");
}

// Each half first saves a real password, so that the following save has something to erase. The
// second half keeps the box ticked and leaves the fields empty.
TEST_F(RememberedAccountTest, AnUntickedBoxOrAnEmptyFieldForgetsThePassword) {
  save("tester", "tester1_Pw", true);
  save("tester", "tester1_Pw", false);
  auto filled = load();
  EXPECT_EQ(filled.name, "tester");
  EXPECT_FALSE(filled.password.has_value());

  save("tester", "tester1_Pw", true);
  save("", "", true);
  filled = load();
  EXPECT_EQ(filled.name, "") << "the empty name is stored too";
  EXPECT_FALSE(filled.password.has_value());
}

TEST_F(RememberedAccountTest, ALegacyPlainPasswordMovesIntoTheProtectedStoreAsItIsRead) {
  {
    // The store lives in its own block, so it is closed before load works on the same file. The
    // flush puts the old entries on disk.
    auto store = platform::KeyValueStore::open(RememberedAccount::STORE, folder);
    ASSERT_TRUE(store);
    store->set(RememberedAccount::USER_NAME, "old_user");
    store->set(RememberedAccount::LEGACY_PASSWORD, "plain_Old1");
    ASSERT_TRUE(store->flush());
  }
  testsupport::captureDiagnostics();
  const auto filled = load();
  const std::string log = testsupport::capturedDiagnostics();
  EXPECT_EQ(filled.name, "old_user");
  EXPECT_EQ(filled.password, "plain_Old1") << "it still fills the field";
  // The file is read as soon as load has answered, so the password must have left it by then. The
  // next check covers its key as well.
  EXPECT_EQ(plainFile().find("plain_Old1"), std::string::npos) << plainFile();
  EXPECT_EQ(plainFile().find(RememberedAccount::LEGACY_PASSWORD), std::string::npos);
  EXPECT_EQ(log.find("plain_Old1"), std::string::npos) << log;
  // The plain file no longer has the password, so this second load can get it only from the
  // protected store.
  const auto again = load();
  EXPECT_EQ(again.password, "plain_Old1") << "now from the protected store";
}

// No session bus at all: only the name is remembered, one line says so, and a legacy password still leaves
// the plain file.
TEST(RememberedAccountUnavailable, OnlyTheNameIsRemembered) {
  // Set before the SecretStore is created, so that it finds this dead address. The setting stays
  // for the rest of the process, so tests that need the real keyring have to run earlier or in
  // another process.
  setenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent/vantor-test-bus", 1);
  unsetenv("DISPLAY");
  platform::ManualClock clock;
  platform::Loop loop(clock);
  platform::Scope owner;
  const auto folder = std::filesystem::temp_directory_path() / ("vantor-account-none-" + std::to_string(::getpid()));
  std::filesystem::create_directories(folder);
  {
    auto store = platform::KeyValueStore::open(RememberedAccount::STORE, folder);
    store->set(RememberedAccount::LEGACY_PASSWORD, "plain_Old1");
    store->flush();
  }
  platform::SecretStore secrets(loop, kSchema, "VantorGameTest");
  RememberedAccount account(secrets, folder);
  testsupport::captureDiagnostics();
  std::optional<RememberedAccount::Filled> filled;
  account.load(owner, [&](RememberedAccount::Filled f) { filled = std::move(f); });
  ASSERT_TRUE(testsupport::pumpUntil(loop, [&] { return filled.has_value(); }));
  // The old password still fills the field this once, though there is no protected store to move
  // it to.
  EXPECT_EQ(filled->password, "plain_Old1");
  account.save("tester", "tester1_Pw", true, owner);
  // Emptied so that the pump waits for the second answer. The first one would end the wait at
  // once.
  filled.reset();
  account.load(owner, [&](RememberedAccount::Filled f) { filled = std::move(f); });
  ASSERT_TRUE(testsupport::pumpUntil(loop, [&] { return filled.has_value(); }));
  const std::string log = testsupport::capturedDiagnostics();
  EXPECT_EQ(filled->name, "tester");
  // Shows both results: the new password was stored nowhere, and the old one was not kept for a
  // second load.
  EXPECT_FALSE(filled->password.has_value());
  // This name has to equal STORE plus ".json", since a file that does not open would read as empty
  // text.
  std::ifstream in(folder / "userAccount.json");
  const std::string plain((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_EQ(plain.find("Pw"), std::string::npos) << plain;
  EXPECT_EQ(plain.find("plain_Old1"), std::string::npos) << plain;
  EXPECT_EQ(log.find("tester1_Pw"), std::string::npos) << log;
  // The log was captured across both loads and the save, and must name the service that could not
  // be used.
  EXPECT_NE(log.find("Secret Service"), std::string::npos) << log;
  std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace application
