#pragma once

#include <functional>
#include <memory>
#include <string>

#include "application/event/Events.h"
#include "application/view/GetSingleClassSprite.h"
#include "platform/core/Scope.h"

namespace app {
class HeadImage;
}

namespace platform {
class DisplayObject;
class Event;
class Loop;
class TextField;
}  // namespace platform

namespace application {

class GameListHall;
struct UserInfo;

// The player panel on the art "mcUserinfo": name, gold, chip balance, the picture in "mcHead" /
// "mcHeadContainer", and the safe quit.
class HallUserInfo : public GetSingleClassSprite {
 public:
  static constexpr const char* SHOW_LOGIN = Events::SHOW_LOGIN;
  static constexpr const char* GIRL_HEAD = "girl_head";
  static constexpr const char* BOY_HEAD = "boy_head";
  // Gold above this shows in ten-thousands followed by "W".
  static constexpr double SHORT_ABOVE = 99999999;

  HallUserInfo(platform::Scope& owner, platform::Loop& loop, GameListHall& hall);
  ~HallUserInfo() override;

  // The panel's art, once the hall's art is built.
  void setArt(const std::shared_ptr<platform::DisplayObject>& art);
  // With a player the panel shows it; without one the login window opens and the panel stays as it was.
  void updateUserInfo(std::shared_ptr<UserInfo> player = nullptr);
  // The whole part of the gold; above SHORT_ABOVE the whole part of gold / 10000 and "W".
  static std::string goldText(double gold);

  const std::shared_ptr<UserInfo>& shownUser() const { return shownUser_; }
  const std::shared_ptr<app::HeadImage>& headImage() const { return head_; }
  void dispose() override;

 private:
  void show(const UserInfo& player);
  void onSafeQuit(platform::Event& event);

  platform::Scope scope_;
  platform::Loop& loop_;
  GameListHall& hall_;
  std::shared_ptr<UserInfo> shownUser_;
  std::shared_ptr<platform::DisplayObject> art_;
  std::shared_ptr<platform::TextField> txtUserName_;
  std::shared_ptr<platform::TextField> txtScore_;
  std::shared_ptr<platform::TextField> txtInsure_;
  std::shared_ptr<platform::DisplayObject> headContainer_;
  std::shared_ptr<app::HeadImage> head_;
};

}  // namespace application
