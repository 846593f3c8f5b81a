#pragma once

#include <string>
#include <vector>

#include "app/interfaces/HostUserInfo.h"

namespace testsupport {

// What the fake game module saw of its host. It lives in the test program, so it outlives the module's
// unload: plain data only, nothing whose code is the module's.
struct FakeGameRecord {
  // "made", "getParent", "selfLoadComplete", "dispose", "posted", "quitChild returned" ... in order.
  std::vector<std::string> calls;
  const void* host = nullptr;
  const void* room = nullptr;
  app::HostUserInfo user;
  std::string banWord;
  bool consent = false;
  std::string webBaseUrl;
  bool hadSettings = false;
  bool hadNet = false;

  int count(const std::string& call) const {
    int n = 0;
    for (const auto& c : calls) n += c == call ? 1 : 0;
    return n;
  }
};

}  // namespace testsupport

// Exported by the test program; the module finds it when it is loaded.
extern "C" testsupport::FakeGameRecord* fakeGameRecord();
