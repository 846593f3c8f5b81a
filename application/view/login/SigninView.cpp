/*
 * Shows the reward of one sign-in reply and credits it to the player record that ConfigData
 * shares. The art has to be fetched in InitView first, because GetName and InitListen look their
 * parts up in it; setMySignInfo then fills the finished window.
 */
#include "application/view/login/SigninView.h"

#include <algorithm>
#include <cstdint>
#include <string>

#include "app/view/common/ArtParts.h"
#include "application/model/SignInfo.h"
#include "application/model/single/ConfigData.h"
#include "platform/display/PointerEvent.h"
#include "platform/display/TextField.h"

namespace application {

std::shared_ptr<SigninView> SigninView::create(platform::Scope& owner) {
  auto view = std::make_shared<SigninView>(owner);
  view->setWindowName(NAME);
  view->build();
  return view;
}

SigninView::SigninView(platform::Scope& owner) : AbstractWindowsView(owner, true, false, false, false) {}

void SigninView::InitView() {
  AbstractWindowsView::InitView();
  art_ = addArt(ART);
}

void SigninView::GetName() { txtGold_ = app::ArtParts::textPart(art_, "txtGold"); }

void SigninView::InitListen() {
  AbstractWindowsView::InitListen();
  listen(app::ArtParts::part(art_, "btnClose"), platform::PointerEvent::kClick,
         [this](platform::Event&) { SendCloseHandle(); });
}

void SigninView::setMySignInfo(const SignInfo* sign, int ret) {
  if (ret != 0 || sign == nullptr) {
    return;
  }
  // Day 1 reads index 0 and day 7 index 6; a signDays of 0 gives -1, held at 0, and 9 gives 8,
  // held at 6.
  const std::size_t day = static_cast<std::size_t>(std::clamp<std::int64_t>(std::int64_t{sign->signDays} - 1, 0, 6));
  const int reward = sign->signConfig[day];
  if (txtGold_) {
    txtGold_->setText("+" + std::to_string(reward) + "金币");
  }
  // The gold is added on each call that gets this far, text field or not, so call this once per
  // reply.
  if (const auto& user = ConfigData::instance()->_myUserInfo) {
    user->_gold += reward;
  }
}

}  // namespace application
