#pragma once

#include "app/control/http/WebServiceClient.h"

namespace application {

// The lobby's web-service client: the shared client with the lobby's call names, an instance of its own
// (a loaded module keeps its own). Made on first use; lives as long as the lobby.
class Http : public app::WebServiceClient {
  struct Token {};

 public:
  static constexpr const char* CHECK_UPDATE = "update.xml";
  static constexpr const char* ADD_LOGON = "add_logon";
  static constexpr const char* GET_SIGNIN = "get_signin";
  static constexpr const char* SIGNIN = "signin";
  static constexpr const char* NEWS_LIST = "news_list";
  static constexpr const char* NOTICE_LIST = "notice_list";
  static constexpr const char* GET_BANNER = "get_banner";

  explicit Http(Token);
  static Http& getInstance();

  // The lobby's loop and network service, once: calls made before go to the default base address (the
  // setting webBaseUrl) and fail later, without a network.
  void start(platform::Scope& owner, platform::Loop* loop, platform::NetService* net);
};

}  // namespace application
