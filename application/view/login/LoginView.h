#pragma once

#include <functional>
#include <memory>
#include <string>

#include "app/view/windows/AbstractWindowsView.h"

namespace platform {
class TextField;
}

namespace application {

class CheckBox;
class RememberedAccount;

// The login window "login" (art "login_link"): name, password (letters, digits and "_", at most 24, masked)
// and the remember box, filled from the remembered account. Only one, draggable by "bg", scales in, needs
// the mask. Its login button checks the fields and sends the login; every press stores the account.
class LoginView : public app::AbstractWindowsView {
 public:
  static constexpr const char* NAME = "login";
  static constexpr const char* ART = "login_link";
  static constexpr const char* BOX_ART = "remember_link";
  static constexpr const char* SHOWREGIST = "ShowRegistView";
  static constexpr const char* NO_NAME_TEXT = "帐号不能为空!";
  static constexpr const char* NO_PASSWORD_TEXT = "密码不能为空!";
  static constexpr std::size_t PASSWORD_MAX = 24;

  // `account`: where the account is remembered (none: nothing is); `exitApp` ends the lobby.
  static std::shared_ptr<LoginView> create(platform::Scope& owner, RememberedAccount* account,
                                           std::function<void()> exitApp);
  LoginView(platform::Scope& owner, RememberedAccount* account, std::function<void()> exitApp);

  const std::shared_ptr<platform::TextField>& nameField() const { return txtUserName_; }
  const std::shared_ptr<platform::TextField>& passwordField() const { return txtPassword_; }
  const std::shared_ptr<platform::TextField>& errorLine() const { return txtError_; }
  const std::shared_ptr<CheckBox>& rememberBox() const { return box_; }
  const std::shared_ptr<platform::DisplayObject>& art() const { return art_; }

  void loginPress();
  // The factory's wiring of "ShowRegistView": the window has closed by then, so the event reaches only
  // listeners on the window itself.
  std::function<void()> showRegist;

 protected:
  void InitView() override;
  void GetName() override;
  void InitListen() override;
  void Dispose() override;

 private:
  void fill();

  RememberedAccount* account_;
  std::function<void()> exitApp_;
  std::shared_ptr<platform::DisplayObject> art_;
  std::shared_ptr<platform::TextField> txtUserName_;
  std::shared_ptr<platform::TextField> txtPassword_;
  std::shared_ptr<platform::TextField> txtError_;
  std::shared_ptr<CheckBox> box_;
};

}  // namespace application
