/*
 * Builds one banned-word pattern by cutting the text at each CR LF and skipping empty lines, so
 * lines "a", "" and "b" give "a|b".
 */
#include "application/control/startup/KeyWordFile.h"

namespace application {

std::string KeyWordFile::pattern(std::string_view text) {
  if (text.starts_with("\xEF\xBB\xBF")) {
    text.remove_prefix(3);
  }
  std::string joined;
  while (!text.empty()) {
    const std::size_t end = text.find("\r\n");
    const std::string_view line = text.substr(0, end);
    if (!line.empty()) {
      if (!joined.empty()) {
        joined += '|';
      }
      joined += line;
    }
    // Without a final CR LF the rest of the text is the last line.
    text.remove_prefix(end == std::string_view::npos ? text.size() : end + 2);
  }
  return joined;
}

}  // namespace application
