#include "app/view/windows/AdmitButView.h"

#include <nlohmann/json.hpp>

#include <algorithm>

#include "app/control/DebugLog.h"
#include "app/control/http/Http.h"
#include "app/event/Raise.h"
#include "app/event/WindowEvents.h"
#include "app/model/RoomInfo.h"
#include "app/model/UserInfo.h"
#include "app/model/single/ConstData.h"
#include "app/model/single/MineData.h"
#include "app/view/common/ArtParts.h"
#include "app/view/common/PublicNumberText.h"
#include "app/view/windows/AbstractWindowsListView.h"
#include "platform/assets/ArtButton.h"
#include "platform/assets/JpegCodec.h"
#include "platform/codec/Base64.h"
#include "platform/display/Bitmap.h"
#include "platform/display/BitmapData.h"
#include "platform/display/PointerEvent.h"
#include "platform/net/FormFields.h"
#include "platform/net/WebAddress.h"

namespace app {
namespace {

constexpr const char* BUSY = "busy";

// The stack the window stands in (its holder's parent), or none.
std::shared_ptr<AbstractWindowsListView> stackOf(const platform::DisplayObject& window) {
  for (auto node = window.parent(); node; node = node->parent()) {
    if (auto stack = std::dynamic_pointer_cast<AbstractWindowsListView>(node)) {
      return stack;
    }
  }
  return nullptr;
}

void closeBusy(const std::weak_ptr<AbstractWindowsListView>& stack) {
  if (const auto open = stack.lock(); open && !open->isDisposed()) {
    open->ClearWindow(BUSY);
  }
}

bool isAccepted(const std::string& reply) {
  const nlohmann::json json = nlohmann::json::parse(reply, nullptr, false);
  if (!json.is_object()) {
    return false;
  }
  const auto ret = json.find("ret");
  return ret != json.end() && ret->is_number_integer() && ret->get<std::int64_t>() == 1;
}

}  // namespace

std::shared_ptr<AdmitButView> AdmitButView::create(platform::Scope& owner, platform::Loop* loop,
                                                   std::shared_ptr<platform::BitmapData> btp) {
  auto window = std::make_shared<AdmitButView>(owner, loop, std::move(btp));
  window->build();
  return window;
}

AdmitButView::AdmitButView(platform::Scope& owner, platform::Loop* loop, std::shared_ptr<platform::BitmapData> btp)
    : AbstractWindowsView(owner, false, true, false, false), loop_(loop), _btp(std::move(btp)) {
  setWindowName(NAME);
}

AdmitButView::~AdmitButView() = default;

std::string AdmitButView::successText(const std::string& baseUrl) {
  // The address goes into mark-up: only a plain web address becomes a link.
  const bool plain = platform::isWebAddress(baseUrl) && std::none_of(baseUrl.begin(), baseUrl.end(), [](char c) {
                       return c == '\'' || c == '<' || c == '>';
                     });
  if (!plain) {
    return "提交成功，";
  }
  return "提交成功，<FONT COLOR='#ffff00'><u><a href='" + baseUrl +
         "/feedback/' target='_blank'>点击查看</a></u></FONT>";
}

void AdmitButView::InitView() {
  AbstractWindowsView::InitView();
  admitBug_ = addArt(ART);
  if (!_btp || _btp->empty()) {
    return;
  }
  picture_ = std::make_shared<platform::Bitmap>(_btp, true);
  picture_->setName("picture");
  const double scale =
      std::min(bitmapw / static_cast<double>(_btp->width()), bitmaph / static_cast<double>(_btp->height()));
  picture_->setScale(scale);
  const double width = admitBug_ ? admitBug_->width() : bitmapw;
  picture_->setPosition((width - picture_->width()) / 2, 50);
  addChild(picture_);
}

void AdmitButView::GetName() {
  if (auto bg = ArtParts::part(admitBug_, "bg")) {
    dragArea = std::move(bg);
  }
  cancelBtn_ = ArtParts::part(admitBug_, "cancelBtn");
  admitBtn_ = ArtParts::part(admitBug_, "admitBtn");
  inputTxt_ = ArtParts::part(admitBug_, "inputTxt");
}

void AdmitButView::InitListen() {
  AbstractWindowsView::InitListen();
  listen(cancelBtn_, platform::PointerEvent::kClick, [this](platform::Event&) {
    if (!submitting_) {
      SendCloseHandle();
    }
  });
  listen(admitBtn_, platform::PointerEvent::kClick, [this](platform::Event&) { onSubmit(); });
}

void AdmitButView::setButtonsEnabled(bool enabled) {
  for (const auto& button : {cancelBtn_, admitBtn_}) {
    if (const auto art = std::dynamic_pointer_cast<platform::ArtButton>(button)) {
      art->setEnabled(enabled);
    } else if (button) {
      button->setMouseEnabled(enabled);
    }
  }
}

void AdmitButView::onSubmit() {
  if (isDisposed() || submitting_) {
    return;
  }
  const std::string text = inputTxt_ ? inputTxt_->text().value_or("") : "";
  if (PublicNumberText::getStrLen(text) < MIN_LENGTH) {
    raise(*this, Events::SHOW_ALERT, AlertData{TOO_SHORT});
    return;
  }
  submitting_ = true;
  setButtonsEnabled(false);
  raise(*this, Events::SHOW_BUSY, AlertData{SUBMITTING});
  if (isDisposed()) {
    return;
  }
  // The delay belongs to the stack, so a report closed meanwhile still closes its busy window.
  const auto stack = stackOf(*this);
  if (loop_ == nullptr) {
    post();
    return;
  }
  std::weak_ptr<AdmitButView> weak = std::static_pointer_cast<AdmitButView>(self());
  std::weak_ptr<AbstractWindowsListView> weakStack = stack;
  (stack ? stack->scope() : scope()).callLater(*loop_, SUBMIT_DELAY_MS, [weak, weakStack] {
    if (const auto window = weak.lock(); window && !window->isDisposed()) {
      window->post();
    } else {
      closeBusy(weakStack);
    }
  });
}

void AdmitButView::post() {
  const auto& own = _mineData->_userInfo;
  const auto& room = _constData->_roomInfo;
  std::string thumb;
  if (_btp && !_btp->empty()) {
    const auto jpeg = platform::JpegCodec::encode(_btp->width(), _btp->height(), _btp->pixels(), JPEG_QUALITY);
    thumb = platform::base64Encode(jpeg);
  }
  if (thumb.empty()) {
    DebugLog::debug("问题截图无法编码，提交时不带截图");
  }
  platform::FormFields fields;
  fields.add("userid", own ? own->_chrId : 0)
      .add("nickname", own ? own->_nikeName : std::string())
      .add("gameid", room ? room->_gameId : 0)
      .add("type", 2)
      .add("source", 1)
      .add("title", "客户端【版本" + _constData->_clientVersion + "】提交的BUG")
      .add("thumb", thumb)
      .add("content", DebugLog::masked(inputTxt_ ? inputTxt_->text().value_or("") : ""));
  // The call is the module's, not the window's: a reply that finds the window closed still closes the busy
  // window.
  std::weak_ptr<AdmitButView> weak = std::static_pointer_cast<AdmitButView>(self());
  std::weak_ptr<AbstractWindowsListView> stack = stackOf(*this);
  auto done = [weak, stack](const std::string& alert) {
    if (const auto window = weak.lock(); window && !window->isDisposed()) {
      window->finish(alert);
    } else {
      closeBusy(stack);
    }
  };
  Http& http = Http::getInstance();
  http.sendEvent(
      Http::ADD_FEEDBACK,
      [done, base = http.baseUrl](const std::string& reply) { done(isAccepted(reply) ? successText(base) : REFUSED); },
      [done](const platform::HttpFailure&) { done(FAILED); }, std::move(fields));
}

void AdmitButView::finish(const std::string& alert) {
  const auto keep = self();
  raise(*this, Events::SHOW_ALERT, AlertData{alert});
  if (isDisposed()) {
    return;
  }
  raise(*this, Events::CLOSE_WINDOW, WindowNameData{BUSY});
  if (!isDisposed()) {
    SendCloseHandle();
  }
}

void AdmitButView::Dispose() {
  if (isDisposed()) {
    return;
  }
  admitBug_.reset();
  picture_.reset();
  cancelBtn_.reset();
  admitBtn_.reset();
  inputTxt_.reset();
  _btp.reset();
  AbstractWindowsView::Dispose();
}

}  // namespace app
