/*
 * Drives curl's multi interface from the program's loop. Curl's callbacks say which sockets to
 * watch and when its timer is due; a ready socket and a due timer both lead to act(), which lets
 * curl work and then runs the completions of finished transfers. Transfers are known by id, so one
 * that was removed in the meantime is simply not found. Easy handles are detached here but not
 * cleaned up.
 */
#include "platform/net/CurlPump.h"

#include <curl/curl.h>

#include <algorithm>
#include <mutex>
#include <utility>
#include <vector>

#include "platform/core/Guarded.h"
#include "platform/core/Log.h"
#include "platform/core/Loop.h"

namespace platform {
namespace {

using Steady = std::chrono::steady_clock;

unsigned eventsOf(int what) {
  switch (what) {
    case CURL_POLL_IN:
      return io::kReadable;
    case CURL_POLL_OUT:
      return io::kWritable;
    case CURL_POLL_INOUT:
      return io::kReadable | io::kWritable;
    default:
      return 0;
  }
}

}  // namespace

CurlPump::CurlPump(Loop& loop) : loop_(loop) {
  static std::once_flag once;
  // Global set-up is done once per process, however many pumps are made.
  std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
  multi_ = curl_multi_init();
  if (!multi_) {
    diag("web: curl multi handle could not be made; web requests will fail");
    return;
  }
  // The callbacks are in place before a transfer is added, because adding one already makes curl
  // set its timer.
  curl_multi_setopt(multi_, CURLMOPT_SOCKETFUNCTION, &CurlPump::onSocket);
  curl_multi_setopt(multi_, CURLMOPT_SOCKETDATA, this);
  curl_multi_setopt(multi_, CURLMOPT_TIMERFUNCTION, &CurlPump::onTimer);
  curl_multi_setopt(multi_, CURLMOPT_TIMERDATA, this);
}

// Transfers are detached before the multi handle is cleaned up, and their completions do not run.
// The watches go last, because the cleanup may still call onSocket(), which edits watches_.
CurlPump::~CurlPump() {
  for (auto& [id, transfer] : transfers_) curl_multi_remove_handle(multi_, transfer.easy);
  transfers_.clear();
  if (multi_) curl_multi_cleanup(multi_);
  for (auto& [socket, watch] : watches_) loop_.unwatch(watch);
}

// Returns 0 when the transfer was not added; done is then dropped without a call.
CurlPump::TransferId CurlPump::add(CURL* easy, Completion done) {
  if (!multi_ || !easy) return 0;
  TransferId id = nextId_++;
  // Curl carries the id in its private pointer, and collect() reads it back from there.
  curl_easy_setopt(easy, CURLOPT_PRIVATE, reinterpret_cast<char*>(static_cast<std::uintptr_t>(id)));
  if (curl_multi_add_handle(multi_, easy) != CURLM_OK) return 0;
  transfers_.emplace(id, Transfer{easy, std::move(done)});
  return id;
}

// The completion of a removed transfer does not run. An id that is unknown or already finished
// gives false.
bool CurlPump::remove(TransferId id) {
  auto it = transfers_.find(id);
  if (it == transfers_.end()) return false;
  curl_multi_remove_handle(multi_, it->second.easy);
  transfers_.erase(it);
  return true;
}

int CurlPump::onSocket(CURL*, int socket, int what, void* self, void*) {
  static_cast<CurlPump*>(self)->watchSocket(socket, what);
  return 0;
}

int CurlPump::onTimer(CURLM*, long timeoutMs, void* self) {
  auto& pump = *static_cast<CurlPump*>(self);
  // Curl passes -1 to cancel its timer and 0 to be called at once. Only the time is noted, since
  // curl must not be entered again from its own callback; poll() acts on it.
  if (timeoutMs < 0) {
    pump.due_.reset();
  } else {
    pump.due_ = Steady::now() + std::chrono::milliseconds(timeoutMs);
  }
  return 0;
}

void CurlPump::watchSocket(int socket, int what) {
  auto it = watches_.find(socket);
  if (what == CURL_POLL_REMOVE) {
    if (it != watches_.end()) {
      loop_.unwatch(it->second);
      watches_.erase(it);
    }
    return;
  }
  const unsigned events = eventsOf(what);
  // A descriptor number curl closed and opened again without a removal gets a fresh watch.
  if (it != watches_.end() && loop_.changeWatch(it->second, events)) return;
  if (it != watches_.end()) {
    loop_.unwatch(it->second);
    watches_.erase(it);
  }
  const WatchId watch = loop_.watch(socket, events, [this, socket](unsigned ready) {
    int mask = 0;
    if (ready & io::kReadable) mask |= CURL_CSELECT_IN;
    if (ready & io::kWritable) mask |= CURL_CSELECT_OUT;
    if (ready & io::kBroken) mask |= CURL_CSELECT_ERR;
    act(socket, mask);
  });
  // A watch of 0 is not stored, so the next call for this socket asks the loop again.
  if (watch != 0) watches_.emplace(socket, watch);
}

void CurlPump::act(int socket, int events) {
  int running = 0;
  curl_multi_socket_action(multi_, socket, events, &running);
  collect();
}

void CurlPump::poll() {
  if (!due_ || Steady::now() < *due_) return;
  // Cleared before act(), because curl may set a new time through onTimer() during that call, and
  // clearing afterwards would lose it.
  due_.reset();
  act(CURL_SOCKET_TIMEOUT, 0);
}

Millis CurlPump::maxWait() const {
  if (!due_) return -1;
  // Rounded up, so 0.4 ms left gives a wait of 1 rather than 0, which would make the loop spin
  // until the time comes. An overdue timer gives 0, and -1 above means no timer.
  const auto left = std::chrono::ceil<std::chrono::milliseconds>(*due_ - Steady::now()).count();
  return std::max<Millis>(left, 0);
}

void CurlPump::collect() {
  // Collect first: a completion may add or remove transfers, which invalidates curl's messages.
  std::vector<std::pair<TransferId, CURLcode>> finished;
  int left = 0;
  while (CURLMsg* msg = curl_multi_info_read(multi_, &left)) {
    if (msg->msg != CURLMSG_DONE) continue;
    char* priv = nullptr;
    curl_easy_getinfo(msg->easy_handle, CURLINFO_PRIVATE, &priv);
    finished.emplace_back(static_cast<TransferId>(reinterpret_cast<std::uintptr_t>(priv)), msg->data.result);
  }
  for (const auto& entry : finished) {
    const int result = static_cast<int>(entry.second);
    auto it = transfers_.find(entry.first);
    if (it == transfers_.end()) continue;  // removed by an earlier completion
    curl_multi_remove_handle(multi_, it->second.easy);
    // The transfer is detached and erased before its handler runs, so the handler may add or
    // remove transfers freely, and remove() with this id gives false.
    Completion done = std::move(it->second.done);
    transfers_.erase(it);
    if (!done) continue;
    // One failing completion must not lose the others collected with it.
    callGuarded("web: a reply handler", [&] { done(result); });
  }
}

}  // namespace platform
