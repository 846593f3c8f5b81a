#pragma once

#include <string>
#include <string_view>

#include "platform/display/StyledText.h"
#include "platform/display/TextFormat.h"

namespace platform {

// The small HTML of text fields: <font color size face>, <b>, <i>, <u>, <p align>, <br>, <a href target>,
// entities, and line feeds as line breaks. It is lenient: a closing tag ends the nearest open tag of its
// name wherever it stands, a stray closing tag is dropped, paragraphs never leave empty lines between
// them, and anything that is not one of these tags (unknown names, a "<" without ">", broken attributes)
// shows as the text it is. It never fails.
class HtmlText {
 public:
  static StyledText parse(std::string_view html, const TextFormat& base);
  // Plain text made safe to put into mark-up: & < > " ' become entities.
  static std::string escape(std::string_view text);
  // "#ff00" is the number 0xff00 (no CSS shorthand); anything unreadable is 0 (black).
  static std::uint32_t parseColor(std::string_view value);
};

}  // namespace platform
