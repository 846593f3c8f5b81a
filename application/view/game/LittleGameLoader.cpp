/*
 * Fetches one small game's package, makes its main symbol and shows that as a child. load() ends
 * in onPackage() or fail(), and both empty the callbacks before calling out, so one load reports
 * its end once. The Load object holds the package's symbols and stays after success, until
 * unload() or the next load() drops it.
 */
#include "application/view/game/LittleGameLoader.h"

#include <utility>

#include "application/control/littleGame/LittleGamePackage.h"
#include "application/model/LittleGameData.h"
#include "platform/assets/Package.h"
#include "platform/assets/Timeline.h"
#include "platform/core/Loop.h"

namespace application {

LittleGameLoader::LittleGameLoader(platform::Scope& owner, platform::Loop& loop) : loop_(&loop), scope_(owner) {
  setName("littleGameLoader");
}

LittleGameLoader::~LittleGameLoader() { scope_.dispose(); }

void LittleGameLoader::load(const LittleGameData& entry, Callbacks callbacks) {
  // Must come before the new callbacks are stored, because unload() clears them.
  unload();
  callbacks_ = std::move(callbacks);
  load_ = std::make_unique<Load>(scope_, *loop_);
  const auto address = LittleGamePackage::address(entry._lbxAddress);
  if (!address) {
    // Posted on the load's own scope, so the caller hears of it after load() has returned, and an
    // unload() in between drops it.
    load_->scope.post(*loop_, [this] { fail("the package's address is refused"); });
    return;
  }
  // Copied because the callback runs after `entry` may be gone.
  const std::string stem = entry._lbxAddress;
  load_->packages.load(
      *address,
      [this](std::uint64_t loaded, std::uint64_t total) {
        if (callbacks_.progress) callbacks_.progress(loaded, total);
      },
      [this, stem](std::shared_ptr<const platform::Package> package) { onPackage(stem, std::move(package)); },
      [this](const std::string& error) { fail(error); });
}

void LittleGameLoader::onPackage(const std::string& stem, std::shared_ptr<const platform::Package> package) {
  load_->space.add(std::move(package));
  content_ = load_->space.make(stem);
  if (!content_) {
    fail("the package has no symbol " + stem);
    return;
  }
  addChild(content_);
  const auto complete = std::move(callbacks_.complete);
  callbacks_ = {};
  if (complete) complete();
}

void LittleGameLoader::fail(const std::string& reason) {
  // The handler may unload or dispose the loader.
  const auto failed = std::move(callbacks_.failed);
  callbacks_ = {};
  if (failed) failed(reason);
}

void LittleGameLoader::unload() {
  // The content goes before the load whose package it was made from.
  if (content_) {
    platform::Timeline::stopAll(*content_);
    content_->dispose();
    content_.reset();
  }
  // The package goes with its space; the loader's callbacks with its scope.
  load_.reset();
  callbacks_ = {};
}

}  // namespace application
