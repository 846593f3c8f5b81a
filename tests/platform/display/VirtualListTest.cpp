/*
 * Drives a scrolling list that makes rows just for the items in view and reuses them as it moves.
 * A scene puts the list on a stage, and the list reads the scene's item numbers through a binding
 * callback, so a test changes the items first and then tells the list. Pointer input goes through
 * the stage, as in real use. Checks then compare the numbers shown, the count of bindings, the
 * scroll position and the selection. Rows are 120 apart and the view is 720 high unless a test
 * says otherwise, so six rows fill it exactly.
 */
#include "platform/display/VirtualList.h"

#include <gtest/gtest.h>

#include "platform/display/Stage.h"

using namespace platform;

namespace {

// A row that shows its item's number and notes what the list did to it.
class NumberRow : public VirtualListRow {
 public:
  // Stays at -1 until the list binds the row to an item.
  int item = -1;
  // Counts calls of setSelected(true), so a list that selected a row again while binding it would
  // show up here as an extra tap.
  int taps = 0;
  // When false, the row hears that it was selected but refuses the state.
  bool keepsSelection = true;
  std::function<void()> onTap;

  // The order matters: the callback runs before the base class takes the new state, so it can
  // rebuild or dispose the list in the middle of a selection. Deselecting is passed on in either
  // case, so a row cannot get stuck as selected.
  void setSelected(bool selected) override {
    if (selected) {
      ++taps;
      if (onTap) {
        onTap();
      }
    }
    if (keepsSelection || !selected) {
      VirtualListRow::setSelected(selected);
    }
  }
};

// The callbacks given to the list hold this scene's address, so a scene must stay where it was
// built for as long as its list lives.
struct Scene {
  std::shared_ptr<Stage> stage = std::make_shared<Stage>();
  std::vector<int> items;
  std::shared_ptr<VirtualList> list;
  bool keepsSelection = true;
  // Called for a row when it is made, not when it is bound again. To reach the first rows it has
  // to be set while the list is still empty.
  std::function<void(NumberRow&)> prepare;

  explicit Scene(std::size_t count, double height = 720, bool rowsKeepSelection = true)
      : keepsSelection(rowsKeepSelection) {
    for (std::size_t i = 0; i < count; ++i) {
      // Item numbers run one ahead of their indexes: index 0 holds item 1.
      items.push_back(static_cast<int>(i) + 1);
    }
    list = VirtualList::create(
        {1000, height, 120, 0x5FBBFF, 10},
        [this] {
          auto row = std::make_shared<NumberRow>();
          row->keepsSelection = keepsSelection;
          // The fill is 110 high while the rows lie 120 apart, which leaves a strip of 10 below
          // each one.
          row->graphics().fillRect({0, 0, 1000, 110}, 0x336699, 1);
          if (prepare) {
            prepare(*row);
          }
          return row;
        },
        [this](VirtualListRow& row, std::size_t index) { static_cast<NumberRow&>(row).item = items[index]; });
    // The offset makes stage and list coordinates differ, so a mix-up between them would fail the
    // pointer tests.
    list->setPosition(100, 200);
    stage->addChild(list);
    // This is what fills the view: up to here the list knows of no items. They must already be in
    // place, because binding reads them by index.
    list->setItemCount(items.size());
  }

