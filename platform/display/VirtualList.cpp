/*
 * Shows a long list through a few recycled rows. Changes to the items or the scroll position end
 * in layout, which frees the slots outside the view, binds them to the items that came in, and
 * places each used row by its index and the scroll. A press starts listeners on the stage that
 * either drag the scroll position or end as a tap that selects. Factories, binders and rows run
 * outside code that may change or dispose the list, so layout and the tap check the list's state
 * again afterwards.
 */
#include "platform/display/VirtualList.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "platform/display/PointerEvent.h"
#include "platform/display/Stage.h"

namespace platform {

std::shared_ptr<VirtualList> VirtualList::create(Options options, RowFactory makeRow, Binder bind) {
  auto list = std::make_shared<VirtualList>(std::move(options), std::move(makeRow), std::move(bind));
  list->addChild(list->content_);
  list->addChild(list->mask_);
  list->content_->setMask(list->mask_);
  // Presses are heard from the start; moves and releases just while a press is followed.
  list->listen(PointerEvent::kDown, list.get(), &VirtualList::onDown);
  return list;
}

VirtualList::VirtualList(Options options, RowFactory makeRow, Binder bind)
    : options_(std::move(options)),
      makeRow_(std::move(makeRow)),
      bind_(std::move(bind)),
      content_(std::make_shared<Sprite>()),
      mask_(std::make_shared<Sprite>()) {
  // A negative size becomes an empty box, and a row height of at least 1 allows the divisions by
  // it later on.
  options_.width = std::max(options_.width, 0.0);
  options_.height = std::max(options_.height, 0.0);
  options_.rowHeight = std::max(options_.rowHeight, 1.0);
  const Rect box{0, 0, options_.width, options_.height};
  // A transparent fill still takes the pointer, so presses between rows scroll the list too.
  graphics().fillRect(box, options_.background.value_or(0), options_.background ? 1.0 : 0.0);
  mask_->graphics().fillRect(box, 0, 1);
  content_->setName("rows");
  // Never more rows than fit in view: slots stay where they are while rows are bound.
  rows_.reserve(rowsInView());
}

// A list dropped mid-press leaves no stage listener that points at it.
VirtualList::~VirtualList() { stopTracking(); }

void VirtualList::setItemCount(std::size_t count) {
  // The version lets onStageUp notice that the items changed while a row's own code ran.
  ++itemsVersion_;
  count_ = count;
  selected_.reset();
  // A shorter list may end above the old position: 10 items of 120 in a box of 720 allow at most
  // 480.
  scroll_ = std::clamp(scroll_, 0.0, maxScrollPosition());
  layout(true);
}

void VirtualList::insertItems(std::size_t index, std::size_t count) {
  index = std::min(index, count_);
  // Capped so that the new total cannot overflow.
  count = std::min(count, SIZE_MAX - count_);
  // Inserting 2 items at 5 turns the slot of item 5 into that of item 7; layout then binds rows to
  // 5 and 6 if they are in view.
  for (Slot& slot : rows_) {
    if (slot.index && *slot.index >= index) {
      *slot.index += count;
      slot.row->index_ = *slot.index;
    }
  }
  itemsMoved(count_ + count);
}

void VirtualList::removeItems(std::size_t index, std::size_t count) {
  if (index >= count_) {
    return;
  }
  count = std::min(count, count_ - index);
  for (Slot& slot : rows_) {
    if (!slot.index || *slot.index < index) {
      continue;
    }
    // Taking out [3, 5) frees the slot of item 4 and turns item 7 into item 5.
    if (*slot.index < index + count) {
      slot.index.reset();
    } else {
      *slot.index -= count;
      slot.row->index_ = *slot.index;
    }
  }
  itemsMoved(count_ - count);
}

void VirtualList::itemsMoved(std::size_t count) {
  ++itemsVersion_;
  count_ = count;
  // Rows that stay in view are not bound again, so their highlight has to be cleared here.
  if (selected_) {
    selected_.reset();
    for (Slot& slot : rows_) {
      if (slot.index) {
        slot.row->setSelected(false);
      }
    }
  }
  scroll_ = std::clamp(scroll_, 0.0, maxScrollPosition());
  layout(false);
}

void VirtualList::refreshItem(std::size_t index) {
  for (Slot& slot : rows_) {
    if (slot.index == index) {
      bindSlot(slot, index);
    }
  }
}

double VirtualList::maxScrollPosition() const {
  return std::max(0.0, static_cast<double>(count_) * options_.rowHeight - options_.height);
}

void VirtualList::setScrollPosition(double position) {
  // std::clamp would let a NaN through, and it would then reach the index arithmetic in layout.
  if (!std::isfinite(position)) {
    return;
  }
  position = std::clamp(position, 0.0, maxScrollPosition());
  if (position != scroll_) {
    scroll_ = position;
    layout(false);
  }
}

void VirtualList::scrollToIndex(std::size_t index) {
  if (index >= count_) {
    return;
  }
  const double top = static_cast<double>(index) * options_.rowHeight;
  if (top < scroll_) {
    // Align the item's top edge with the box's top. Below, its bottom edge is aligned instead:
    // item 6 of height 120 in a box of 720 at scroll 0 ends at 840, so the list scrolls to 120.
    setScrollPosition(top);
  } else if (top + options_.rowHeight > scroll_ + options_.height) {
    setScrollPosition(top + options_.rowHeight - options_.height);
  }
}

void VirtualList::setSelectedIndex(std::optional<std::size_t> index) {
  // An index past the end clears the selection.
  selected_ = index && *index < count_ ? index : std::nullopt;
  for (Slot& slot : rows_) {
    if (slot.index) {
      slot.row->setSelected(slot.index == selected_);
    }
  }
}

std::shared_ptr<VirtualListRow> VirtualList::rowForIndex(std::size_t index) const {
  for (const Slot& slot : rows_) {
    if (slot.index == index) {
      return slot.row;
    }
  }
  return nullptr;
}

std::vector<std::shared_ptr<VirtualListRow>> VirtualList::shownRows() const {
  std::vector<const Slot*> used;
  for (const Slot& slot : rows_) {
    if (slot.index) {
      used.push_back(&slot);
    }
  }
  // Recycling leaves the slots in no particular item order.
  std::sort(used.begin(), used.end(), [](const Slot* a, const Slot* b) { return *a->index < *b->index; });
  std::vector<std::shared_ptr<VirtualListRow>> out;
  out.reserve(used.size());
  for (const Slot* slot : used) {
    out.push_back(slot->row);
  }
  return out;
}

std::size_t VirtualList::rowsInView() const {
  // The extra row covers a view that cuts rows at both ends: a box of 720 with rows of 120 holds
  // 6, but shows parts of 7 at scroll 60.
  return static_cast<std::size_t>(std::ceil(options_.height / options_.rowHeight)) + 1;
}

void VirtualList::layout(bool rebindAll) {
  if (disposed()) {
    return;
  }
  // A binder that changes the list while rows are bound: lay out once more when this pass is done.
  if (laying_) {
    pending_ = true;
    pendingRebind_ = pendingRebind_ || rebindAll;
    return;
  }
  laying_ = true;
  const std::size_t first = static_cast<std::size_t>(scroll_ / options_.rowHeight);
  // One past the last item that shows at least in part.
  const auto reach = static_cast<std::size_t>(std::ceil((scroll_ + options_.height) / options_.rowHeight));
  // At scroll 150, with a box of 720 and rows of 120, first is 1 and reach is 8, so items 1 to 7
  // show.
  const std::size_t last = std::min({count_, reach, first + rowsInView()});
  std::vector<std::size_t> free;
  for (std::size_t i = 0; i < rows_.size(); ++i) {
    const Slot& slot = rows_[i];
    // With rebindAll every slot counts as free, even those whose item stays in view.
    if (rebindAll || !slot.index || *slot.index < first || *slot.index >= last) {
      free.push_back(i);
    }
  }
  std::size_t reused = 0;
  // A binder may dispose the list, which empties rows_, hence the check on each round.
  for (std::size_t index = first; index < last && !disposed(); ++index) {
    if (!rebindAll && rowForIndex(index)) {
      continue;
    }
    std::size_t position = 0;
    if (reused < free.size()) {
      position = free[reused++];
    } else {
      auto row = makeRow_ ? makeRow_() : nullptr;
      // Growing past the reserved capacity would move the slots while references to them are in
      // use. Without a row the pass stops, and the items after it stay unshown.
      if (!row || rows_.size() == rows_.capacity()) {
        break;
      }
      position = rows_.size();
      rows_.push_back({row, std::nullopt});
      content_->addChild(row);
    }
    bindSlot(rows_[position], index);
  }
  if (!disposed()) {
    // Slots left over are hidden but kept for a later pass.
    for (std::size_t i = reused; i < free.size(); ++i) {
      rows_[free[i]].index.reset();
      rows_[free[i]].row->setVisible(false);
    }
    // Rows that kept their item move too, since the scroll is applied to each row and not to
    // content_.
    for (Slot& slot : rows_) {
      if (slot.index) {
        slot.row->setY(static_cast<double>(*slot.index) * options_.rowHeight - scroll_);
      }
    }
  }
  laying_ = false;
  if (pending_) {
    const bool again = pendingRebind_;
    // Cleared before the new pass, so that it can collect requests of its own.
    pending_ = pendingRebind_ = false;
    layout(again);
  }
}

void VirtualList::bindSlot(Slot& slot, std::size_t index) {
  slot.index = index;
  // This copy keeps the row alive if the binder disposes the list. The binder runs last and finds
  // the index, state and selection already set.
  std::shared_ptr<VirtualListRow> row = slot.row;
  row->index_ = index;
  row->setVisible(true);
  row->setState(VirtualListRow::State::Up);
  row->setSelected(selected_ == index);
  ++binds_;
  if (bind_) {
    bind_(*row, index);
  }
}

VirtualList::Slot* VirtualList::slotAt(Point local) {
  if (local.x < 0 || local.y < 0 || local.x >= options_.width || local.y >= options_.height) {
    return nullptr;
  }
  // At scroll 150 a press at y 100 lies at 250, which is item 2 for rows of 120. Below the last
  // item no slot matches and the result is null.
  const double at = local.y + scroll_;
  const auto index = static_cast<std::size_t>(at / options_.rowHeight);
  for (Slot& slot : rows_) {
    if (slot.index == index) {
      return &slot;
    }
  }
  return nullptr;
}

void VirtualList::onDown(Event& e) {
  auto* pointer = dynamic_cast<PointerEvent*>(&e);
  if (pointer == nullptr || disposed() || stage() == nullptr) {
    return;
  }
  // Ends an earlier press whose release never came, before its listener ids are overwritten.
  stopTracking();
  tracking_ = true;
  dragging_ = false;
  pressAt_ = pointer->local(*this);
  pressScroll_ = scroll_;
  Slot* slot = slotAt(pressAt_);
  pressedRow_ = slot ? slot->row : nullptr;
  if (slot) {
    slot->row->setState(VirtualListRow::State::Down);
  }
  // The release may come anywhere: the stage hears every move and release.
  auto held = stage()->weak_from_this().lock();
  if (!held) {
    return;
  }
  // Remembered so that the listeners can be removed even after the list has left the stage. They
  // hold a plain pointer to the list, so stopTracking must run before it goes.
  trackedStage_ = held;
  moveId_ = held->addEventListener(PointerEvent::kMove, [this](Event& ev) { onStageMove(ev); });
  upId_ = held->addEventListener(PointerEvent::kUp, [this](Event& ev) { onStageUp(ev); });
}

void VirtualList::onStageMove(Event& e) {
  auto* pointer = dynamic_cast<PointerEvent*>(&e);
  if (pointer == nullptr || !tracking_) {
    return;
  }
  if (!onStage()) {
    stopTracking();
    return;
  }
  const double dy = pointer->local(*this).y - pressAt_.y;
  // Once the threshold is passed the press stays a drag, even if the pointer returns, and can no
  // longer end as a tap.
  if (!dragging_ && std::fabs(dy) >= options_.dragThreshold) {
    dragging_ = true;
    if (auto row = pressedRow_.lock()) {
      row->setState(VirtualListRow::State::Up);
    }
  }
  if (dragging_) {
    // Measured from the press, not from the last move: pulling down by 30 from scroll 100 gives
    // 70.
    setScrollPosition(pressScroll_ - dy);
  }
}

void VirtualList::onStageUp(Event& e) {
  auto* pointer = dynamic_cast<PointerEvent*>(&e);
  if (pointer == nullptr || !tracking_) {
    return;
  }
  // Read before stopTracking, which resets dragging_.
  const bool tap = !dragging_ && onStage();
  auto pressed = pressedRow_.lock();
  stopTracking();
  if (!pressed) {
    return;
  }
  pressed->setState(VirtualListRow::State::Up);
  // A tap counts just when the release is over the row that was pressed.
  Slot* slot = tap ? slotAt(pointer->local(*this)) : nullptr;
  if (slot == nullptr || slot->row != pressed) {
    return;
  }
  // Selecting may run the row's own action, which may rebuild or end the list.
  auto keep = self();
  // Read now, because the row's own code may bind it to another item.
  const std::size_t index = pressed->itemIndex();
  setSelectedIndex(std::nullopt);
  const std::uint64_t items = itemsVersion_;
  pressed->setSelected(true);
  // The list may be gone, or the row may have been hidden or given to another item.
  if (disposed() || rowForIndex(index) != pressed) {
    return;
  }
  if (items != itemsVersion_) {
    // The items were replaced meanwhile: the row now shows another item, which nobody selected.
    pressed->setSelected(false);
  } else if (pressed->selected()) {
    // A row that refuses selection leaves the list with none.
    selected_ = index;
  }
}

void VirtualList::stopTracking() {
  // Also fine with no press followed: the stage reference is then empty and nothing is removed.
  tracking_ = false;
  dragging_ = false;
  if (auto stage = trackedStage_.lock()) {
    stage->removeEventListener(moveId_);
    stage->removeEventListener(upId_);
  }
  trackedStage_.reset();
  moveId_ = upId_ = 0;
}

void VirtualList::dispose() {
  if (disposed()) {
    return;
  }
  stopTracking();
  rows_.clear();
  Sprite::dispose();
}

}  // namespace platform
