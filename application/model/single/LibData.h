#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>

#include "app/model/single/Singleton.h"
#include "app/view/common/BanWordPattern.h"

namespace platform {
class DisplayObject;
}

namespace application {

// A symbol that no loaded package holds.
class MissingSymbol : public std::runtime_error {
 public:
  explicit MissingSymbol(const std::string& name) : std::runtime_error("缺少素材: " + name) {}
};

// Lookup of the lobby's art symbols by their library names, in the symbol space that the start-up queue's
// packages join. Lives as long as the lobby.
class LibData : public app::Singleton<LibData> {
 public:
  using SymbolSource = std::function<std::shared_ptr<platform::DisplayObject>(const std::string& name)>;

  explicit LibData(Token) {}

  // A fresh instance of the symbol. A name that is not there throws MissingSymbol: callers have no
  // fallback, and the loop's guard ends the one callback with a diagnostic line.
  std::shared_ptr<platform::DisplayObject> getClass(const std::string& name) const;
  // The loaded packages' lookup.
  void setSymbolSource(SymbolSource source) { source_ = std::move(source); }

  // The banned-word pattern of keyWord.txt; none until that file has loaded. The modules receive it as it
  // is; the lobby matches names against its compiled form.
  std::optional<std::string> _banWord;
  // Sets the pattern and compiles it, once.
  void setBanWord(std::string pattern);
  const app::BanWordPattern& banWords() const { return banWords_; }

 private:
  SymbolSource source_;
  app::BanWordPattern banWords_;
};

}  // namespace application
