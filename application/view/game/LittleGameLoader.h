#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "platform/assets/PackageLoader.h"
#include "platform/assets/SymbolSpace.h"
#include "platform/core/Scope.h"
#include "platform/display/Sprite.h"

namespace platform {
class Loop;
}

namespace application {

struct LittleGameData;

// The loader of a small game: loads the game's package and shows its main symbol. A small game here is an
// asset package, nothing more: "resource/game/littleGame/<stem>.lbx" whose symbol named <stem> is its
// screen. No code of it runs, so a package from anywhere can at worst look wrong.
class LittleGameLoader : public platform::Sprite {
 public:
  struct Callbacks {
    std::function<void(std::uint64_t loaded, std::uint64_t total)> progress;
    std::function<void()> complete;
    // The reason, for a diagnostic line; the player sees the host's alert.
    std::function<void(const std::string& reason)> failed;
  };

  LittleGameLoader(platform::Scope& owner, platform::Loop& loop);
  ~LittleGameLoader() override;

  std::string kind() const override { return "loader"; }

  // Loads the entry's package. A refused address, a file that is not a package and a package without the
  // main symbol all fail, later than the call as every load does. A load already running is dropped first.
  void load(const LittleGameData& entry, Callbacks callbacks);
  bool loading() const { return load_ && load_->packages.loading(); }
  // The shown main symbol, or none.
  const std::shared_ptr<platform::DisplayObject>& content() const { return content_; }
  // Cancels the load, takes the content away with its animations stopped, and releases the package.
  void unload();

 private:
  void onPackage(const std::string& stem, std::shared_ptr<const platform::Package> package);
  void fail(const std::string& reason);

  // One load and what it brought: gone at once with unload(), so nothing of it reports later.
  struct Load {
    Load(platform::Scope& owner, platform::Loop& loop) : scope(owner), packages(loop, scope) {}
    platform::Scope scope;
    platform::PackageLoader packages;
    platform::SymbolSpace space{platform::SymbolSpace::Missing::None};
  };

  platform::Loop* loop_;
  platform::Scope scope_;
  std::unique_ptr<Load> load_;
  std::shared_ptr<platform::DisplayObject> content_;
  Callbacks callbacks_;
};

}  // namespace application