  // Besides collecting the numbers it checks that each shown row is visible and in its place:
  // index 2 at scroll 60 must be at y = 2 * 120 - 60 = 180.
  std::vector<int> shown() const {
    std::vector<int> out;
    for (const auto& row : list->shownRows()) {
      out.push_back(static_cast<NumberRow&>(*row).item);
      EXPECT_EQ(row->y(), static_cast<double>(row->itemIndex()) * 120 - list->scrollPosition()) << "placed by index";
      EXPECT_TRUE(row->visible());
    }
    return out;
  }
  // The index must have a row in view. For others rowForIndex gives null, which is dereferenced
  // here without a check.
  NumberRow& row(std::size_t index) { return static_cast<NumberRow&>(*list->rowForIndex(index)); }
  // Stage points inside the list.
  void press(double y) { stage->pointerDown({300, 200 + y}); }
  // The y is measured from the top of the list and may lie outside it; x = 300 is 200 inside its
  // left edge.
  void move(double y) { stage->pointerMove({300, 200 + y}); }
  void release(double y) { stage->pointerUp({300, 200 + y}); }
  void tap(double y) {
    stage->pointerMove({300, 200 + y});
    press(y);
    release(y);
  }
};

TEST(VirtualList, OnlyTheRowsInViewExistForTenThousandItems) {
  Scene s(10000);
  EXPECT_EQ(s.shown(), (std::vector<int>{1, 2, 3, 4, 5, 6}));
  EXPECT_EQ(s.list->rowCount(), 6u);
  EXPECT_EQ(s.list->maxScrollPosition(), 10000 * 120.0 - 720);
  // The view now covers 60 to 780. Row 0 ends at 120 and row 6 starts at 720, so both ends are cut
  // and seven rows are needed.
  s.list->setScrollPosition(60);
  EXPECT_EQ(s.shown(), (std::vector<int>{1, 2, 3, 4, 5, 6, 7})) << "two rows show in part";
  // The furthest scroll is 1,200,000 - 720 = 1,199,280, which is row 9994 exactly, so six rows fit
  // again and end with the last item.
  s.list->setScrollPosition(1e9);
  EXPECT_EQ(s.list->scrollPosition(), s.list->maxScrollPosition());
  EXPECT_EQ(s.shown(), (std::vector<int>{9995, 9996, 9997, 9998, 9999, 10000}));
  EXPECT_LE(s.list->rowCount(), 7u) << "rows are reused, not made";
  EXPECT_DOUBLE_EQ(s.list->width(), 1000);
  EXPECT_DOUBLE_EQ(s.list->height(), 720);
}

TEST(VirtualList, ScrollingBindsOnlyTheRowsThatEnterTheView) {
  Scene s(100);
  // Filling the view has already bound rows, so the test counts from here.
  const auto before = s.list->bindCount();
  s.list->setScrollPosition(120);
  EXPECT_EQ(s.shown(), (std::vector<int>{2, 3, 4, 5, 6, 7}));
  EXPECT_EQ(s.list->bindCount() - before, 1u) << "the row of item 1 now shows item 7";
  // The view is now 150 to 870. Index 1 still shows in part and index 7, starting at 840, comes
  // in, which costs the second binding.
  s.list->setScrollPosition(150);
  EXPECT_EQ(s.list->bindCount() - before, 2u);
  s.list->setScrollPosition(150);
  EXPECT_EQ(s.list->bindCount() - before, 2u) << "no change, no binding";
  s.list->refreshItem(3);
  EXPECT_EQ(s.list->bindCount() - before, 3u);
  s.list->refreshItem(50);
  EXPECT_EQ(s.list->bindCount() - before, 3u) << "an item out of view has no row";
}

TEST(VirtualList, FewerItemsThanTheViewAndNone) {
  Scene s(2);
  EXPECT_EQ(s.shown(), (std::vector<int>{1, 2}));
  // Two rows take 240 of 720; the limit stops at 0 and does not go to -480.
  EXPECT_EQ(s.list->maxScrollPosition(), 0);
  s.items.clear();
  s.list->setItemCount(0);
  EXPECT_TRUE(s.shown().empty());
  EXPECT_EQ(s.list->rowForIndex(0), nullptr);
  s.tap(50);  // nothing to tap
  EXPECT_FALSE(s.list->selectedIndex());
}

TEST(VirtualList, ReplacingTheItemsBindsEveryShownRowAgainAndKeepsTheScroll) {
  Scene s(50);
  s.list->setScrollPosition(1200);
  for (int& item : s.items) {
    item += 1000;
  }
  // The count is unchanged, yet the list cannot know that the items behind it are the same, so
  // this call has to bind the shown rows again. Scroll 1200 puts index 10 on top, now numbered
  // 1011.
  s.list->setItemCount(50);
  EXPECT_EQ(s.shown(), (std::vector<int>{1011, 1012, 1013, 1014, 1015, 1016}));
  s.items.resize(8);
  s.list->setItemCount(8);
  EXPECT_EQ(s.list->scrollPosition(), 8 * 120 - 720) << "kept within the shorter list";
  EXPECT_EQ(s.shown(), (std::vector<int>{1003, 1004, 1005, 1006, 1007, 1008}));
}

TEST(VirtualList, InsertedAndRemovedItemsBindOnlyTheRowsTheyBringIntoView) {
  struct Case {
    const char* about;
    bool insert;
    std::size_t index;
    std::size_t count;
    std::vector<int> shown;
    // How many rows had to be bound: just those for items that came into view, since rows whose
    // items merely moved keep them.
    std::uint64_t binds;
    // Whether the selection at index 5 survives. A real insertion or removal clears it, even below
    // the view; a call that changes nothing leaves it.
    bool keepsSelection = false;
  };
  // Items 1..20 with items 3..8 in view (scrolled by two rows); new items are numbered 100 and up.
  const Case cases[] = {
      {"inserted in view", true, 4, 1, {3, 4, 100, 5, 6, 7}, 1},
      {"inserted above the view", true, 0, 2, {1, 2, 3, 4, 5, 6}, 2},
      {"inserted below the view", true, 15, 3, {3, 4, 5, 6, 7, 8}, 0},
      {"inserted after the last", true, 99, 1, {3, 4, 5, 6, 7, 8}, 0},
      {"removed in view", false, 3, 2, {3, 6, 7, 8, 9, 10}, 2},
      {"removed above the view", false, 0, 1, {4, 5, 6, 7, 8, 9}, 1},
      {"removed below the view", false, 12, 8, {3, 4, 5, 6, 7, 8}, 0},
      {"removed past the end: nothing changes", false, 25, 1, {3, 4, 5, 6, 7, 8}, 0, true},
  };
  for (const Case& c : cases) {
    Scene s(20);
    // The scroll stays at 240 throughout, so the view shows indexes 2 to 7 whatever moves. Two
    // items put in at the front therefore bring items 1 and 2 down into view and push 7 and 8 out.
    s.list->setScrollPosition(240);
    s.list->setSelectedIndex(5);
    const auto before = s.list->bindCount();
    if (c.insert) {
      // The list gets the index as written, 99 in one case, so it has to apply the same limit
      // itself for the counts to agree.
      const std::size_t at = std::min<std::size_t>(c.index, s.items.size());
      for (std::size_t i = 0; i < c.count; ++i) {
        // Adding i to the position keeps several new items in rising order: 100, then 101.
        s.items.insert(s.items.begin() + static_cast<std::ptrdiff_t>(at + i), 100 + static_cast<int>(i));
      }
      s.list->insertItems(c.index, c.count);
    } else if (c.index < s.items.size()) {
      const std::size_t end = std::min(c.index + c.count, s.items.size());
      s.items.erase(s.items.begin() + static_cast<std::ptrdiff_t>(c.index),
                    s.items.begin() + static_cast<std::ptrdiff_t>(end));
      s.list->removeItems(c.index, c.count);
    } else {
      s.list->removeItems(c.index, c.count);
    }
    EXPECT_EQ(s.list->itemCount(), s.items.size()) << c.about;
    EXPECT_EQ(s.shown(), c.shown) << c.about;
    EXPECT_EQ(s.list->bindCount() - before, c.binds) << c.about;
    EXPECT_EQ(s.list->selectedIndex().has_value(), c.keepsSelection) << c.about;
    for (const auto& row : s.list->shownRows()) {
      EXPECT_EQ(row->selected(), c.keepsSelection && row->itemIndex() == 5) << c.about;
    }
  }
}

TEST(VirtualList, RemovingTheLastItemsKeepsTheScrollWithinTheList) {
  Scene s(10);
  // Ten rows allow a scroll of 1200 - 720 = 480. The six left after the removal just fill the
  // view, so the position has to fall back to 0.
  s.list->setScrollPosition(s.list->maxScrollPosition());
  s.items.erase(s.items.begin() + 6, s.items.end());
  s.list->removeItems(6, 4);
  EXPECT_EQ(s.list->scrollPosition(), 0);
  EXPECT_EQ(s.shown(), (std::vector<int>{1, 2, 3, 4, 5, 6}));
  s.items.clear();
  s.list->removeItems(0, 6);
  EXPECT_TRUE(s.shown().empty());
}

TEST(VirtualList, DraggingScrollsAndIsNoTap) {
  Scene s(100);
  // The press lands in row 3, which spans 360 to 480. It shows as pressed until the movement turns
  // into a drag.
  s.press(400);
  EXPECT_EQ(s.row(3).state(), VirtualListRow::State::Down);
  s.move(395);
  EXPECT_EQ(s.list->scrollPosition(), 0) << "within the threshold";
  // Scrolling is measured from the press point, 400 - 100 = 300, so the 5 lost inside the
  // threshold are made good.
  s.move(100);
  EXPECT_EQ(s.list->scrollPosition(), 300);
  s.stage->pointerMove({300, 1070});  // out of the list: the drag goes on
  EXPECT_EQ(s.list->scrollPosition(), 0) << "kept at the top";
  // Still counted from the press: 400 + 200 = 600. The distance pulled beyond the top is not held
  // against the drag.
  s.move(-200);
  EXPECT_EQ(s.list->scrollPosition(), 600);
  s.release(-200);
  for (const auto& row : s.list->shownRows()) {
    EXPECT_EQ(static_cast<NumberRow&>(*row).taps, 0);
    EXPECT_EQ(row->state(), VirtualListRow::State::Up);
  }
  s.move(500);
  EXPECT_EQ(s.list->scrollPosition(), 600) << "a move after the release scrolls nothing";
}

TEST(VirtualList, ATapSelectsTheRowUnderIt) {
  Scene s(100);
  s.list->setScrollPosition(240);
  s.tap(130);  // item index 3 (rows from 240: 2 at 0..120, 3 at 120..240)
  EXPECT_EQ(s.row(3).taps, 1);
  EXPECT_TRUE(s.row(3).selected());
  EXPECT_EQ(s.list->selectedIndex(), 3u);
  s.tap(10);
  EXPECT_FALSE(s.row(3).selected());
  EXPECT_EQ(s.list->selectedIndex(), 2u);
  s.list->setScrollPosition(0);
  EXPECT_TRUE(s.row(2).selected()) << "the selection follows the item, not the row";
  EXPECT_FALSE(s.row(0).selected());
  // A press on one row released on another is no tap.
  s.press(10);
  // The press at 10 was in row 0 and this release falls in row 1, which begins at 120.
  s.stage->pointerUp({300, 200 + 125});
  EXPECT_EQ(s.row(0).taps, 0);
  EXPECT_EQ(s.row(1).taps, 0);
}

TEST(VirtualList, ARowThatKeepsNoSelectionLeavesTheListWithout) {
  Scene s(20, 720, /*rowsKeepSelection*/ false);
  s.tap(10);
  EXPECT_EQ(s.row(0).taps, 1);
  EXPECT_FALSE(s.row(0).selected());
  EXPECT_FALSE(s.list->selectedIndex());
  s.list->setScrollPosition(600);
  s.list->setScrollPosition(0);
  EXPECT_EQ(s.row(0).taps, 1) << "binding again is no tap";
}

TEST(VirtualList, PressesBelowTheBoxDoNotReachTheHiddenRow) {
  Scene s(100, 660);  // item 6 hangs out of the box at 600..720
  s.list->setScrollPosition(0);
  ASSERT_TRUE(s.list->rowForIndex(5));
  // Row 5 reaches down to 720 but the box ends at 660, so 690 hits the row's area outside the part
  // that shows; 610 is inside both.
  s.tap(690);
  EXPECT_EQ(s.row(5).taps, 0) << "clipped away";
  s.tap(610);
  EXPECT_EQ(s.row(5).taps, 1);
}

TEST(VirtualList, TheTappedRowMayRebuildOrEndTheList) {
  // The scene starts empty so that the callback is in place before the first row is made. The
  // items added next stay unknown to the list until it is given the count of 30.
  Scene s(0);
  for (int i = 1; i <= 30; ++i) {
    s.items.push_back(i);
  }
  s.prepare = [&s](NumberRow& row) {
    // The callback is stored in the row it refers to, so the reference to the row lasts as long as
    // the callback does.
    row.onTap = [&s, &row] {
      if (row.item == 1) {
        s.items.assign({7, 8, 9});
        s.list->setItemCount(3);
      } else {
        s.list->dispose();
      }
    };
  };
  s.list->setItemCount(30);
  s.tap(10);
  EXPECT_EQ(s.shown(), (std::vector<int>{7, 8, 9}));
  // The tap began on an item that its own handler replaced, so the list must not record that index
  // once the handler returns.
  EXPECT_FALSE(s.list->selectedIndex());
  // Position 130 is index 1, now item 8, so this tap takes the branch that disposes the list. The
  // move and release that follow must find nothing left to act on.
  s.tap(130);
  EXPECT_TRUE(s.list->disposed());
  s.move(300);
  s.release(300);
}

TEST(VirtualList, AListDroppedMidPressLeavesNoStageListener) {
  Scene s(100);
  const std::size_t before = s.stage->listenerCount();
  s.press(400);
  EXPECT_GT(s.stage->listenerCount(), before) << "a press tracks the pointer on the stage";
  // Leaving the stage gives up the parent's reference and the next line gives up the scene's, so
  // the list goes away in the middle of a press. The count must return to its value from before
  // the press.
  s.list->removeFromParent();
  s.list.reset();
  EXPECT_EQ(s.stage->listenerCount(), before);
  s.move(300);
  s.release(300);
}

TEST(VirtualList, LeavingTheStageEndsADrag) {
  Scene s(100);
  s.press(400);
  s.move(300);
  EXPECT_EQ(s.list->scrollPosition(), 100);
  s.list->removeFromParent();
  // The stage still gets these pointer events, but the list has dropped its press: a drag still
  // going would bring the scroll to 400 - 100 = 300.
  s.move(100);
  s.release(100);
  EXPECT_EQ(s.list->scrollPosition(), 100);
  s.stage->addChild(s.list);
  s.move(0);
  EXPECT_EQ(s.list->scrollPosition(), 100) << "no drag without a new press";
}

}  // namespace
