#pragma once

#include <memory>

#include "app/view/windows/AbstractWindowsView.h"

namespace platform {
class TextField;
}

namespace application {

struct SignInfo;

// The sign-in reward window "signin" (art "signin_link"): "+" the day's reward "金币", which joins the
// logged-in player's gold. Only one, not draggable, opens plainly, no mask; "btnClose" closes it.
class SigninView : public app::AbstractWindowsView {
 public:
  static constexpr const char* NAME = "signin";
  static constexpr const char* ART = "signin_link";

  static std::shared_ptr<SigninView> create(platform::Scope& owner);
  explicit SigninView(platform::Scope& owner);

  // With a signin reply whose ret is 0: the reward of day signDays (the first to the seventh) is shown and
  // added to the player's gold.
  void setMySignInfo(const SignInfo* sign, int ret);
  const std::shared_ptr<platform::TextField>& goldText() const { return txtGold_; }

 protected:
  void InitView() override;
  void GetName() override;
  void InitListen() override;

 private:
  std::shared_ptr<platform::DisplayObject> art_;
  std::shared_ptr<platform::TextField> txtGold_;
};

}  // namespace application
