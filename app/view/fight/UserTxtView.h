#pragma once

#include <cstdint>
#include <memory>
#include <string>

namespace platform {
class DisplayObject;
class TextField;
}  // namespace platform

namespace app {

class UserInfo;

// A seat's name and gold texts on the seat's art child "userTxtView". Players' texts are plain text.
class UserTxtView {
 public:
  explicit UserTxtView(const std::shared_ptr<platform::DisplayObject>& art);

  // Values above this show as ten-thousands followed by "W" when a player is loaded.
  static constexpr std::int64_t SHORT_ABOVE = 99999999;
  static std::string shortGold(std::int64_t value);

  const std::shared_ptr<UserInfo>& playerData() const { return _playerData; }
  void loadData(std::shared_ptr<UserInfo> userInfo);
  void updateUser(const UserInfo& userInfo);
  void initialize();
  void dispose();

 private:
  std::shared_ptr<platform::TextField> _nameTxt;
  std::shared_ptr<platform::TextField> _goldTxt;
  std::shared_ptr<UserInfo> _playerData;
};

}  // namespace app
