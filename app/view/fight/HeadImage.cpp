/*
 * Shows a player's picture over a default symbol that stays until a decoded picture replaces it.
 * updateHeadImg checks the path and starts a fetch, pictureBytes checks the reply and starts
 * decoding, and pictureLoaded swaps the children. The request counter links these steps, so a
 * reply or a decoded picture that belongs to an older request is dropped. A refusal along the way
 * leaves a usable picture on display.
 */
#include "app/view/fight/HeadImage.h"

#include "app/control/DebugLog.h"
#include "app/control/http/Http.h"
#include "app/model/single/LibData.h"
#include "platform/assets/PictureLoader.h"
#include "platform/display/Bitmap.h"
#include "platform/display/BitmapData.h"

namespace app {

bool HeadImage::isPicturePath(std::string_view path) {
  // Rejects absolute paths and any "..", so "pics/12.png" passes while "/a.png" and "a/../b.png"
  // do not.
  if (path.empty() || path.size() > MAX_PATH_LENGTH || path.front() == '/' || path.find("..") != path.npos) {
    return false;
  }
  for (const char c : path) {
    // A colon, a percent sign, a question mark or a space is outside this set, so a full address
    // with a scheme, an escaped character or a query is refused too.
    const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
                       c == '.' || c == '/' || c == '-';
    if (!plain) {
      return false;
    }
  }
  return true;
}

HeadImage::HeadImage(platform::Scope& owner, platform::Loop* loop) : ScopedView(owner), loop_(loop) {}

std::shared_ptr<HeadImage> HeadImage::create(platform::Scope& owner, platform::Loop* loop, int picType,
                                             const std::string& picPath, const std::string& defalutImg, int sx, int sy,
                                             int w, int h) {
  auto head = std::make_shared<HeadImage>(owner, loop);
  head->init(picType, picPath, defalutImg, sx, sy, w, h);
  return head;
}

void HeadImage::init(int picType, const std::string& picPath, const std::string& defalutImg, int sx, int sy, int w,
                     int h) {
  type_ = picType;
  defaultName_ = defalutImg;
  defaultHeadImg_ = _lib->getClass(defalutImg);
  if (!defaultHeadImg_) {
    DebugLog::debug("HeadImage: no symbol " + defalutImg);
    // An empty sprite stands in for the missing symbol, so the sizing and showDefault below have
    // an object to work with.
    defaultHeadImg_ = std::make_shared<platform::Sprite>();
  }
  addChild(defaultHeadImg_);
  // The natural size is read before any scaling; a positive w or h then replaces it. pictureLoaded
  // sizes the player's picture from these two values.
  deaultw_ = defaultHeadImg_->width();
  deaulth_ = defaultHeadImg_->height();
  defaultHeadImg_->setPosition(sx, sy);
  if (w > 0) {
    defaultHeadImg_->setWidth(w);
    deaultw_ = w;
  }
  if (h > 0) {
    defaultHeadImg_->setHeight(h);
    deaulth_ = h;
  }
  updateHeadImg(picType, picPath, sx, sy);
}

bool HeadImage::showsDefault() const { return numChildren() == 1 && getChildAt(0) == defaultHeadImg_; }

void HeadImage::showDefault() {
  removeChildren();
  addChild(defaultHeadImg_);
}

void HeadImage::updateHeadImg(int picType, const std::string& picPath, int sx, int sy) {
  if (isDisposed()) {
    return;
  }
  type_ = picType;
  if (picType == 0) {
    // The bump makes a reply still on its way stale, so it can't cover the default picture later.
    ++request_;
    showDefault();
    return;
  }
  if (picPath == url_) {
    return;
  }
  url_ = picPath;
  startx_ = sx;
  starty_ = sy;
  // Taken before the path is checked, so even a refused path cancels the request before it.
  const unsigned request = ++request_;
  if (!(source_ ? source_->accepts(picPath) : isPicturePath(picPath))) {
    DebugLog::debug("HeadImage: refused picture path");
    showDefault();
    return;
  }
  if (loop_ == nullptr) {
    return;
  }
  auto token = scope().token();
  auto done = [this, token, request](const std::string& text) {
    // The token is tested first, because `this` may be read only while the scope is alive.
    if (token.alive() && request == request_) {
      pictureBytes(text);
    }
  };
  if (source_) {
    source_->fetch(scope(), picPath, std::move(done));
  } else {
    Http::getInstance().sendEvent(picPath, std::move(done));
  }
}

void HeadImage::pictureBytes(const std::string& bytes) {
  if (isDisposed()) {
    return;
  }
  if (bytes.size() > MAX_PICTURE_BYTES) {
    DebugLog::debug("HeadImage: picture of " + std::to_string(bytes.size()) + " bytes refused");
    return;
  }
  if (source_ && !source_->decodable(bytes)) {
    DebugLog::debug("HeadImage: picture refused before decoding");
    return;
  }
  if (loop_ == nullptr) {
    return;
  }
  // Decoding finishes later, so the counter is captured again: a request made in the meantime
  // makes this picture stale.
  const unsigned request = request_;
  platform::PictureLoader::decode(*loop_, scope(), bytes, [this, request](std::shared_ptr<platform::BitmapData> pic) {
    if (request == request_) {
      pictureLoaded(pic);
    }
  });
}

void HeadImage::pictureLoaded(const std::shared_ptr<platform::BitmapData>& picture) {
  if (isDisposed() || !picture || picture->empty()) {
    return;
  }
  removeChildren();
  auto shown = std::make_shared<platform::Bitmap>(picture, true);
  // With OVERLAP 8, a default of 100 x 100 at 0, 0 gives a picture at -8, -8 that is 116 x 116.
  shown->setPosition(startx_ - OVERLAP, starty_ - OVERLAP);
  shown->setWidth(deaultw_ + 2 * OVERLAP);
  shown->setHeight(deaulth_ + 2 * OVERLAP);
  addChild(shown);
}

void HeadImage::dispose() {
  if (!beginDispose()) {
    return;
  }
  removeChildren();
  defaultHeadImg_.reset();
  source_.reset();
  ScopedView::dispose();
}

}  // namespace app
