#pragma once

#include <memory>
#include <string>

namespace app {

// The module's web-service client, rooted at the web base address. Made on first use; never disposed.
class Http {
  class Token {
    friend class Http;
    Token() = default;
  };

 public:
  static constexpr const char* ADD_FEEDBACK = "add_feedback";
  static constexpr const char* ADD_LOGON = "add_logon";

  explicit Http(Token);
  static Http& getInstance();

  // The web base address: the setting webBaseUrl until init gives the host's.
  std::string baseUrl;

  // A non-empty url becomes the base address; an empty one changes nothing.
  void init(const std::string& url = {});
  // The visit log: style 2 logged in, 1 chose a room, 0 left.
  void sendLoginLog(int userid, int type = 2, int roomid = 0);
};

}  // namespace app
