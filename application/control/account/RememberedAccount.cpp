/*
 * Fills the login window from two stores and writes a login press back to them: the name goes
 * through the key-value store, the password through the protected one. load() first looks for a
 * legacy password and only without one asks the protected store; both ways end in done.
 */
#include "application/control/account/RememberedAccount.h"

#include <utility>

#include "platform/system/KeyValueStore.h"
#include "platform/system/SecretStore.h"

namespace application {

RememberedAccount::RememberedAccount(platform::SecretStore& secrets, std::filesystem::path folder)
    : secrets_(secrets), folder_(std::move(folder)) {}

void RememberedAccount::load(platform::Scope& owner, std::function<void(Filled)> done) {
  Filled filled;
  std::optional<std::string> legacy;
  if (auto store = platform::KeyValueStore::open(STORE, folder_)) {
    filled.name = store->getString(USER_NAME);
    if (store->contains(LEGACY_PASSWORD)) {
      legacy = store->getString(LEGACY_PASSWORD);
      // Out of the plain file at once, whatever becomes of it in the protected store.
      store->remove(LEGACY_PASSWORD);
      store->flush();
    }
  }
  // An empty legacy entry has been removed above but counts as none, so the protected store is
  // asked.
  if (legacy && !legacy->empty()) {
    // A copy for the store call, since the original moves into filled and filled into the
    // callback.
    const std::string moved = *legacy;
    filled.password = std::move(legacy);
    // The callback ignores the result: the window gets the password even when storing it failed.
    secrets_.store(SECRET_KEY, moved, owner,
                   [filled = std::move(filled), done = std::move(done)](bool) mutable { done(std::move(filled)); });
    return;
  }
  secrets_.lookup(SECRET_KEY, owner,
                  [filled = std::move(filled), done = std::move(done)](std::optional<std::string> secret) mutable {
                    if (secret && !secret->empty()) {
                      filled.password = std::move(secret);
                    }
                    done(std::move(filled));
                  });
}

void RememberedAccount::save(const std::string& name, const std::string& password, bool remember,
                             platform::Scope& owner) {
  if (auto store = platform::KeyValueStore::open(STORE, folder_)) {
    store->set(USER_NAME, name);
    // Also removed here, so that a save without an earlier load leaves no plain password behind.
    store->remove(LEGACY_PASSWORD);
    store->flush();
  }
  // A box ticked over an empty field also removes the entry, so an older password does not come
  // back.
  if (remember && !password.empty()) {
    secrets_.store(SECRET_KEY, password, owner);
  } else {
    secrets_.remove(SECRET_KEY, owner);
  }
}

}  // namespace application
