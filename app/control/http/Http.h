#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "app/model/single/Singleton.h"
#include "platform/net/FormFields.h"
#include "platform/net/HttpClient.h"

namespace platform {
class Loop;
class NetService;
class Scope;
}  // namespace platform

namespace app {

// The module's web-service client, rooted at the web base address: calls by name, GET without parameters and
// form POST with them, replies as text. A singleton like the model's: made on first use, dropped by dispose
// (the module's dispose does it). Its calls belong to the scope given to bind (the module's), except the
// visit log, which nobody waits for and which goes out even as the module is unloaded.
class Http : public Singleton<Http> {
 public:
  static constexpr const char* ADD_FEEDBACK = "add_feedback";
  static constexpr const char* ADD_LOGON = "add_logon";

  using ResultFun = std::function<void(const std::string& text)>;
  using FaultFun = std::function<void(const platform::HttpFailure& failure)>;

  explicit Http(Token);
  ~Http();
  static Http& getInstance() { return *instance(); }

  // The web base address (scheme and host, no trailing "/"): the setting webBaseUrl until init gives the
  // host's.
  std::string baseUrl;

  // The owner of the calls from now on, at the default base address: each module start binds its own scope,
  // with the loop and network service the calls run on (without a network every call fails).
  void bind(platform::Scope& owner, platform::Loop* loop, platform::NetService* net);
  // A non-empty url becomes the base address; an empty one changes nothing.
  void init(const std::string& url = {});
  // One call under the base address: GET without params, form POST with them (also with no fields).
  // The reply's text goes to resultFun; a failure writes "getFault: <name>" and goes to faultFun.
  void sendEvent(const std::string& name, ResultFun resultFun = {}, FaultFun faultFun = {},
                 std::optional<platform::FormFields> params = std::nullopt);
  // The visit log: style 2 logged in, 1 chose a room, 0 left. Its reply's text is written; a failure only
  // writes "getFault: add_logon".
  void sendLoginLog(int userid, int type = 2, int roomid = 0);

  // Calls under way.
  std::size_t outstanding() const;
  // Cancels the calls under way and drops the instance.
  void dispose();

 private:
  // The request service of the current binding, made on its first call; none without a network.
  platform::HttpClient* service();

  std::unique_ptr<platform::Scope> scope_;
  platform::Loop* loop_ = nullptr;
  platform::NetService* net_ = nullptr;
  std::unique_ptr<platform::HttpClient> webService;
};

}  // namespace app
