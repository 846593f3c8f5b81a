#pragma once

#include <string>
#include <string_view>

namespace platform {
struct TextFormat;
}

namespace app {

// The server's chat and alert mark-up ("<Color=255>红字</>", "<name=player7>", "<TIME=125C>" ...) turned
// into the display text of a simple-HTML text field. The game server's texts are the system's own: the
// simple tags they carry ("<br>", "<b>") stay mark-up, which the field renders within its subset (any other
// tag shows as text) and limits with restrictFormat. Values the rules put into attributes are escaped, and
// so is a player's name; text that players typed is escaped before it is handed over (literal).
class RichTextSwitch {
 public:
  // `websiteDomain`: the portal's domain, whose website hint becomes its address (none when empty).
  static std::string convert(std::string_view text, std::string_view websiteDomain);
  // Closes every tag of the mark-up: a closing tag without an opening one gets "<>" in front, an opening
  // tag not closed before the next one gets "</>" before it (or at the end). Nothing is removed.
  static std::string repairTags(std::string text);
  // The colour with its lowest and third bytes swapped (BGR to RGB).
  static int switchBgrToRgb(int colour);
  // Text that players typed (a nickname), made to pass the conversion and show as it is.
  static std::string literal(std::string_view text);
  // What converted text may do in a field: sizes within [minSize, maxSize]; a link to anything but an
  // "event:" target becomes plain text, so nothing opens.
  static void restrictFormat(platform::TextFormat& format, int minSize, int maxSize);
};

}  // namespace app
