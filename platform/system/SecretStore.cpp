#include "platform/system/SecretStore.h"

#include "platform/core/Log.h"

#include <libsecret/secret.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <unordered_set>
#include <utility>
#include <vector>

namespace platform {
namespace {

SecretSchema schemaNamed(const std::string& name) {
  return {name.c_str(),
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
}

// A request waits this long for the Secret Service before it is given up.
constexpr Millis kTimeoutMs = 10'000;
// How long the store's end waits for its cancelled requests to finish.
constexpr guint kCancelWaitMs = 1000;
// GLib's own context needs one descriptor (its wake-up); a few more are room for sources libsecret adds.
constexpr gint kMaxContextFds = 8;

GHashTable* attributes(const std::string& application, std::string_view key) {
  GHashTable* table = g_hash_table_new_full(g_str_hash, g_str_equal, g_free, g_free);
  g_hash_table_insert(table, g_strdup("application"), g_strdup(application.c_str()));
  g_hash_table_insert(table, g_strdup("key"), g_strndup(key.data(), key.size()));
  return table;
}

}  // namespace

// What GLib's callbacks reach: it outlives the store while requests are still in flight.
struct SecretStore::Shared {
  explicit Shared(std::string name) : schemaName(std::move(name)), schema(schemaNamed(schemaName)) {}
  // The schema points into its name; both stay while requests are in flight.
  const std::string schemaName;
  const SecretSchema schema;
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

SecretStore::SecretStore(Loop& loop, std::string schemaName, std::string application)
    : loop_(loop), application_(std::move(application)), shared_(std::make_shared<Shared>(std::move(schemaName))) {
  shared_->store = this;
  shared_->context = g_main_context_new();
  // Held by the loop thread for the store's life: GLib then wakes the context's descriptor whenever another
  // thread (GDBus's worker) hands it an answer.
  g_main_context_acquire(shared_->context);
  loop_.addSource(*this);
  watchContext();
}

SecretStore::~SecretStore() {
  loop_.removeSource(*this);
  shared_->store = nullptr;
  for (Request* request : shared_->pending) {
    loop_.cancel(request->timeout);
    g_cancellable_cancel(request->cancellable.get());
  }
  for (const auto& [fd, watch] : watches_) loop_.unwatch(watch);
  watches_.clear();
  // Cancelled calls finish promptly; wait for them (a second at most) so that no request is left unfinished.
  bool late = false;
  GSource* bound = g_timeout_source_new(kCancelWaitMs);
  g_source_set_callback(
      bound,
      [](void* flag) -> gboolean {
        *static_cast<bool*>(flag) = true;
        return G_SOURCE_REMOVE;
      },
      &late, nullptr);
  g_source_attach(bound, shared_->context);
  while (!shared_->pending.empty() && !late) g_main_context_iteration(shared_->context, TRUE);
  g_source_destroy(bound);
  g_source_unref(bound);
  g_main_context_release(shared_->context);
  g_main_context_unref(shared_->context);
}

void SecretStore::poll() {
  if (!woken_ && shared_->pending.empty()) return;
  woken_ = false;
  while (g_main_context_iteration(shared_->context, FALSE)) {
  }
  watchContext();
}

Millis SecretStore::maxWait() const {
  if (!contextDue_) return -1;
  const auto left =
      std::chrono::ceil<std::chrono::milliseconds>(*contextDue_ - std::chrono::steady_clock::now()).count();
  return std::max<Millis>(left, 0);
}

void SecretStore::watchContext() {
  // One pass of GLib's own protocol without its poll: learn the descriptors and the deadline it waits for.
  GMainContext* context = shared_->context;
  gint priority = 0;
  const bool ready = g_main_context_prepare(context, &priority);
  gint timeout = -1;
  std::array<GPollFD, kMaxContextFds> fds{};
  const gint count =
      std::min<gint>(g_main_context_query(context, priority, &timeout, fds.data(), kMaxContextFds), kMaxContextFds);
  if (g_main_context_check(context, priority, fds.data(), count)) g_main_context_dispatch(context);
  if (ready) timeout = 0;
  contextDue_.reset();
  if (timeout >= 0) contextDue_ = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeout);

  std::vector<std::pair<int, WatchId>> kept;
  for (gint i = 0; i < count; ++i) {
    const int fd = fds[static_cast<std::size_t>(i)].fd;
    auto it = std::find_if(watches_.begin(), watches_.end(), [fd](const auto& w) { return w.first == fd; });
    if (it != watches_.end()) {
      kept.push_back(*it);
      watches_.erase(it);
      continue;
    }
    const WatchId watch = loop_.watch(fd, io::kReadable, [this](unsigned) { woken_ = true; });
    if (watch != 0) kept.emplace_back(fd, watch);
  }
  for (const auto& [fd, watch] : watches_) loop_.unwatch(watch);
  watches_ = std::move(kept);
}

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
  watchContext();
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
        secret_password_storev(&shared_->schema, attrs, SECRET_COLLECTION_DEFAULT, label.c_str(), value.c_str(),
                               cancellable, callback, data);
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
      [this](GHashTable* attrs, GCancellable* cancellable, GAsyncReadyCallback callback, void* data) {
        secret_password_lookupv(&shared_->schema, attrs, cancellable, callback, data);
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
      [this](GHashTable* attrs, GCancellable* cancellable, GAsyncReadyCallback callback, void* data) {
        secret_password_clearv(&shared_->schema, attrs, cancellable, callback, data);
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
