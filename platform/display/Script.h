#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Clock.h"

namespace platform {

// One command of an automation script.
struct ScriptCommand {
  enum class Op {
    Wait,
    Until,
    UntilClickable,
    Settle,
    Click,
    ClickAt,
    Press,
    Move,
    Release,
    Type,
    Key,
    Shot,
    Dump,
    Quit
  };
  Op op = Op::Wait;
  int line = 0;         // 1-based line in the file
  std::string text;     // Until: awaited text; UntilClickable, Click: name, path or label; Type: text;
                        // Key: enter|tab|back; Shot, Dump: file
  double x = 0, y = 0;  // ClickAt, Press, Move, Release
  Millis ms = 0;        // Wait; Until, UntilClickable, Settle: time-out
  int code = 0;         // Quit
  std::string source;   // the line as written, for messages
};

// Reads an automation script: one command a line, blank lines and lines starting with '#' ignored.
//   wait MS | until TEXT [MS] | until-clickable NAME [MS] | settle [MS] | click NAME | click X Y
//   press X Y | move X Y | release X Y | type TEXT | key enter|tab|back | shot FILE | dump FILE | quit [CODE]
// A text argument is the rest of the line, or a double-quoted string (\" and \\ inside) when it needs
// leading or trailing spaces or, for the two untils, is followed by a time-out.
class Script {
 public:
  static constexpr Millis kDefaultUntilMs = 10000;

  // Null with `error` set ("line N: ...") at the first malformed line.
  static std::optional<std::vector<ScriptCommand>> parse(std::string_view text, std::string* error);
  static std::optional<std::vector<ScriptCommand>> load(const std::string& path, std::string* error);
};

}  // namespace platform
