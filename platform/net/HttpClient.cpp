/*
 * Runs HTTP calls through curl, each kept as a Request in a map under its own id. State::start
 * fills in the request and gives it to the pump; after that the pump's completion, the time-out or
 * a posted failure ends it, whichever comes first, by taking the id out of the map. A later
 * arrival finds no entry and does nothing. Callbacks left with the loop and the pump hold only
 * weak pointers to the shared State, so they do not keep it alive and can tell when it has gone.
 */
#include "platform/net/HttpClient.h"

#include <curl/curl.h>

#include <cstdint>
#include <unordered_map>
#include <utility>

#include "platform/core/Loop.h"
#include "platform/core/Scope.h"
#include "platform/core/TimerHandle.h"
#include "platform/net/CurlPump.h"
#include "platform/net/NetService.h"
#include "platform/net/WebAddress.h"

namespace platform {

const char* toString(HttpFailure::Kind kind) {
  switch (kind) {
    case HttpFailure::Kind::NoConnection:
      return "no connection";
    case HttpFailure::Kind::Status:
      return "error status";
    case HttpFailure::Kind::TimeOut:
      return "time-out";
    case HttpFailure::Kind::BadAddress:
      return "bad address";
  }
  return "unknown";
}

namespace {

// Holds what curl points into during a transfer: the easy handle keeps raw pointers to error,
// headers and the Request itself, so the object cannot be copied and must outlive the transfer.
// The destructor does not tell the pump; take and cancelAll remove the transfer first.
struct Request {
  CURL* easy = nullptr;
  curl_slist* headers = nullptr;
  CurlPump::TransferId transfer = 0;
  std::string reply;
  bool tooLarge = false;
  std::size_t maxBytes = HttpClient::kMaxReplyBytes;
  char error[CURL_ERROR_SIZE] = {};
  HttpClient::ReplyHandler onReply;
  HttpClient::FailureHandler onFailure;
  TimerHandle timeout;

  Request() = default;
  Request(const Request&) = delete;
  Request& operator=(const Request&) = delete;
  ~Request() {
    // The handle goes before the header list, because it still refers to the list.
    if (easy) curl_easy_cleanup(easy);
    if (headers) curl_slist_free_all(headers);
  }
};

std::size_t collect(char* data, std::size_t size, std::size_t count, void* user) {
  auto* request = static_cast<Request*>(user);
  const std::size_t bytes = size * count;
  // The limit itself is allowed: with maxBytes 10 and 8 bytes held, a chunk of 2 fits, while a
  // chunk of 3 makes 11 and is refused whole.
  if (request->reply.size() + bytes > request->maxBytes) {
    request->tooLarge = true;
    return 0;  // curl ends the transfer with a write error
  }
  request->reply.append(data, bytes);
  return bytes;
}

}  // namespace

struct HttpClient::State {
  State(NetService& net, ScopeToken ownerToken, std::string base)
      : loop(net.loop()), pump(net.curl()), owner(std::move(ownerToken)), baseAddress(std::move(base)) {}

  Loop& loop;
  CurlPump& pump;
  ScopeToken owner;
  std::string baseAddress;
  Millis timeout = kDefaultTimeout;
  std::size_t maxReplyBytes = kMaxReplyBytes;
  std::uint64_t nextId = 1;
  std::unordered_map<std::uint64_t, std::unique_ptr<Request>> requests;

  // The single way for one call to end. Whoever takes the request first owns it; null means that
  // another ending got there before.
  std::unique_ptr<Request> take(std::uint64_t id) {
    auto it = requests.find(id);
    if (it == requests.end()) return nullptr;
    auto request = std::move(it->second);
    requests.erase(it);
    // Needed when the time-out ends a call that curl is still running. After a normal completion
    // the transfer is already finished and remove merely returns false.
    if (request->transfer) pump.remove(request->transfer);
    request->timeout.cancel();
    return request;
  }

