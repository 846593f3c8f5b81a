/*
 * Lays out a seat's open melds in a row and keeps the total text beside them. New melds come in
 * through append, one at a time or as a restored list, and each caller then writes the total it
 * was given, as nothing is summed here. initialize empties the row and serves both as the reset
 * between hands and as the first half of dispose.
 */
#include "app/view/fight/JinPaiView.h"

#include "app/model/game/CardStyleData.h"
#include "app/view/common/ArtParts.h"
#include "app/view/fight/JinPaiItem.h"
#include "platform/display/Sprite.h"
#include "platform/display/TextField.h"

namespace app {

JinPaiView::JinPaiView(const std::shared_ptr<platform::DisplayObject>& mc, platform::Scope& owner)
    : owner_(owner), huXiTxt_(ArtParts::textPart(mc, "huXiTxt")), container_(std::make_shared<platform::Sprite>()) {
  container_->setPosition(2, 5);
  if (const auto holder = std::dynamic_pointer_cast<platform::DisplayObjectContainer>(mc)) {
    holder->addChild(container_);
  }
  initialize();
}

JinPaiView::~JinPaiView() { dispose(); }

void JinPaiView::append(CpgData meld, bool isCanShowWei) {
  auto item = JinPaiItem::create(owner_, std::move(meld), 0, isCanShowWei);
  // The offset uses the count before this meld is added, so the first stands at 0 and the third at
  // two widths. This relies on equally wide items.
  item->setX(item->width() * static_cast<double>(items_.size()));
  container_->addChild(item);
  items_.push_back(std::move(item));
}

void JinPaiView::sEatCard(const ClaimedMeld& ob, std::int64_t huXi, bool isCanShowWei) {
  append(CpgData::meld(ob.btFlag, ob.firstCard, ob.eatCard, 0), isCanShowWei);
  showHuXi(huXi);
}

void JinPaiView::showAllEat(const std::vector<CpgData>& cpgDataArr, std::int64_t totalHuXi, bool isCanShowWei) {
  for (const auto& meld : cpgDataArr) {
    append(meld, isCanShowWei);
  }
  showHuXi(totalHuXi);
}

void JinPaiView::showAllWei() {
  for (const auto& item : items_) {
    item->showWei();
  }
}

void JinPaiView::initialize() {
  for (const auto& item : items_) {
    // Clearing the vector alone would only drop this row's references; dispose also ends each
    // item's own listeners and children.
    item->dispose();
  }
  items_.clear();
  showHuXi(0);
}

void JinPaiView::showHuXi(std::int64_t huXi) {
  if (huXiTxt_) {
    huXiTxt_->setText(std::to_string(huXi));
  }
}

std::string JinPaiView::getJinCard() const {
  std::string text;
  for (std::size_t m = 0; m < items_.size(); ++m) {
    text += m == 0 ? "" : "|";
    const auto& cards = items_[m]->cpgData()._cardArr;
    for (std::size_t c = 0; c < cards.size(); ++c) {
      text += (c == 0 ? "" : ",") + std::string(CardStyleData::cardName(cards[c]));
    }
  }
  // Two melds read like "a,b,c|d,e,f。", while an empty row gives an empty string without the
  // closing mark.
  return items_.empty() ? text : text + "。";
}

int JinPaiView::getAllNum() const { return static_cast<int>(items_.size()) * 3; }

void JinPaiView::dispose() {
  initialize();
  if (container_) {
    container_->removeFromParent();
  }
}

}  // namespace app
