#pragma once

#include "app/control/http/WebServiceClient.h"
#include "app/model/single/Singleton.h"

namespace app {

// The module's web-service client: the shared client with the module's call names. A singleton like the
// model's: made on first use, dropped by dispose (the module's dispose does it). Its calls belong to the
// scope given to bind (the module's), except the visit log, which nobody waits for and which goes out even as
// the module is unloaded.
class Http : public Singleton<Http>, public WebServiceClient {
 public:
  static constexpr const char* ADD_FEEDBACK = "add_feedback";
  static constexpr const char* ADD_LOGON = "add_logon";

  explicit Http(Token);
  static Http& getInstance() { return *instance(); }

  // Each module start binds its own scope, at the default base address (the setting webBaseUrl).
  void bind(platform::Scope& owner, platform::Loop* loop, platform::NetService* net);
  // Cancels the calls under way and drops the instance.
  void dispose();
};

}  // namespace app
