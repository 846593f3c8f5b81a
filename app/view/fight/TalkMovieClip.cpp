/*
 * Builds a short-lived call bubble from library art, plays its voice once and announces its end by
 * an event. The type string selects both the word's frame and the voice, and is sent back with the
 * closing event. The clip does not remove itself when the time is up; it only raises the event.
 * Building must finish before the first showing, because that is when the chosen voice is read.
 */
#include "app/view/fight/TalkMovieClip.h"

#include <array>
#include <utility>

#include "app/event/Events.h"
#include "app/event/Raise.h"
#include "app/event/WindowEvents.h"
#include "app/model/UserInfo.h"
#include "app/model/single/LibData.h"
#include "app/view/common/PublicFunction.h"
#include "platform/assets/Timeline.h"
#include "platform/core/Loop.h"
#include "platform/display/DisplayEvents.h"
#include "platform/display/Sprite.h"

namespace app {
namespace {

struct CallWord {
  const char* type;
  const char* frame;
  const char* voice;
};

// The type is matched as text; each row ties it to a frame label and a sound name.
constexpr std::array<CallWord, 4> CALL_WORDS{{
    {"3", "chi", "call/chi"},
    {"4", "wei", "call/wei"},
    {"5", "peng", "call/peng"},
    {"15", "hu", "call/hu"},
}};

}  // namespace

std::shared_ptr<TalkMovieClip> TalkMovieClip::create(platform::Scope& owner, platform::Loop* loop, int pos,
                                                     std::string type, std::shared_ptr<UserInfo> userInfo) {
  auto clip = std::make_shared<TalkMovieClip>(owner, loop, pos, std::move(type), std::move(userInfo));
  clip->build();
  return clip;
}

TalkMovieClip::TalkMovieClip(platform::Scope& owner, platform::Loop* loop, int pos, std::string type,
                             std::shared_ptr<UserInfo> userInfo)
    : ScopedView(owner), _pos(pos), _type(std::move(type)), _userInfo(std::move(userInfo)), loop_(loop) {
  setName(_type);
}

void TalkMovieClip::build() {
  // init comes first because the next two steps add their art to _contain.
  init();
  createBg();
  createTxt();
  if (loop_) {
    _timeId = scope().callLater(*loop_, SHOW_MS, [this] {
      // Cleared before raising, so timerPending is already false for whoever handles the event.
      _timeId = 0;
      raise(*this, Events::TALK_MOVIE_COMPLETE, WindowNameData{_type});
    });
  }
  // A clip already on the stage would get no added event for that, so it speaks at once.
  if (onStage()) {
    onFirstShown();
  } else {
    listenTo(self(), platform::DisplayEvents::kAddedToStage, [this](platform::Event&) { onFirstShown(); });
  }
}

void TalkMovieClip::init() {
  _contain = std::make_shared<platform::Sprite>();
  addChild(_contain);
}

void TalkMovieClip::createBg() {
  static constexpr std::array<const char*, 3> BACKGROUNDS{"chatPop1", "chatPop4", "chatPop3"};
  // A position outside 0 to 2 gets no background, but the word and voice still follow.
  if (_pos < 0 || _pos >= static_cast<int>(BACKGROUNDS.size())) {
    return;
  }
  if (auto bg = _lib->getClass(BACKGROUNDS[static_cast<std::size_t>(_pos)])) {
    _contain->addChild(std::move(bg));
  }
}

void TalkMovieClip::createTxt() {
  auto word = _lib->getClass("kovPopTxtMc");
  if (word) {
    word->setPosition(24, 16);
    word->setScale(1.3);
    _contain->addChild(word);
  }
  for (const auto& call : CALL_WORDS) {
    // A type not in the table, such as "7", leaves the frame alone and _soundName empty, so the
    // bubble stays silent.
    if (_type == call.type) {
      if (auto clip = std::dynamic_pointer_cast<platform::Timeline>(word)) {
        clip->gotoAndStop(std::string_view(call.frame));
      }
      _soundName = call.voice;
    }
  }
}

void TalkMovieClip::onFirstShown() {
  // Being added to the stage again must not repeat the voice, hence the spoken_ flag.
  if (spoken_ || isDisposed() || _soundName.empty()) {
    return;
  }
  spoken_ = true;
  const bool famale = _userInfo && _userInfo->_isFamale;
  // Without a player record the voice falls back to set 0 with the famale flag off.
  const int voiceSet = _userInfo ? _userInfo->_soundRanIndex : 0;
  PublicFunction::commonPlaySound(*this, _soundName, std::nullopt, true, famale, true, voiceSet);
}

bool TalkMovieClip::timerPending() const { return _timeId != 0 && loop_ && loop_->isPending(_timeId); }

void TalkMovieClip::dispose() {
  if (!beginDispose()) {
    return;
  }
  _timeId = 0;
  PublicFunction::ClearContain(this);
  ScopedView::dispose();
}

}  // namespace app
