#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/core/Clock.h"
#include "platform/net/FormFields.h"
#include "platform/net/HttpClient.h"

namespace platform {
class Loop;
class NetService;
class Scope;
}  // namespace platform

namespace app {

// The portal's web-service client that both programs use, each with an instance of its own: calls by name
// under the web base address, GET without parameters and form POST with them (names and values
// percent-encoded), replies as text. A call with no whole reply within TIME_OUT_MS, or with a reply of more
// than MAX_REPLY_BYTES, fails like a lost connection.
class WebServiceClient {
 public:
  static constexpr platform::Millis TIME_OUT_MS = 15000;
  // The service's replies are small texts (a version file, a game list, a JSON answer).
  static constexpr std::size_t MAX_REPLY_BYTES = 1u << 20;

  using ResultFun = std::function<void(const std::string& text)>;
  using FaultFun = std::function<void(const platform::HttpFailure& failure)>;
  // The program's diagnostic output.
  using LogFun = void (*)(std::string_view line);

  explicit WebServiceClient(LogFun log);
  ~WebServiceClient();
  WebServiceClient(const WebServiceClient&) = delete;
  WebServiceClient& operator=(const WebServiceClient&) = delete;

  // The web base address (scheme and host, no trailing "/").
  std::string baseUrl;

  // The owner of the calls from now on, at the base address given, with the loop and network service the
  // calls run on (without a network every call fails).
  void bind(std::string defaultBaseUrl, platform::Scope& owner, platform::Loop* loop, platform::NetService* net);
  // Cancels the calls under way and forgets the binding.
  void unbind();
  // A non-empty url becomes the base address; an empty one changes nothing.
  void init(const std::string& url = {});
  // One call under the base address: GET without params, form POST with them (also with no fields).
  // The reply's text goes to resultFun; a failure writes "getFault: <name>" and goes to faultFun. An empty
  // name does nothing.
  void sendEvent(const std::string& name, ResultFun resultFun = {}, FaultFun faultFun = {},
                 std::optional<platform::FormFields> params = std::nullopt);
  // The visit log add_logon: style 2 logged in, 1 chose a room, 0 left. Nobody waits for it: the network
  // service owns the call, so it goes out even as its sender goes away; a failure only writes
  // "getFault: add_logon".
  void sendLoginLog(int userid, int style = 2, int roomid = 0);

  // Calls under way.
  std::size_t outstanding() const;

 private:
  // The request service of the current binding, made on its first call; none without a network.
  platform::HttpClient* service();

  LogFun log_;
  std::unique_ptr<platform::Scope> scope_;
  platform::Loop* loop_ = nullptr;
  platform::NetService* net_ = nullptr;
  std::unique_ptr<platform::HttpClient> webService;
};

}  // namespace app
