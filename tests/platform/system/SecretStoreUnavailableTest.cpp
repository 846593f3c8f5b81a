/*
 * Runs a SecretStore with no Secret Service to reach and checks that each operation still answers,
 * through the loop, with a failure or an empty result. The answers must release their
 * registrations on the owner, and the captured diagnostics must hold one notice and never the
 * secret.
 */
#include "platform/system/SecretStore.h"

#include "tests/support/PumpUntil.h"
#include "platform/core/ManualClock.h"

#include <gtest/gtest.h>

#include "tests/support/Diagnostics.h"

#include <cstdlib>

namespace {

// No session bus at all, as on a machine without a desktop: nothing is remembered, one line says so.
TEST(SecretStoreUnavailable, NothingIsRememberedAndOneLineSaysSo) {
  // Set before the store exists, so its first connection attempt already meets the dead address.
  setenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent/vantor-test-bus", 1);
  // Without a display, D-Bus cannot fall back to starting a bus through X11.
  unsetenv("DISPLAY");
  platform::ManualClock clock;
  platform::Loop loop(clock);
  platform::SecretStore store(loop, "org.vantor.Test.RememberedSecret", "VantorTest");
  platform::Scope owner;

  testsupport::captureDiagnostics();
  std::optional<bool> stored;
  store.store("userPw", "S3cret-value", owner, [&](bool ok) { stored = ok; });
  ASSERT_TRUE(testsupport::pumpUntil(loop, [&] { return stored.has_value(); }));
  EXPECT_FALSE(*stored);
  EXPECT_FALSE(store.available());

  bool looked = false;
  // Starts with a value, so an empty result can only have come from the callback.
  std::optional<std::string> found = "unset";
  store.lookup("userPw", owner, [&](std::optional<std::string> s) {
    found = std::move(s);
    looked = true;
  });
  EXPECT_FALSE(looked);  // never inside the call
  ASSERT_TRUE(testsupport::pumpUntil(loop, [&] { return looked; }));
  EXPECT_FALSE(found.has_value());

  std::optional<bool> removed;
  store.remove("userPw", owner, [&](bool ok) { removed = ok; });
  ASSERT_TRUE(testsupport::pumpUntil(loop, [&] { return removed.has_value(); }));
  EXPECT_FALSE(*removed);

  const std::string err = testsupport::capturedDiagnostics();
  EXPECT_EQ(err.find("S3cret-value"), std::string::npos);
  std::size_t lines = 0;
  // Counts the notice by searching again one character past each hit. Three operations failed, yet
  // the count must be 1.
  for (std::size_t at = err.find("no Secret Service"); at != std::string::npos;
       at = err.find("no Secret Service", at + 1)) {
    ++lines;
  }
  EXPECT_EQ(lines, 1u) << err;
  EXPECT_EQ(owner.liveCount(), 0u);
}

}  // namespace
