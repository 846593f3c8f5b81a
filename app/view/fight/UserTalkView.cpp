/*
 * Shows talk bubbles as children of one view and takes each away when its completion event
 * arrives. The view listens on itself, and the window name carried by the event picks the child to
 * drop. Disposal clears whatever is still on show.
 */
#include "app/view/fight/UserTalkView.h"

#include "app/event/Events.h"
#include "app/event/HasDataEvent.h"
#include "app/event/WindowEvents.h"
#include "app/view/common/PublicFunction.h"
#include "app/view/fight/TalkMovieClip.h"

namespace app {

std::shared_ptr<UserTalkView> UserTalkView::create(platform::Scope& owner, platform::Loop* loop) {
  auto view = std::make_shared<UserTalkView>(owner, loop);
  view->listenTo(view, Events::TALK_MOVIE_COMPLETE, view.get(), &UserTalkView::onTalkComplete);
  return view;
}

UserTalkView::UserTalkView(platform::Scope& owner, platform::Loop* loop) : ScopedView(owner), loop_(loop) {
  setName("userTalkView");
}

void UserTalkView::playMovie(int pos, const std::string& type, std::shared_ptr<UserInfo> userInfo) {
  if (isDisposed()) {
    return;
  }
  addChild(TalkMovieClip::create(scope(), loop_, pos, type, std::move(userInfo)));
}

void UserTalkView::onTalkComplete(HasDataEvent& e) {
  const auto* data = e.dataAs<WindowNameData>();
  if (isDisposed() || data == nullptr) {
    return;
  }
  e.stopPropagation();
  // A name that finds no child, or a child of another type, fails the cast and leaves the view
  // unchanged.
  if (auto bubble = std::dynamic_pointer_cast<TalkMovieClip>(getChildByName(data->namer))) {
    bubble->dispose();
    removeChild(bubble);
  }
}

void UserTalkView::clearAll() {
  // Index 0 is taken on each pass because every removal shortens the list; counting upwards would
  // skip children.
  while (numChildren() > 0) {
    auto child = getChildAt(0);
    if (auto bubble = std::dynamic_pointer_cast<TalkMovieClip>(child)) {
      bubble->dispose();
    }
    removeChild(child);
  }
}

void UserTalkView::dispose() {
  if (!beginDispose()) {
    return;
  }
  clearAll();
  PublicFunction::ClearContain(this);
  ScopedView::dispose();
}

}  // namespace app
