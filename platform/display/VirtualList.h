#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "platform/core/EventDispatcher.h"
#include "platform/display/Geometry.h"
#include "platform/display/Sprite.h"
#include "platform/display/VirtualListRow.h"

namespace platform {

class Event;

// A vertical list of many items of one height that shows only the rows in view: it makes at most as many
// rows as fit in its box (plus one for a partly shown row), clips them to the box and binds them to other
// items while it is dragged. Dragging the list scrolls it; a press and release without a drag is a tap,
// which selects the row under it.
//
//   auto list = VirtualList::create({1520, 720, 120}, [] { return std::make_shared<MyRow>(); },
//                                   [&items](VirtualListRow& row, std::size_t i) { bind(row, items[i]); });
//   list->setItemCount(items.size());   // every shown row is bound again
class VirtualList : public Sprite {
 public:
  struct Options {
    double width = 0;
    double height = 0;
    double rowHeight = 1;
    // Filled behind the rows; none: a transparent box (which still takes the pointer).
    std::optional<std::uint32_t> background;
    // How far the pointer moves before a press becomes a drag.
    double dragThreshold = 10;
  };
  using RowFactory = std::function<std::shared_ptr<VirtualListRow>()>;
  using Binder = std::function<void(VirtualListRow& row, std::size_t index)>;

  static std::shared_ptr<VirtualList> create(Options options, RowFactory makeRow, Binder bind);
  VirtualList(Options options, RowFactory makeRow, Binder bind);
  ~VirtualList() override;

  std::string kind() const override { return "list"; }
  // The list's box, whatever its rows hold.
  Rect localBounds() const override { return {0, 0, options_.width, options_.height}; }

  // Replaces the items: the scroll position stays where it can, the selection goes, every shown row is
  // bound again.
  void setItemCount(std::size_t count);
  std::size_t itemCount() const { return count_; }
  // Binds the shown row of that item again, if it is shown.
  void refreshItem(std::size_t index);
  // `count` items were put in before item `index`, or items [index, index + count) were taken out: the rows of
  // the other items move with them without being bound again, so a change costs the rows it brings into
  // view, not the list. The scroll position stays where it can, the selection goes.
  void insertItems(std::size_t index, std::size_t count = 1);
  void removeItems(std::size_t index, std::size_t count = 1);

  double scrollPosition() const { return scroll_; }
  double maxScrollPosition() const;
  // Kept within 0 and the end of the list.
  void setScrollPosition(double position);
  // Scrolls the least that brings the item wholly into view.
  void scrollToIndex(std::size_t index);

  std::optional<std::size_t> selectedIndex() const { return selected_; }
  void setSelectedIndex(std::optional<std::size_t> index);

  // The row bound to that item while it is shown, or null.
  std::shared_ptr<VirtualListRow> rowForIndex(std::size_t index) const;
  // Every row in use, in item order.
  std::vector<std::shared_ptr<VirtualListRow>> shownRows() const;
  // Rows made so far (shown or kept for reuse).
  std::size_t rowCount() const { return rows_.size(); }
  // How many times a row was bound (a test and benchmark aid).
  std::uint64_t bindCount() const { return binds_; }
  const Options& options() const { return options_; }

  void dispose() override;

 private:
  struct Slot {
    std::shared_ptr<VirtualListRow> row;
    std::optional<std::size_t> index;
  };

  // Makes the rows match the scroll position: rows that leave the view take the items that enter it.
  void layout(bool rebindAll);
  void bindSlot(Slot& slot, std::size_t index);
  // The item count changed under the shown rows: they keep their items.
  void itemsMoved(std::size_t count);
  std::size_t rowsInView() const;
  Slot* slotAt(Point local);
  void onDown(Event& e);
  void onStageMove(Event& e);
  void onStageUp(Event& e);
  void stopTracking();

  Options options_;
  RowFactory makeRow_;
  Binder bind_;
  std::shared_ptr<Sprite> content_;
  std::shared_ptr<Sprite> mask_;
  std::vector<Slot> rows_;
  std::size_t count_ = 0;
  double scroll_ = 0;
  std::optional<std::size_t> selected_;
  std::uint64_t binds_ = 0;
  std::uint64_t itemsVersion_ = 0;
  bool laying_ = false;
  bool pending_ = false;
  bool pendingRebind_ = false;

  // A press being followed: where it started, the scroll then, the row under it, whether it became a drag.
  bool tracking_ = false;
  bool dragging_ = false;
  Point pressAt_;
  double pressScroll_ = 0;
  std::weak_ptr<VirtualListRow> pressedRow_;
  std::weak_ptr<EventDispatcher> trackedStage_;
  ListenerId moveId_ = 0;
  ListenerId upId_ = 0;
};

}  // namespace platform
