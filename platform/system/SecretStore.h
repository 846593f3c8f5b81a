#pragma once

#include "platform/core/Loop.h"
#include "platform/core/LoopSource.h"
#include "platform/core/Scope.h"

#include <gio/gio.h>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace platform {

// The protected store for a remembered password: the desktop's Secret Service (libsecret), which keeps it
// encrypted. Where no Secret Service runs, nothing is remembered and one diagnostic line says so; the
// secret is never written anywhere else. Every answer comes at a later loop step, and not at all once
// its owner scope is disposed (the request is then cancelled). The answers come through the descriptors of the
// store's own GLib context, which the loop watches in its one wait.
class SecretStore : public LoopSource {
 public:
  // `schemaName` is the product's schema in the user's keyring (e.g. "org.example.RememberedSecret");
  // `application` tells this program's entries apart from the product's other programs.
  SecretStore(Loop& loop, std::string schemaName, std::string application);
  ~SecretStore() override;
  SecretStore(const SecretStore&) = delete;
  SecretStore& operator=(const SecretStore&) = delete;

  void store(std::string_view key, std::string_view secret, Scope& owner, std::function<void(bool stored)> done = {});
  // Nothing when no secret is stored under the key or the store is unavailable.
  void lookup(std::string_view key, Scope& owner, std::function<void(std::optional<std::string>)> done);
  void remove(std::string_view key, Scope& owner, std::function<void(bool removed)> done = {});

  // False once the Secret Service was found missing.
  bool available() const { return available_; }

  void poll() override;
  Millis maxWait() const override;

 private:
  struct Shared;
  struct Request;
  // Builds the answer from a finished call; what it returns is posted to the owner.
  using Finish = std::function<std::function<void()>(GAsyncResult*, GError**)>;
  using Start = std::function<void(GHashTable* attributes, GCancellable*, GAsyncReadyCallback, void* data)>;

  void run(std::string_view key, Scope& owner, const Start& start, Finish finish, std::function<void()> unavailable);
  static void onFinished(GObject* source, GAsyncResult* result, void* data);
  // Watches what the GLib context waits for now; its deadline becomes maxWait().
  void watchContext();

  Loop& loop_;
  std::string application_;
  std::shared_ptr<Shared> shared_;
  bool available_ = true;
  bool woken_ = false;
  std::vector<std::pair<int, WatchId>> watches_;
  std::optional<std::chrono::steady_clock::time_point> contextDue_;
};

}  // namespace platform
