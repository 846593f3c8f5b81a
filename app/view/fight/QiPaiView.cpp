/*
 * Lays out one seat's discards as a grid of small card pictures and keeps a matching list of face
 * codes. The list's length picks the cell for the next picture, so pictures and codes are added
 * and cleared together. The report text is built from the codes alone.
 */
#include "app/view/fight/QiPaiView.h"

#include "app/control/DebugLog.h"
#include "app/model/game/CardCode.h"
#include "app/model/game/CardStyleData.h"
#include "app/model/single/LibData.h"
#include "app/view/common/ArtParts.h"
#include "platform/display/Sprite.h"

namespace app {

QiPaiView::QiPaiView(const std::shared_ptr<platform::DisplayObject>& art)
    : art_(std::dynamic_pointer_cast<platform::DisplayObjectContainer>(art)),
      box_(std::make_shared<platform::Sprite>()) {
  box_->setName("qiPaiContain");
  if (art_) {
    art_->addChild(box_);
  }
}

QiPaiView::~QiPaiView() = default;

void QiPaiView::addItem(int cardId) {
  if (!CardCode::isFace(cardId)) {
    DebugLog::debug("弃牌不是牌面,未显示:id=" + std::to_string(cardId));
    return;
  }
  if (faces_.size() >= MAX_DISCARDS) {
    DebugLog::debug("弃牌已满,未显示:id=" + std::to_string(cardId));
    return;
  }
  const int face = CardCode::orgNum(cardId);
  auto item = LibData::instance()->getClass("littleCard");
  if (!item) {
    DebugLog::debug("缺少弃牌的素材:littleCard");
    // An empty sprite takes the cell, so the list and the later positions stay in step.
    item = std::make_shared<platform::Sprite>();
  }
  ArtParts::gotoAndStop(item.get(), face);
  // Taken before the push, so it is zero-based: the eighth discard has index 7 and lands in column
  // 2, row 1.
  const int index = static_cast<int>(faces_.size());
  item->setPosition((index % PER_ROW) * CardStyleData::LCARD_W, (index / PER_ROW) * CardStyleData::LCARD_H);
  faces_.push_back(face);
  box_->addChild(std::move(item));
}

void QiPaiView::addList(const std::vector<int>& arr) {
  for (const int id : arr) {
    addItem(id);
  }
}

std::string QiPaiView::getQiPaiCard() const {
  std::string text;
  for (std::size_t i = 0; i < faces_.size(); ++i) {
    text += CardStyleData::cardName2(faces_[i]);
    text += i + 1 < faces_.size() ? "，" : "。";
  }
  return text;
}

void QiPaiView::initialize() {
  box_->removeChildren();
  faces_.clear();
}

// Unlike initialize, this also drops the art, so cards added later would fill a detached box.
void QiPaiView::dispose() {
  initialize();
  if (art_) {
    art_->removeChildren();
  }
  art_.reset();
}

}  // namespace app
