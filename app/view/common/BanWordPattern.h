#pragma once

#include <string>
#include <string_view>

#include "platform/codec/Regex.h"

namespace app {

// The banned-word pattern (the list's lines joined with "|", each line an alternative of its own), compiled
// once. Empty alternatives are dropped: one would match the empty text at every place. A pattern that does
// not compile is read as its words, each matched as it is written. An empty list matches nothing.
class BanWordPattern {
 public:
  explicit BanWordPattern(std::string_view pattern = {});

  const std::string& pattern() const { return pattern_; }
  // The pattern did not compile and its words are matched as written; compileError() says why.
  bool literal() const { return literal_; }
  const std::string& compileError() const { return error_; }

  // Whether a banned word occurs anywhere in the text.
  bool search(std::string_view text) const;
  // The text with every banned word replaced by a single "*".
  std::string mask(std::string_view text) const;

 private:
  std::string pattern_;
  bool literal_ = false;
  std::string error_;
  bool empty_ = true;
  platform::Regex words_ = platform::Regex::compile("");
};

}  // namespace app
