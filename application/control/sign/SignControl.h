#pragma once

#include <functional>
#include <memory>

#include "platform/core/Scope.h"

namespace application {

class WindowsCommonListView;

// The daily sign-in: get_signin after a login, signin on the hall's button. With nobody logged in neither
// sends anything.
class SignControl {
 public:
  static constexpr const char* SIGNED_TEXT = "您今天已经签过到了!!";
  static constexpr const char* BUSY_TEXT = "正在签到!";
  static constexpr const char* REFUSED_TEXT = "验证码错误!!";
  static constexpr const char* FAULT_TEXT = "网站维护中，签到失败!!";

  // What the game list hall does with the outcomes.
  struct Hall {
    // The sign-in state has come: the hall shows its sign-in button.
    std::function<void()> getSignConfigSess;
    // A reward was granted: the hall redraws the player's panel.
    std::function<void()> updateUserInfo;
  };

  // Runs getSignconfig at once.
  SignControl(platform::Scope& owner, WindowsCommonListView& windows, Hall hall);

  // get_signin: ret 0 or 3 replaces ConfigData's signConfig (3: signed today) and shows the button;
  // anything else, or a fault, changes nothing.
  void getSignconfig();
  // The sign-in button.
  void doSign();

 private:
  void signReply(const std::string& text);
  void signFault();

  platform::Scope scope_;
  WindowsCommonListView& windows_;
  Hall hall_;
};

}  // namespace application