  void fail(std::unique_ptr<Request> request, HttpFailure failure) {
    // The handler is moved out and the request freed before it runs, so it may start new calls or
    // cancel the rest, and outstanding no longer counts this one.
    auto handler = std::move(request->onFailure);
    request.reset();
    if (handler && owner.alive()) handler(failure);
  }

  void finish(std::uint64_t id, int curlResult) {
    auto request = take(id);
    if (!request) return;
    const auto result = static_cast<CURLcode>(curlResult);
    if (result != CURLE_OK) {
      HttpFailure failure;
      failure.kind = result == CURLE_OPERATION_TIMEDOUT ? HttpFailure::Kind::TimeOut : HttpFailure::Kind::NoConnection;
      // The size limit comes first, since curl itself knows only that the write callback failed.
      // Next comes curl's detailed text for this transfer, and its general text for the code if
      // the buffer stayed empty.
      failure.message = request->tooLarge   ? std::string("reply too large")
                        : request->error[0] ? std::string(request->error)
                                            : std::string(curl_easy_strerror(result));
      fail(std::move(request), std::move(failure));
      return;
    }
    long status = 0;
    curl_easy_getinfo(request->easy, CURLINFO_RESPONSE_CODE, &status);
    // A transfer can succeed for curl and still be a failure here: 404 gives "status 404". A
    // status of 0 means that curl saw no response code, and it fails the same way.
    if (status >= 400 || status == 0) {
      fail(std::move(request), HttpFailure{HttpFailure::Kind::Status, status, "status " + std::to_string(status)});
      return;
    }
    auto handler = std::move(request->onReply);
    std::string reply = std::move(request->reply);
    request.reset();
    if (handler && owner.alive()) handler(reply);
  }

  void cancelAll() {
    // Moved aside first, so that whatever runs while the requests are being destroyed sees an
    // empty map and cannot disturb the loop below.
    auto dropped = std::move(requests);
    requests.clear();
    for (auto& [id, request] : dropped) {
      if (request->transfer) pump.remove(request->transfer);
    }
  }

