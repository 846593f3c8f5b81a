#pragma once

#include <array>
#include <map>
#include <mutex>
#include <set>
#include <string>

#include "tools/peer/Recorder.h"

namespace peer {

struct WebReply {
  int status = 200;
  std::string contentType = "text/plain; charset=utf-8";
  std::string body;
  int delayMs = 0;  // how long the service waits before it answers
};

// What the fake web service answers: the usual reply of each call, unless a scenario or a test
// set one for that call. Shared by the HTTP threads, so every member is guarded.
class WebReplies {
 public:
  struct Settings {
    std::string updateVersion = "0.0.0";  // compared as 0: never newer than an installed client
    std::string updateForceVer = "0.0.0";
    std::string updateUrl = "http://127.0.0.1/download.html";
    int signDay = 3;
    std::array<int, 7> signPoints{100, 200, 300, 400, 600, 800, 1000};
  };

  // The call name of a request path: "/add_logon" -> "add_logon", "/head/7.png" -> "picture".
  static std::string callName(const std::string& path);

  void configure(const Settings& settings);
  // Replaces the reply of one call ("get_signin", "picture", ...), until cleared.
  void set(const std::string& call, WebReply reply);
  void clear(const std::string& call);

  WebReply reply(const WebCall& call);

 private:
  WebReply usual(const std::string& name, const WebCall& call);

  std::mutex mutex_;
  Settings settings_;
  std::map<std::string, WebReply> overrides_;
  std::set<std::string> signedToday_;
};

}  // namespace peer
