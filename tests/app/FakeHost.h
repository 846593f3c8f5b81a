#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/interfaces/IGame.h"
#include "app/interfaces/IGameHost.h"

namespace testsupport {

// A host that records every callback, in order, as "name(argument)". quitChild disposes the module, as the
// lobby does, and drops it.
class FakeHost : public app::IGameHost {
 public:
  std::vector<std::string> calls;
  std::shared_ptr<app::IGame> game;
  // Called after each recorded callback (a test may act from inside one).
  std::function<void(const std::string&)> onCall;

  void showAlert(const std::string& text) override { record("showAlert(" + text + ")"); }
  void showRoomList(bool isShow) override { record(std::string("showRoomList(") + (isShow ? "true" : "false") + ")"); }
  void updateUser(const app::IGameUser& user) override { record("updateUser(" + std::to_string(user.curGold()) + ")"); }
  void setMusic(bool isOn) override { record(std::string("setMusic(") + (isOn ? "true" : "false") + ")"); }
  void quitChild() override {
    record("quitChild()");
    if (auto held = std::move(game)) {
      held->dispose();
    }
  }

 private:
  void record(const std::string& call) {
    calls.push_back(call);
    if (onCall) {
      onCall(call);
    }
  }
};

}  // namespace testsupport
