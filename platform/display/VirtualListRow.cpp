/*
 * Stores a row's selection and press state, and announces a change just when the value differs.
 */
#include "platform/display/VirtualListRow.h"

namespace platform {

void VirtualListRow::setSelected(bool selected) {
  if (selected_ != selected) {
    selected_ = selected;
    markChanged();
  }
}

void VirtualListRow::setState(State state) {
  if (state_ != state) {
    state_ = state;
    stateChanged();
  }
}

}  // namespace platform
