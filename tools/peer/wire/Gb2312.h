#pragma once

#include <string>
#include <string_view>

namespace peer {

// UTF-8 <-> GB2312 through iconv, kept apart from the product's text codec so the two check each other.
class Gb2312 {
 public:
  // A character GB2312 cannot hold becomes '?'; the peer only ever sends texts it chose itself.
  static std::string encode(std::string_view utf8);
  // Bytes that are not GB2312 come out as '?' so a bad field never stops a recording.
  static std::string decode(std::string_view gb);
};

}  // namespace peer
