#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>

namespace platform {
class Scope;
class SecretStore;
}  // namespace platform

namespace application {

// The login window's remembered account: the name in the local store "userAccount" (key userName), the
// password only in the protected store, never in clear on disk. A password that an older client left under
// userPw is moved into the protected store and deleted from the plain store as soon as it is read; it still
// fills the password field. Nothing here writes a password to a diagnostic line.
class RememberedAccount {
 public:
  static constexpr const char* STORE = "userAccount";
  static constexpr const char* USER_NAME = "userName";
  static constexpr const char* LEGACY_PASSWORD = "userPw";
  // The protected store's one entry for the lobby's remembered account.
  static constexpr const char* SECRET_KEY = "userAccount";

  struct Filled {
    std::string name;
    // A non-empty remembered password (the box then shows ticked).
    std::optional<std::string> password;
  };

  // `folder`: where the local stores live.
  RememberedAccount(platform::SecretStore& secrets, std::filesystem::path folder);

  // What the window fills in; `done` comes later (the protected store answers on the loop), never once
  // `owner` is disposed.
  void load(platform::Scope& owner, std::function<void(Filled)> done);
  // A login press: the name always; the password into the protected store when the box is ticked and the
  // field is not empty, else the protected entry is removed.
  void save(const std::string& name, const std::string& password, bool remember, platform::Scope& owner);

 private:
  platform::SecretStore& secrets_;
  std::filesystem::path folder_;
};

}  // namespace application
