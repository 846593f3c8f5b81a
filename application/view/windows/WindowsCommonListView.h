#pragma once

#include <functional>
#include <memory>
#include <string>

#include "app/view/windows/AbstractWindowsListView.h"

namespace platform {
class Event;
}

namespace application {

class RememberedAccount;

// The lobby's window stack (the module's stack, with its naming, mask and activation rules) and the
// factories of the lobby's dialogs. Its windows find their art through the lobby's LibData.
class WindowsCommonListView : public app::AbstractWindowsListView {
 public:
  static constexpr const char* CLOSE_WINDOW = "CLOSE_WINDOW";
  using AnswerFun = std::function<void(platform::Event& event)>;

  // exitApp ends the lobby (the back key's question).
  static std::shared_ptr<WindowsCommonListView> create(platform::Scope& owner, platform::Loop* loop,
                                                       std::function<void()> exitApp);
  WindowsCommonListView(platform::Scope& owner, platform::Loop* loop, std::function<void()> exitApp);

  // An alert with the text.
  void ShowWindow(const std::string& text);
  // The busy window "busy", centred; refused while one is open.
  void ShowBusy(const std::string& text);
  // A question: OK ends the lobby at once, Cancel only closes.
  void showAskQuit(const std::string& text);
  // A question: OK runs onAgree (the question still open, closed after), Cancel runs onCancel (closed before).
  void showAskWindow(const std::string& text, AnswerFun onAgree, AnswerFun onCancel);
  void cancelLoginRegistFocus() {}
  // Where the login window remembers the account (none: nothing is remembered).
  void setRememberedAccount(RememberedAccount* account) { account_ = account; }
  // The login window "login" (refused while one is open); its registration button opens showRegist.
  void showLogin();
  // The registration window "regist", centred (refused while one is open); its close button opens showLogin.
  void showRegist();
  // The sign-in reward window "signin", centred, for a signin reply's ret (ConfigData's signConfig).
  void showSignView(int ret);

 private:
  std::shared_ptr<class AskView> ask(const std::string& text, AnswerFun onAgree, AnswerFun onCancel);

  std::function<void()> exitApp_;
  RememberedAccount* account_ = nullptr;
};

}  // namespace application
