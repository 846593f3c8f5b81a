#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "platform/core/Clock.h"
#include "platform/core/ScopeLink.h"
#include "platform/net/FormFields.h"

namespace platform {

class NetService;
class Scope;

struct HttpFailure {
  enum class Kind {
    NoConnection,  // nothing answered, the connection broke, or the reply could not be read
    Status,        // the server answered with a status of 400 or more
    TimeOut,       // no whole reply within the client's time-out
    BadAddress,    // the resolved address is not an http or https address
  };
  Kind kind = Kind::NoConnection;
  long status = 0;  // the HTTP status for Kind::Status
  std::string message;
};

const char* toString(HttpFailure::Kind kind);

// A web client rooted at a base address. Each call names a resource that resolves against the base the
// way a link does ("add_logon" under "http://host" is "http://host/add_logon"; a whole address stays as
// it is). Calls run side by side on the loop through curl; each reply or failure reaches the handlers of
// its own call, later than the call, and never once the owner scope is disposed or the client destroyed.
class HttpClient {
 public:
  static constexpr Millis kDefaultTimeout = 20000;
  // Replies larger than this fail: nothing the programs load comes near it.
  static constexpr std::size_t kMaxReplyBytes = 32u << 20;

  using ReplyHandler = std::function<void(const std::string& text)>;
  using FailureHandler = std::function<void(const HttpFailure& failure)>;

  HttpClient(NetService& net, Scope& owner, std::string baseAddress = {});
  ~HttpClient();
  HttpClient(const HttpClient&) = delete;
  HttpClient& operator=(const HttpClient&) = delete;

  void setBaseAddress(std::string baseAddress);
  const std::string& baseAddress() const;
  // Measured on the loop's clock from the call.
  void setTimeout(Millis timeout);
  // A reply of more bytes fails (Kind::NoConnection, "reply too large"); kMaxReplyBytes unless set.
  void setMaxReplyBytes(std::size_t bytes);
  std::string resolve(std::string_view name) const;

  void get(std::string_view name, ReplyHandler onReply, FailureHandler onFailure = {});
  // A form post (application/x-www-form-urlencoded), also with no fields.
  void post(std::string_view name, const FormFields& fields, ReplyHandler onReply, FailureHandler onFailure = {});

  std::size_t outstanding() const;
  // Drops every outstanding call; none of their handlers runs.
  void cancelAll();

  struct State;

 private:
  std::shared_ptr<State> state_;
  ScopeLink owner_;
};

}  // namespace platform
