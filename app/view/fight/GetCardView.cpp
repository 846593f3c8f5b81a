/*
 * Shows at most one card on a given piece of table art: updateCard() replaces the card before it,
 * and clear() removes it.
 */
#include "app/view/fight/GetCardView.h"

#include "app/model/game/CardCode.h"
#include "app/model/game/CardStyleData.h"
#include "app/view/fight/CardView.h"
#include "platform/display/FilterRendering.h"
#include "platform/display/GlowFilter.h"

namespace app {

// Art that is missing or no container leaves art_ null. updateCard() then still makes a card but
// attaches it nowhere, and x() and y() give 0.
GetCardView::GetCardView(const std::shared_ptr<platform::DisplayObject>& art)
    : art_(std::dynamic_pointer_cast<platform::DisplayObjectContainer>(art)) {
  if (art_) {
    art_->setMouseEnabled(false);
    art_->setMouseChildren(false);
  }
}

GetCardView::~GetCardView() = default;

void GetCardView::updateCard(int cardId, bool isNeedFilter) {
  clear();
  card_ = CardView::create(cardId);
  if (isNeedFilter) {
    platform::setFilters(*card_, platform::FilterList{std::make_shared<platform::GlowFilter>(
                                     GLOW_COLOR, GLOW_ALPHA, GLOW_BLUR, GLOW_BLUR, GLOW_STRENGTH)});
  }
  // Codes that are no face are forced to the single card's size; faces keep their own.
  if (!CardCode::isFace(cardId)) {
    card_->setWidth(CardStyleData::CARD_SINGLE_WIDTH);
    card_->setHeight(CardStyleData::CARD_SINGLE_HEIGHT);
  }
  if (art_) {
    art_->addChild(card_);
  }
}

void GetCardView::clear() {
  if (card_) {
    card_->removeFromParent();
    // Dropping the pointer makes a second clear() harmless.
    card_.reset();
  }
}

double GetCardView::x() const { return art_ ? art_->x() : 0; }

double GetCardView::y() const { return art_ ? art_->y() : 0; }

void GetCardView::dispose() {
  clear();
  art_.reset();
}

}  // namespace app
