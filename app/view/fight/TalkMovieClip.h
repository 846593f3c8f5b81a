#pragma once

#include <memory>
#include <string>

#include "app/view/ScopedView.h"

namespace platform {
class Loop;
class Sprite;
}  // namespace platform

namespace app {

class UserInfo;

// One call bubble of a seat: the background of the seat's screen position, the word of the call (吃, 偎, 碰,
// 胡 for the types "3", "4", "5", "15") and the speaker's voice saying it when it first shows. After 2000 ms
// it raises TALK_MOVIE_COMPLETE {namer: the type}, bubbling to its seat's UserTalkView.
class TalkMovieClip : public ScopedView {
 public:
  static constexpr const char* TALK_MOVIE_COMPLETE = "TALK_MOVIE_COMPLETE";
  static constexpr int SHOW_MS = 2000;

  static std::shared_ptr<TalkMovieClip> create(platform::Scope& owner, platform::Loop* loop, int pos, std::string type,
                                               std::shared_ptr<UserInfo> userInfo);
  TalkMovieClip(platform::Scope& owner, platform::Loop* loop, int pos, std::string type,
                std::shared_ptr<UserInfo> userInfo);

  const std::string& soundName() const { return _soundName; }
  const std::string& type() const { return _type; }
  bool timerPending() const;
  void dispose() override;

 protected:
  virtual void init();
  virtual void createBg();
  virtual void createTxt();

  std::shared_ptr<platform::Sprite> _contain;
  int _pos;
  std::string _type;
  std::shared_ptr<UserInfo> _userInfo;
  std::string _soundName;

 private:
  void build();
  void onFirstShown();

  platform::Loop* loop_;
  platform::TimerId _timeId = 0;
  bool spoken_ = false;
};

}  // namespace app
