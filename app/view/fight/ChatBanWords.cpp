/*
 * Compares each incoming pattern with the one held and rebuilds on a difference; compiled_ makes
 * the first call build too, even if the pattern equals that of the default object.
 */
#include "app/view/fight/ChatBanWords.h"

#include "app/control/DebugLog.h"

namespace app {

std::string ChatBanWords::mask(std::string_view pattern, std::string_view line) {
  if (!compiled_ || pattern != words_.pattern()) {
    compiled_ = true;
    words_ = BanWordPattern(pattern);
    if (words_.literal()) {
      DebugLog::debug("违禁词表不是正确的正则表达式，按原文匹配：" + words_.compileError());
    }
  }
  return words_.mask(line);
}

}  // namespace app
