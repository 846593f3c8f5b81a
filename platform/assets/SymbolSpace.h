#pragma once

#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/assets/FrameHooks.h"

namespace platform {

class BitmapData;
class DisplayObject;
class Package;
class Scope;
struct SymbolDef;

// Raised by a space that treats a missing symbol as an error.
class SymbolNotFound : public std::runtime_error {
 public:
  explicit SymbolNotFound(const std::string& name, const std::string& kind = "symbol")
      : std::runtime_error("no " + kind + " named \"" + name + "\"") {}
};

// The symbols of a program's (or a module's) loaded packages, found by name alone whatever package holds
// them; a name that two packages hold is found in the one added first. Each program keeps its own space:
// the module's is disposed with the module, which releases its packages and frame hooks.
//
//   platform::SymbolSpace space(platform::SymbolSpace::Missing::None);   // the module: none for a missing name
//   space.add(package);
//   auto art = space.make("fightView_link");                            // a fresh object each time
//   auto clip = space.makeAs<platform::Timeline>("readyMc");
//   space.addFrameHook("yanHua_link", 1, [](platform::Timeline& t) { ... }, &scope_);
class SymbolSpace {
 public:
  enum class Missing { None, Error };

  explicit SymbolSpace(Missing missing);
  ~SymbolSpace();
  SymbolSpace(const SymbolSpace&) = delete;
  SymbolSpace& operator=(const SymbolSpace&) = delete;

  void add(std::shared_ptr<const Package> package);
  // Forgets a package by its name; objects made from it keep what they show.
  bool remove(std::string_view packageName);
  const std::vector<std::shared_ptr<const Package>>& packages() const { return packages_; }

  bool has(std::string_view name) const;
  // A new object of the symbol; for a missing name null, or SymbolNotFound with Missing::Error.
  std::shared_ptr<DisplayObject> make(std::string_view name) const;
  template <class T>
  std::shared_ptr<T> makeAs(std::string_view name) const {
    return std::dynamic_pointer_cast<T>(make(name));
  }
  // The pixels of a bitmap symbol, a copy of its own; null when there is no such bitmap (or the error).
  std::shared_ptr<BitmapData> bitmapData(std::string_view name) const;
  // Every name the space finds, sorted.
  std::vector<std::string> symbolNames() const;

  // `fn` runs each time a timeline of `symbol` made from this space shows `frame`. With an owner the hook
  // goes when the owner is disposed.
  FrameHookId addFrameHook(std::string symbol, int frame, FrameHook fn, Scope* owner = nullptr);
  bool removeFrameHook(FrameHookId id);

  // Drops every package and hook. Idempotent; the destructor does it.
  void dispose();
  bool disposed() const { return disposed_; }

 private:
  struct Found {
    std::shared_ptr<const Package> package;
    const SymbolDef* def = nullptr;
  };
  Found find(std::string_view name) const;
  void reindex();

  Missing missing_;
  std::vector<std::shared_ptr<const Package>> packages_;
  std::unordered_map<std::string, Found> index_;
  std::shared_ptr<FrameHooks> hooks_ = std::make_shared<FrameHooks>();
  bool disposed_ = false;
};

}  // namespace platform
