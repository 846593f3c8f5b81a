#include "platform/net/CurlPump.h"

#include <curl/curl.h>

#include <algorithm>
#include <mutex>
#include <utility>
#include <vector>

#include "platform/core/Guarded.h"
#include "platform/core/Log.h"
#include "platform/net/NetService.h"

namespace platform {

CurlPump::CurlPump() {
  static std::once_flag once;
  std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
  multi_ = curl_multi_init();
  if (!multi_) diag("web: curl multi handle could not be made; web requests will fail");
}

CurlPump::~CurlPump() {
  for (auto& [id, transfer] : transfers_) curl_multi_remove_handle(multi_, transfer.easy);
  transfers_.clear();
  if (multi_) curl_multi_cleanup(multi_);
}

CurlPump::TransferId CurlPump::add(CURL* easy, Completion done) {
  if (!multi_ || !easy) return 0;
  TransferId id = nextId_++;
  curl_easy_setopt(easy, CURLOPT_PRIVATE, reinterpret_cast<char*>(static_cast<std::uintptr_t>(id)));
  if (curl_multi_add_handle(multi_, easy) != CURLM_OK) return 0;
  transfers_.emplace(id, Transfer{easy, std::move(done)});
  return id;
}

bool CurlPump::remove(TransferId id) {
  auto it = transfers_.find(id);
  if (it == transfers_.end()) return false;
  curl_multi_remove_handle(multi_, it->second.easy);
  transfers_.erase(it);
  return true;
}

void CurlPump::poll() {
  if (transfers_.empty()) return;
  int running = 0;
  curl_multi_perform(multi_, &running);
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
    Completion done = std::move(it->second.done);
    transfers_.erase(it);
    if (!done) continue;
    // One failing completion must not lose the others collected with it.
    callGuarded("web: a reply handler", [&] { done(result); });
  }
}

Millis CurlPump::maxWait() const {
  if (transfers_.empty()) return -1;
  long timeout = -1;
  curl_multi_timeout(multi_, &timeout);
  if (timeout < 0) return NetService::kPollInterval;
  return std::min<Millis>(timeout, NetService::kPollInterval);
}

}  // namespace platform
