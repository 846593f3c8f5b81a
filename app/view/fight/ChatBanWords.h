#pragma once

#include <string>
#include <string_view>

#include "app/view/common/BanWordPattern.h"

namespace app {

// The chat's banned-word masking: every match of the host's banned-word pattern becomes one "*"; the pattern
// is compiled once per pattern (BanWordPattern's rules).
class ChatBanWords {
 public:
  // The line with every banned word replaced by a single "*".
  std::string mask(std::string_view pattern, std::string_view line);

 private:
  bool compiled_ = false;
  BanWordPattern words_;
};

}  // namespace app
