#include "platform/system/SecretStore.h"

#include "platform/core/Log.h"

#include <libsecret/secret.h>

#include <chrono>
#include <thread>
#include <unordered_set>

namespace platform {
namespace {

const SecretSchema* schema() {
  static const SecretSchema s = {
      "org.vantor.RememberedSecret",
      SECRET_SCHEMA_NONE,
      {{"application", SECRET_SCHEMA_ATTRIBUTE_STRING}, {"key", SECRET_SCHEMA_ATTRIBUTE_STRING}, {nullptr, {}}},
      0,
      nullptr,
      nullptr,
      nullptr,
      nullptr,
      nullptr,
      nullptr,
      nullptr};
  return &s;
}

// A request waits this long for the Secret Service before it is given up.
constexpr Millis kTimeoutMs = 10'000;

GHashTable* attributes(const std::string& application, std::string_view key) {
  GHashTable* table = g_hash_table_new_full(g_str_hash, g_str_equal, g_free, g_free);
  g_hash_table_insert(table, g_strdup("application"), g_strdup(application.c_str()));
  g_hash_table_insert(table, g_strdup("key"), g_strndup(key.data(), key.size()));
  return table;
}

}  // namespace

// What GLib's callbacks reach: it outlives the store while requests are still in flight.
struct SecretStore::Shared {
  SecretStore* store = nullptr;
  GMainContext* context = nullptr;
  std::unordered_set<Request*> pending;
};

struct SecretStore::Request {
  std::shared_ptr<Shared> shared;
  std::shared_ptr<ScopeState> owner;
  RegistrationId registration = 0;
  // Shared with the owner's registration and the time-out, which may cancel after the request ended.
  std::shared_ptr<GCancellable> cancellable{g_cancellable_new(), g_object_unref};
  TimerId timeout = 0;
  Finish finish;
};

SecretStore::SecretStore(Loop& loop, std::string application)
    : loop_(loop), application_(std::move(application)), shared_(std::make_shared<Shared>()) {
  shared_->store = this;
  shared_->context = g_main_context_new();
  loop_.addSource(*this);
}

SecretStore::~SecretStore() {
  loop_.removeSource(*this);
  shared_->store = nullptr;
  for (Request* request : shared_->pending) {
    loop_.cancel(request->timeout);
    g_cancellable_cancel(request->cancellable.get());
  }
  // Cancelled calls finish promptly; give them a moment so that no request is left unfinished.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(1);
  while (!shared_->pending.empty() && std::chrono::steady_clock::now() < deadline) {
    if (!g_main_context_iteration(shared_->context, FALSE)) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  g_main_context_unref(shared_->context);
}

void SecretStore::poll() {
  while (g_main_context_iteration(shared_->context, FALSE)) {
  }
}

Millis SecretStore::maxWait() const { return shared_->pending.empty() ? -1 : 5; }

void SecretStore::run(std::string_view key, Scope& owner, const Start& start, Finish finish,
                      std::function<void()> unavailable) {
  if (owner.isDisposed()) return;
  if (!available_) {
    owner.post(loop_, std::move(unavailable));
    return;
  }
  auto* request = new Request;
  request->shared = shared_;
  request->owner = owner.state();
  request->finish = std::move(finish);
  const std::shared_ptr<GCancellable> cancellable = request->cancellable;
  request->registration = owner.add([cancellable] { g_cancellable_cancel(cancellable.get()); });
  request->timeout = loop_.callLater(kTimeoutMs, [cancellable] { g_cancellable_cancel(cancellable.get()); });
  shared_->pending.insert(request);

  GHashTable* attrs = attributes(application_, key);
  // libsecret answers on the thread-default context of the call: ours, which poll() runs.
  g_main_context_push_thread_default(shared_->context);
  start(attrs, cancellable.get(), &SecretStore::onFinished, request);
  g_main_context_pop_thread_default(shared_->context);
  g_hash_table_unref(attrs);
}

// Runs inside GLib's dispatch: the caller's code runs later, from the loop, never through GLib's frames.
void SecretStore::onFinished(GObject*, GAsyncResult* result, void* data) {
  std::unique_ptr<Request> request(static_cast<Request*>(data));
  request->shared->pending.erase(request.get());
  GError* error = nullptr;
  std::function<void()> deliver = request->finish(result, &error);
  SecretStore* self = request->shared->store;
  const bool cancelled = error != nullptr && g_error_matches(error, G_IO_ERROR, G_IO_ERROR_CANCELLED);
  if (self != nullptr) {
    if (error != nullptr && !cancelled && self->available_) {
      // The error names the service, never the secret.
      self->available_ = false;
      diag(std::string("no Secret Service: passwords are not remembered (") + error->message + ")");
    }
    self->loop_.cancel(request->timeout);
    request->owner->remove(request->registration);
    if (!request->owner->disposed() && deliver) {
      self->loop_.post([owner = request->owner, deliver = std::move(deliver)] {
        if (!owner->disposed()) deliver();
      });
    }
  }
  if (error != nullptr) g_error_free(error);
}

void SecretStore::store(std::string_view key, std::string_view secret, Scope& owner, std::function<void(bool)> done) {
  const std::string label = application_ + " remembered password";
  const std::string value(secret);
  run(
      key, owner,
      [&](GHashTable* attrs, GCancellable* cancellable, GAsyncReadyCallback callback, void* data) {
        secret_password_storev(schema(), attrs, SECRET_COLLECTION_DEFAULT, label.c_str(), value.c_str(), cancellable,
                               callback, data);
      },
      [done](GAsyncResult* result, GError** error) -> std::function<void()> {
        const bool stored = secret_password_store_finish(result, error);
        if (!done) return {};
        return [done, stored] { done(stored); };
      },
      [done] {
        if (done) done(false);
      });
}

void SecretStore::lookup(std::string_view key, Scope& owner, std::function<void(std::optional<std::string>)> done) {
  run(
      key, owner,
      [](GHashTable* attrs, GCancellable* cancellable, GAsyncReadyCallback callback, void* data) {
        secret_password_lookupv(schema(), attrs, cancellable, callback, data);
      },
      [done](GAsyncResult* result, GError** error) -> std::function<void()> {
        gchar* found = secret_password_lookup_finish(result, error);
        std::optional<std::string> secret;
        if (found != nullptr) secret = std::string(found);
        secret_password_free(found);  // wipes the copy libsecret made
        if (!done) return {};
        return [done, secret = std::move(secret)] { done(secret); };
      },
      [done] {
        if (done) done(std::nullopt);
      });
}

void SecretStore::remove(std::string_view key, Scope& owner, std::function<void(bool)> done) {
  run(
      key, owner,
      [](GHashTable* attrs, GCancellable* cancellable, GAsyncReadyCallback callback, void* data) {
        secret_password_clearv(schema(), attrs, cancellable, callback, data);
      },
      [done](GAsyncResult* result, GError** error) -> std::function<void()> {
        const bool removed = secret_password_clear_finish(result, error);
        if (!done) return {};
        return [done, removed] { done(removed); };
      },
      [done] {
        if (done) done(false);
      });
}

}  // namespace platform
