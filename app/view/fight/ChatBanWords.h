#pragma once

#include <string>
#include <string_view>

#include "platform/codec/Regex.h"

namespace app {

// The chat's banned-word masking: every match of the banned-word pattern becomes one "*". The pattern is the
// host's list joined with "|" (each line an alternative of its own); it is compiled once per pattern.
// Empty alternatives are dropped: one would match the empty text at every place and mask every line. A
// pattern that does not compile is read as its words, each matched as it is written.
class ChatBanWords {
 public:
  // The line with every banned word replaced by a single "*".
  std::string mask(std::string_view pattern, std::string_view line);

 private:
  void compile(std::string_view pattern);

  std::string pattern_;
  bool compiled_ = false;
  // Not valid when nothing is banned.
  platform::Regex words_ = platform::Regex::compile("");
  bool empty_ = true;
};

}  // namespace app
