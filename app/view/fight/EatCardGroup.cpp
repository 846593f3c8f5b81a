/*
 * Builds one item per candidate, wires its pointer events and keeps the candidate of the last
 * click. update() starts with clear(), so a new row begins without the old items, listeners or
 * selection. The listeners have a scope of their own, which lets them be renewed while the row
 * itself lives on.
 */
#include "app/view/fight/EatCardGroup.h"

#include "app/event/Events.h"
#include "app/event/Raise.h"
#include "app/view/common/PublicFunction.h"
#include "app/view/fight/JinPaiItem.h"
#include "platform/display/PointerEvent.h"

namespace app {

std::shared_ptr<EatCardGroup> EatCardGroup::create(platform::Scope& owner) {
  return std::make_shared<EatCardGroup>(owner);
}

EatCardGroup::EatCardGroup(platform::Scope& owner)
    : ScopedView(owner), itemListeners_(std::make_unique<platform::Scope>(scope())) {}

EatCardGroup::~EatCardGroup() = default;

void EatCardGroup::update(const std::vector<CpgData>& cpgDataArr) {
  clear();
  if (isDisposed()) {
    return;
  }
  for (const auto& candidate : cpgDataArr) {
    auto item = JinPaiItem::create(scope(), candidate, 0);
    // Counts the items placed so far, so it must run before the push below: with items 40 wide the
    // places are 0, 41 and 82.
    item->setX(static_cast<double>(items_.size()) * (item->width() + 1));
    // The listeners hold the item weakly, so they do not keep it alive after the row has let it
    // go.
    const std::weak_ptr<JinPaiItem> weak = item;
    itemListeners_->listen(item, platform::PointerEvent::kOver, [weak](platform::Event&) {
      if (const auto it = weak.lock()) it->showBorder(true);
    });
    itemListeners_->listen(item, platform::PointerEvent::kOut, [weak](platform::Event&) {
      if (const auto it = weak.lock()) it->showBorder(false);
    });
    itemListeners_->listen(item, platform::PointerEvent::kClick, [this, weak](platform::Event&) {
      if (const auto it = weak.lock()) onClick(it);
    });
    addChild(item);
    items_.push_back(std::move(item));
  }
}

void EatCardGroup::onClick(const std::shared_ptr<JinPaiItem>& item) {
  if (isDisposed()) {
    return;
  }
  // Stored before the event is raised, so a listener can already read it from curSelectCpgData().
  _curSelectCpgData = item->cpgData();
  // Whoever hears it may close the dialog and this row with it: nothing of the row is touched afterwards.
  raise(*this, Events::SELECT_ONE_GROUP, {}, false);
}

void EatCardGroup::clear() {
  // The listeners end before their items are disposed.
  itemListeners_->dispose();
  for (const auto& item : items_) {
    item->dispose();
  }
  items_.clear();
  _curSelectCpgData.reset();
  // When dispose() calls this no new scope is made, as nothing will listen again.
  if (!isDisposed()) {
    itemListeners_ = std::make_unique<platform::Scope>(scope());
  }
}

void EatCardGroup::dispose() {
  if (!beginDispose()) {
    return;
  }
  clear();
  PublicFunction::ClearContain(this);
  ScopedView::dispose();
}

}  // namespace app
