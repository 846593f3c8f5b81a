#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "app/event/SendRequest.h"

namespace app {

class TableStatus;

// What a tap on a row, quick join or the table dialog's submit comes to, before anything is raised.
struct JoinOutcome {
  enum class Kind {
    // Nothing to do.
    None,
    // "桌子已满员,请选择其它桌子进入！"
    Full,
    // "请输入要进入的桌子号!"
    NoNumber,
    // Open the table dialog for that table and chair.
    AskPassword,
    // Send `request`.
    SitDown,
  };
  Kind kind = Kind::None;
  int chair = 0;
  int tableId = 0;
  SendRequest request;
};

// The rules of joining a table, apart from the display.
struct JoinRule {
  static constexpr const char* FULL_TEXT = "桌子已满员,请选择其它桌子进入！";
  static constexpr const char* NO_NUMBER_TEXT = "请输入要进入的桌子号!";
  static constexpr const char* KICKED_TEXT = "您已被创建者请出桌子!";

  // A tap on the row of `table`, which shows a running hand when `shownPlaying`.
  static JoinOutcome tap(const TableStatus& table, bool shownPlaying, int ownId, int roomType);
  // A sit-down at that chair of the table (quick join, or a row's own request), with the desk's stored
  // password when the own player created it.
  static JoinOutcome sitDown(const std::shared_ptr<TableStatus>& table, int chair, int ownId, int roomType);
  // The table dialog's submit. `numberText` is the number field, `passwordText` the password field,
  // `givenChair` the chair the dialog was opened for (0 when opened without one); `findTable` gives the
  // table of a desk id, with whether its row shows a running hand, or none.
  using TableLookup = std::function<const TableStatus*(std::int64_t iTableID, bool& shownPlaying)>;
  static JoinOutcome submit(const std::string& numberText, const std::string& passwordText, int givenChair, int ownId,
                            const TableLookup& findTable);

  // The digits of the number field as a whole number: empty reads 0, other characters are passed over and a
  // number too large for an int reads as the largest.
  static std::int64_t readNumber(const std::string& text);
  // The text without white space at either end.
  static std::string trim(const std::string& text);
};

}  // namespace app
