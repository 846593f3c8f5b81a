#pragma once

#include <string_view>

namespace platform {

// Opens an address in the user's web browser (a new window or tab). Only http and https addresses are
// handed on, as one argument to the desktop's opener with no shell in between; anything else is refused
// with one diagnostic line. True when the opener was started.
bool openInBrowser(std::string_view address);

}  // namespace platform
