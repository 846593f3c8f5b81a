#pragma once

#include <functional>
#include <string_view>

namespace platform {

// Writes one diagnostic line (UTF-8) to standard error. Never give it a secret.
void diag(std::string_view line);

// Receives each diagnostic line, '\n' included, instead of standard error (a test reads them). Called on
// the thread that wrote the line, one line at a time.
using DiagSink = std::function<void(std::string_view line)>;
// Sets the sink (an empty one gives the lines back to standard error); returns the one it replaces.
DiagSink setDiagSink(DiagSink sink);

}  // namespace platform
