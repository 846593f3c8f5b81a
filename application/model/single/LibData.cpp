/*
 * Hands out art symbols through the installed lookup and keeps the banned-word pattern both as
 * text and compiled.
 */
#include "application/model/single/LibData.h"

#include "application/control/LobbyLog.h"
#include "platform/display/DisplayObject.h"

namespace application {

std::shared_ptr<platform::DisplayObject> LibData::getClass(const std::string& name) const {
  // Before a source is set, every name counts as missing.
  auto symbol = source_ ? source_(name) : nullptr;
  if (!symbol) {
    throw MissingSymbol(name);
  }
  return symbol;
}

void LibData::setBanWord(std::string pattern) {
  banWords_ = app::BanWordPattern(pattern);
  if (banWords_.literal()) {
    LobbyLog::line("keyWord.txt is no pattern, its words are matched as written: " + banWords_.compileError());
  }
  // Moved last, since compiling needs the text intact.
  _banWord = std::move(pattern);
}

}  // namespace application
