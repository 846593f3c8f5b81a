#pragma once

#include <functional>
#include <string_view>

#include "platform/core/Clock.h"

namespace platform {

// Writes one diagnostic line (UTF-8) to standard error. Never give it a secret.
//
// Lines are limited per place in the code (the file and line that call diag, which the defaults take): at
// most kDiagLinesPerSecond a second from one place, so a peer that sends broken data without end cannot fill
// a disk. The lines past that are counted, and one line says how many were left out once that second is
// over (at the place's next line, at any later line, or when the program ends). Time is the system's steady
// clock, or the clock a test gives setDiagClock.
inline constexpr int kDiagLinesPerSecond = 10;
void diag(std::string_view line, const char* file = __builtin_FILE(), int where = __builtin_LINE());
// Tests: the limit counts time on this clock (none: the steady clock again).
void setDiagClock(const Clock* clock);

// Receives each diagnostic line, '\n' included, instead of standard error (a test reads them). Called on
// the thread that wrote the line, one line at a time.
using DiagSink = std::function<void(std::string_view line)>;
// Sets the sink (an empty one gives the lines back to standard error); returns the one it replaces.
DiagSink setDiagSink(DiagSink sink);

}  // namespace platform
