#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace app {

// The bottom hand's columns, left to right; each column lists its card ids from the top card to the bottom
// one. The hand shows them in this order: column by column, each from its top card down.
using CardColumns = std::vector<std::vector<int>>;

struct HandColumns {
  // Where a card of the display order stands in the columns.
  struct Place {
    std::size_t column = 0;
    std::size_t row = 0;
  };

  // One column per distinct id holding all its copies, by id ascending.
  static CardColumns fromIds(std::vector<int> ids);
  // The ids in the columns.
  static std::size_t count(const CardColumns& columns);
  // The place of a display index; none past the last card.
  static std::optional<Place> at(const CardColumns& columns, std::size_t displayIndex);
  // For the reports: every id followed by ",", the last of each column by "；".
  static std::string text(const CardColumns& columns);

  // The dragged card (at display index `from`, of that id) leaves its column and stands alone in a new column
  // just before `before` (a column index counted before the move). Empty columns go.
  static void moveToNewColumn(CardColumns& columns, std::size_t from, int id, std::size_t before);
  // The dragged card joins column `into` (counted before the move), which is then ordered by id.
  static void moveIntoColumn(CardColumns& columns, std::size_t from, int id, std::size_t into);
  // Takes one card of that id out: the one at the display index when it holds that id, else the first of
  // that id. False when no column holds it.
  static bool take(CardColumns& columns, std::size_t displayIndex, int id);
  static void removeEmpty(CardColumns& columns);

 private:
  // Removes the dragged card from its column, leaving the column in place even when empty.
  static bool leave(CardColumns& columns, std::size_t from, int id);
};

}  // namespace app