  void start(std::weak_ptr<State> self, std::string_view name, const FormFields* fields, ReplyHandler onReply,
             FailureHandler onFailure);
};

void HttpClient::State::start(std::weak_ptr<State> self, std::string_view name, const FormFields* fields,
                              ReplyHandler onReply, FailureHandler onFailure) {
  // With the owner gone neither handler would be allowed to run, so the call is dropped without a
  // report.
  if (!owner.alive()) return;
  const std::uint64_t id = nextId++;
  auto request = std::make_unique<Request>();
  request->onReply = std::move(onReply);
  request->onFailure = std::move(onFailure);
  // The map owns a pointer, not the Request itself, so r and the addresses given to curl stay
  // valid when the map grows.
  Request& r = *request;
  requests.emplace(id, std::move(request));

  // Reports a failure found during the call itself from a later loop step, so handlers never run
  // inside get or post. The request must already be in the map, because the posted function finds
  // it by id; if cancelAll empties the map in between, nothing is reported.
  auto failLater = [this, self, id](HttpFailure failure) {
    loop.post([self, id, failure = std::move(failure)] {
      if (auto s = self.lock()) {
        if (auto req = s->take(id)) s->fail(std::move(req), failure);
      }
    });
  };

  const std::string address = resolveWebAddress(baseAddress, name);
  if (!isWebAddress(address)) {
    failLater(HttpFailure{HttpFailure::Kind::BadAddress, 0, "not a web address: " + address});
    return;
  }
  r.easy = curl_easy_init();
  if (!r.easy) {
    failLater(HttpFailure{HttpFailure::Kind::NoConnection, 0, "curl could not make a request"});
    return;
  }
  // curl copies this string, so the local address may go out of scope while the transfer runs.
  curl_easy_setopt(r.easy, CURLOPT_URL, address.c_str());
  curl_easy_setopt(r.easy, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(r.easy, CURLOPT_PROTOCOLS_STR, "http,https");
  // The limit is set for redirects as well, so a server cannot send the call on to another scheme.
  curl_easy_setopt(r.easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(r.easy, CURLOPT_FOLLOWLOCATION, 1L);
  curl_easy_setopt(r.easy, CURLOPT_MAXREDIRS, 5L);
  curl_easy_setopt(r.easy, CURLOPT_ACCEPT_ENCODING, "");
  curl_easy_setopt(r.easy, CURLOPT_ERRORBUFFER, r.error);
  curl_easy_setopt(r.easy, CURLOPT_WRITEFUNCTION, &collect);
  curl_easy_setopt(r.easy, CURLOPT_WRITEDATA, &r);
  r.maxBytes = maxReplyBytes;
  if (fields) {
    const std::string body = fields->encode();
    curl_easy_setopt(r.easy, CURLOPT_POST, 1L);
    // The size must be set before the copy, as curl then copies exactly that many bytes instead of
    // stopping at a zero byte. Since curl keeps its own copy, body may end with this block.
    curl_easy_setopt(r.easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(body.size()));
    curl_easy_setopt(r.easy, CURLOPT_COPYPOSTFIELDS, body.c_str());
    // Large bodies (a report's picture) would otherwise wait for a "100 Continue" that many servers never send.
    r.headers = curl_slist_append(nullptr, "Expect:");
    curl_easy_setopt(r.easy, CURLOPT_HTTPHEADER, r.headers);
  }
  // The completion carries the id rather than a pointer to the request, which may have been freed
  // by then.
  r.transfer = pump.add(r.easy, [self, id](int result) {
    if (auto s = self.lock()) s->finish(id, result);
  });
  if (!r.transfer) {
    failLater(HttpFailure{HttpFailure::Kind::NoConnection, 0, "curl refused the request"});
    return;
  }
  // Covers the whole call, redirects included. The value is read here, so setTimeout affects only
  // calls started afterwards. Taking the request also removes the transfer from the pump, so
  // finish will not report it a second time.
  r.timeout = TimerHandle(loop, loop.callLater(timeout, [self, id] {
    if (auto s = self.lock()) {
      if (auto req = s->take(id))
        s->fail(std::move(req), HttpFailure{HttpFailure::Kind::TimeOut, 0, "no reply in time"});
    }
  }));
}

HttpClient::HttpClient(NetService& net, Scope& owner, std::string baseAddress)
    : state_(std::make_shared<State>(net, owner.token(), std::move(baseAddress))) {
  // The scope's callbacks hold a weak pointer so that the link does not keep State alive. The
  // first drops the outstanding calls, and the second tells whether there are any.
  std::weak_ptr<State> weak = state_;
  owner_ = ScopeLink(
      owner,
      [weak] {
        if (auto s = weak.lock()) s->cancelAll();
      },
      [weak] {
        auto s = weak.lock();
        return s && !s->requests.empty();
      });
}

HttpClient::~HttpClient() { state_->cancelAll(); }

void HttpClient::setBaseAddress(std::string baseAddress) { state_->baseAddress = std::move(baseAddress); }
const std::string& HttpClient::baseAddress() const { return state_->baseAddress; }
void HttpClient::setTimeout(Millis timeout) { state_->timeout = timeout; }
void HttpClient::setMaxReplyBytes(std::size_t bytes) { state_->maxReplyBytes = bytes; }

std::string HttpClient::resolve(std::string_view name) const { return resolveWebAddress(state_->baseAddress, name); }

void HttpClient::get(std::string_view name, ReplyHandler onReply, FailureHandler onFailure) {
  state_->start(state_, name, nullptr, std::move(onReply), std::move(onFailure));
}

// The fields are encoded before this returns, so the caller's object need not outlive the call.
void HttpClient::post(std::string_view name, const FormFields& fields, ReplyHandler onReply, FailureHandler onFailure) {
  state_->start(state_, name, &fields, std::move(onReply), std::move(onFailure));
}

std::size_t HttpClient::outstanding() const { return state_->requests.size(); }

void HttpClient::cancelAll() { state_->cancelAll(); }

}  // namespace platform
