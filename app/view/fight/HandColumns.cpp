/*
 * Keeps the bottom hand as columns of card ids and converts between the flat display order and a
 * column and row. fromIds builds the columns; the move and take functions edit them in place. Each
 * edit goes through leave, which may leave an empty column behind, and then removeEmpty, so column
 * indices stay valid until the edit is done.
 */
#include "app/view/fight/HandColumns.h"

#include <algorithm>

namespace app {

CardColumns HandColumns::fromIds(std::vector<int> ids) {
  std::sort(ids.begin(), ids.end());
  CardColumns columns;
  for (const int id : ids) {
    // The ids are sorted, so equal ids are neighbours and a new column starts just where the id
    // changes: 5, 3, 5 becomes {3}, {5, 5}.
    if (columns.empty() || columns.back().front() != id) {
      columns.emplace_back();
    }
    columns.back().push_back(id);
  }
  return columns;
}

std::size_t HandColumns::count(const CardColumns& columns) {
  std::size_t n = 0;
  for (const auto& column : columns) {
    n += column.size();
  }
  return n;
}

std::optional<HandColumns::Place> HandColumns::at(const CardColumns& columns, std::size_t displayIndex) {
  std::size_t first = 0;
  for (std::size_t c = 0; c < columns.size(); ++c) {
    // With columns of 2 and 3 cards, index 3 fails 3 < 2, then passes 3 < 5 and gives column 1,
    // row 1.
    if (displayIndex < first + columns[c].size()) {
      return Place{c, displayIndex - first};
    }
    first += columns[c].size();
  }
  return std::nullopt;
}

std::string HandColumns::text(const CardColumns& columns) {
  std::string out;
  for (const auto& column : columns) {
    for (std::size_t k = 0; k < column.size(); ++k) {
      out += std::to_string(column[k]);
      out += k + 1 == column.size() ? "；" : ",";
    }
  }
  return out;
}

bool HandColumns::leave(CardColumns& columns, std::size_t from, int id) {
  if (const auto place = at(columns, from); place && columns[place->column][place->row] == id) {
    auto& column = columns[place->column];
    column.erase(column.begin() + static_cast<std::ptrdiff_t>(place->row));
    return true;
  }
  // The display order and the columns disagree: the first card of that id goes instead.
  for (auto& column : columns) {
    if (const auto it = std::find(column.begin(), column.end(), id); it != column.end()) {
      column.erase(it);
      return true;
    }
  }
  return false;
}

void HandColumns::moveToNewColumn(CardColumns& columns, std::size_t from, int id, std::size_t before) {
  if (!leave(columns, from, id)) {
    return;
  }
  const std::size_t index = std::min(before, columns.size());
  // The emptied column must still be there for `before` to count correctly. Moving 1 out of {1},
  // {2}, {3} to before 2 gives {}, {2}, {1}, {3}, then {2}, {1}, {3}.
  columns.insert(columns.begin() + static_cast<std::ptrdiff_t>(index), std::vector<int>{id});
  removeEmpty(columns);
}

void HandColumns::moveIntoColumn(CardColumns& columns, std::size_t from, int id, std::size_t into) {
  // The target is checked first, so a bad index takes no card out of the hand.
  if (into >= columns.size() || !leave(columns, from, id)) {
    return;
  }
  auto& column = columns[into];
  column.push_back(id);
  std::sort(column.begin(), column.end());
  removeEmpty(columns);
}

bool HandColumns::take(CardColumns& columns, std::size_t displayIndex, int id) {
  const bool taken = leave(columns, displayIndex, id);
  removeEmpty(columns);
  return taken;
}

void HandColumns::removeEmpty(CardColumns& columns) {
  std::erase_if(columns, [](const std::vector<int>& column) { return column.empty(); });
}

}  // namespace app
