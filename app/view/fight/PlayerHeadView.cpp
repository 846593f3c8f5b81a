#include "app/view/fight/PlayerHeadView.h"

namespace app {

void PlayerHeadView::updateCamera(std::vector<std::uint8_t> frame) {
  frames_.push_back(std::move(frame));
  if (frames_.size() > MAX_FRAMES) {
    frames_.erase(frames_.begin());
  }
}

}  // namespace app
