#pragma once

#include <string>
#include <string_view>

namespace app {

// The server's chat and alert mark-up ("<Color=255>红字</>", "<name=player7>", "<TIME=125C>" ...) turned
// into the display text of a simple-HTML text field. Everything that does not come from a rule is text:
// it is escaped, so only the tags the rules make are ever rendered, whatever a server or a player wrote.
class RichTextSwitch {
 public:
  // `websiteDomain`: the portal's domain, whose website hint becomes its address (none when empty).
  static std::string convert(std::string_view text, std::string_view websiteDomain);
  // Closes every tag of the mark-up: a closing tag without an opening one gets "<>" in front, an opening
  // tag not closed before the next one gets "</>" before it (or at the end). Nothing is removed.
  static std::string repairTags(std::string text);
  // The colour with its lowest and third bytes swapped (BGR to RGB).
  static int switchBgrToRgb(int colour);
};

}  // namespace app
