#pragma once

#include <functional>
#include <memory>
#include <string>

#include "app/view/windows/AbstractWindowsView.h"

namespace platform {
class Event;
class TextField;
}  // namespace platform

namespace application {

// The registration window "regist" (art "regist_link"): name and the password twice, letters, digits and
// "_" only, the passwords masked and at most 24 characters like the login's. Only one, draggable by "bg",
// opens plainly, needs the mask. Its button checks the fields in order, stopping at the first that fails
// with an alert, then sends the registration request 1/2.
class RegistView : public app::AbstractWindowsView {
 public:
  static constexpr const char* NAME = "regist";
  static constexpr const char* ART = "regist_link";
  static constexpr const char* SHOWLOGIN = "ShowLoginView";
  static constexpr const char* NAME_SHORT_TEXT = "账号长度不够!";
  static constexpr const char* PASSWORD_SHORT_TEXT = "密码长度不够!";
  static constexpr const char* PASSWORDS_DIFFER_TEXT = "两次输入密码不一致!";
  static constexpr const char* BANNED_TEXT = "账号含有违禁词，请重新输入!";
  static constexpr const char* BUSY_TEXT = "注册中";
  static constexpr std::size_t PASSWORD_MAX = 24;

  static std::shared_ptr<RegistView> create(platform::Scope& owner);
  explicit RegistView(platform::Scope& owner);

  const std::shared_ptr<platform::TextField>& nameField() const { return nameTxt_; }
  const std::shared_ptr<platform::TextField>& passwordField() const { return pw1Txt_; }
  const std::shared_ptr<platform::TextField>& repeatField() const { return pw2Txt_; }
  const std::shared_ptr<platform::DisplayObject>& art() const { return art_; }

  void registPress();
  // The factory's wiring of "ShowLoginView", run after the window has closed.
  std::function<void()> showLogin;

 protected:
  void InitView() override;
  void GetName() override;
  void InitListen() override;

 private:
  void onNameInput(platform::Event& event);

  std::shared_ptr<platform::DisplayObject> art_;
  std::shared_ptr<platform::TextField> nameTxt_;
  std::shared_ptr<platform::TextField> pw1Txt_;
  std::shared_ptr<platform::TextField> pw2Txt_;
};

}  // namespace application
