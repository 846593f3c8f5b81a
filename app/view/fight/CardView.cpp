/*
 * Builds a card from library art chosen by its id and shows its states by changing the art's
 * frame, its "line" part and a dark mask on top. create() must be used rather than the constructor
 * alone, since build() looks up the art and its parts. The drop-target state is not stored in
 * fields: hitMouse() writes it into the art, and isHitLine() and isHitBg() read it back from
 * there.
 */
#include "app/view/fight/CardView.h"

#include "app/control/DebugLog.h"
#include "app/model/game/CardCode.h"
#include "app/model/game/CardStyleData.h"
#include "app/model/single/LibData.h"
#include "app/view/common/ArtParts.h"
#include "platform/assets/Timeline.h"
#include "platform/display/Shape.h"
#include "platform/display/Stage.h"

namespace app {

std::shared_ptr<CardView> CardView::create(int id_t) {
  auto card = std::make_shared<CardView>(id_t);
  card->build();
  return card;
}

CardView::CardView(int cardId)
    : _id_t(cardId), _orgNum(CardCode::orgNum(cardId)), _pointNum(CardCode::pointNum(cardId)) {}

CardView::~CardView() = default;

std::string CardView::artName(int id) {
  if (!CardCode::isFace(id)) {
    return "beim";
  }
  const int code = CardCode::orgNum(id);
  // Codes up to 10 are used as they are, so 3 gives "d3"; above that 11 is taken off, so 12 gives
  // "x1" and 21 gives "x10".
  return code <= 10 ? "d" + std::to_string(code) : "x" + std::to_string(code - 11);
}

void CardView::build() {
  setMouseChildren(false);
  // Only logged: the card is still built, so a bad id does not leave a gap on the table.
  if (!CardCode::isWireCard(_id_t)) {
    DebugLog::debug("未知的牌,显示为牌背:id=" + std::to_string(_id_t));
  }
  const std::string symbol = artName(_id_t);
  art_ = _lib->getClass(symbol);
  if (!art_) {
    DebugLog::debug("缺少牌的素材:" + symbol);
    // An empty sprite stands in, so art_ is never null after build() and the code below needs no
    // check.
    art_ = std::make_shared<platform::Sprite>();
  }
  addChild(art_);
  bg_ = ArtParts::part(art_, "bg");
  line_ = ArtParts::part(art_, "line");
  if (line_) {
    line_->setVisible(false);
  }
  // A back's own size is that of its body: the drop marker, hidden to its left, is no part of the card.
  const bool face = CardCode::isFace(_id_t);
  const auto& body = bg_ ? bg_ : art_;
  const double w = face ? CardStyleData::CARD_SINGLE_WIDTH : body->width();
  const double h = face ? CardStyleData::CARD_SINGLE_HEIGHT : body->height();
  mask_ = std::make_shared<platform::Shape>();
  mask_->graphics().fillRect({0, 0, w, h}, 0x000000, 0.4);
  mask_->setVisible(false);
  // Added last, so that it lies over the art and darkens it.
  addChild(mask_);
}

void CardView::showFrame(const char* label) {
  // Art that is not a timeline has no frames, and the call then does nothing.
  if (auto* clip = dynamic_cast<platform::Timeline*>(art_.get())) {
    clip->gotoAndStop(label);
  }
}

void CardView::isSelect(bool selected) {
  selected_ = selected;
  if (CardCode::isFace(_id_t)) {
    showFrame(selected ? "select" : "normal");
  }
}

void CardView::hitMouse() {
  if (!bg_ || !line_ || stage() == nullptr) {
    return;
  }
  const platform::Point pointer = stage()->pointer();
  // The line is tested first and wins where it overlaps the body. Its hit also puts the frame back
  // to "normal", so one test never leaves both marks on.
  if (line_->boundsIn(nullptr).contains(pointer)) {
    line_->setVisible(true);
    showFrame("normal");
    return;
  }
  line_->setVisible(false);
  showFrame(bg_->boundsIn(nullptr).contains(pointer) ? "hit" : "normal");
}

bool CardView::isHitLine() const { return line_ && line_->visible(); }

bool CardView::isHitBg() const {
  const auto* clip = dynamic_cast<const platform::Timeline*>(art_.get());
  return bg_ && clip != nullptr && clip->currentLabel() == "hit";
}

void CardView::initialize() {
  if (!line_) {
    return;
  }
  // Changes the look only; the stored selection stays as isSelect() last set it.
  line_->setVisible(false);
  showFrame("normal");
}

void CardView::enableMask(bool isEnble) {
  if (mask_) {
    mask_->setVisible(isEnble);
  }
}

bool CardView::isLight() const { return !mask_ || !mask_->visible(); }

}  // namespace app
