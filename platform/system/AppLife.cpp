/*
 * Runs or drops the back key's handler, ends the loop, and counts frames through a loop hook.
 * Handlers and waits are tied to an owner scope, whose end stops them from running.
 */
#include "platform/system/AppLife.h"

#include <memory>

namespace platform {

void AppLife::setBackKeyHandler(std::function<void()> handler, Scope& owner) {
  backKey_ = std::move(handler);
  backKeyOwner_ = owner.token();
}

void AppLife::pressBackKey() {
  if (backKey_ && backKeyOwner_.alive()) {
    // A copy: the handler may replace itself.
    const std::function<void()> handler = backKey_;
    handler();
    return;
  }
  backKey_ = nullptr;
  exit(0);
}

void AppLife::exit(int code) { loop_.quit(code); }

// The hook and the owner's registration share one Wait, and whichever acts first, the last tick or
// the disposal, removes the hook. With 2 frames, the first tick leaves 1 and returns; the second
// leaves 0 and runs fn.
void AppLife::afterFrames(int frames, std::function<void()> fn, Scope& owner) {
  if (!fn || owner.isDisposed()) return;
  if (frames <= 0) {
    owner.post(loop_, std::move(fn));
    return;
  }
  struct Wait {
    int left;
    FrameHookId hook = 0;
    RegistrationId registration = 0;
  };
  auto wait = std::make_shared<Wait>(Wait{frames});
  const std::shared_ptr<ScopeState> state = owner.state();
  wait->hook = loop_.addFrameHook([this, wait, state, fn = std::move(fn)] {
    if (--wait->left > 0) return;
    loop_.removeFrameHook(wait->hook);
    state->remove(wait->registration);
    if (!state->disposed()) fn();
  });
  wait->registration = owner.add([weak = loop_.weak(), wait] {
    if (auto loop = weak.lock()) (*loop)->removeFrameHook(wait->hook);
  });
}

}  // namespace platform
