#pragma once

#include <cstddef>

#include "platform/display/Sprite.h"

namespace platform {

// A row of a VirtualList. The list makes only as many rows as it shows and binds each one to an item index
// again while it scrolls; the owner's binder gives the row its item then. A row keeps nothing of an item
// beyond what binding gives it.
class VirtualListRow : public Sprite {
 public:
  // Up: at rest; Down: pressed and not yet dragged.
  enum class State { Up, Down };

  std::string kind() const override { return "listRow"; }

  // The index of the item the row is bound to.
  std::size_t itemIndex() const { return index_; }
  bool selected() const { return selected_; }
  // The list selects a row when it is tapped, and shows the list's selection on every row it binds. A row
  // that keeps no selection overrides this and does not call the base with true.
  virtual void setSelected(bool selected);
  State state() const { return state_; }

 protected:
  virtual void stateChanged() {}

 private:
  friend class VirtualList;
  void setState(State state);

  std::size_t index_ = 0;
  bool selected_ = false;
  State state_ = State::Up;
};

}  // namespace platform
