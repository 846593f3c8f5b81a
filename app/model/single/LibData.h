#pragma once

#include <functional>
#include <memory>
#include <string>

#include "app/model/single/Singleton.h"

namespace platform {
class DisplayObject;
}

namespace app {

// Lookup of art symbols by their library names among the loaded asset packages.
class LibData : public Singleton<LibData> {
 public:
  // Makes a new display object of the named symbol, or none when no loaded package has it.
  using SymbolSource = std::function<std::shared_ptr<platform::DisplayObject>(const std::string& name)>;

  explicit LibData(Token) {}

  // A fresh instance of the symbol; none (and nothing raised) when there is no such symbol.
  std::shared_ptr<platform::DisplayObject> getClass(const std::string& name) const;
  // The asset loader hands over the loaded packages' lookup.
  void setSymbolSource(SymbolSource source) { source_ = std::move(source); }

  void dispose() {
    source_ = nullptr;
    dropInstance(this);
  }

 private:
  SymbolSource source_;
};

}  // namespace app
