#pragma once

#include <memory>
#include <string>

#include "app/view/ScopedView.h"

namespace platform {
class Loop;
}

namespace app {

class HasDataEvent;
class UserInfo;

// A seat's call bubbles, each a TalkMovieClip named by its call type; each goes when its time is over.
class UserTalkView : public ScopedView {
 public:
  static std::shared_ptr<UserTalkView> create(platform::Scope& owner, platform::Loop* loop);
  UserTalkView(platform::Scope& owner, platform::Loop* loop);

  void playMovie(int pos, const std::string& type, std::shared_ptr<UserInfo> userInfo);
  void clearAll();
  void dispose() override;

 private:
  void onTalkComplete(HasDataEvent& e);

  platform::Loop* loop_;
};

}  // namespace app
