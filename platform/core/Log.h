#pragma once

#include <string_view>

namespace platform {

// Writes one diagnostic line (UTF-8) to standard error. Never give it a secret.
void diag(std::string_view line);

}  // namespace platform
