/*
 * Reads a file in pieces without holding the loop for the whole read. The start call opens the
 * file, takes its size and posts the first step. A step reads one piece, reports progress, then
 * either ends the load or posts the next step. The shared reading travels inside the posted
 * closures, which keep the stream and callbacks alive between steps.
 */
#include "app/control/PackageFileLoad.h"

#include <fstream>
#include <vector>

#include "platform/core/Loop.h"
#include "platform/core/Scope.h"
#include "platform/system/AppFolder.h"

namespace app {
namespace {

// Created by start and passed on from step to step; loaded moves up to total by the size of each
// piece read.
struct Reading {
  std::ifstream file;
  std::size_t total = 0;
  std::size_t loaded = 0;
  PackageLoadCallbacks callbacks;
};

void step(const std::shared_ptr<Reading>& reading, platform::Scope& owner, platform::Loop& loop) {
  // The last piece is whatever remains: 600000 bytes give pieces of 262144, 262144 and 75712. An
  // empty file gives an empty piece, which skips the read, reports progress 0 of 0 and goes
  // straight to done.
  std::vector<char> piece(std::min(PackageFileLoad::PIECE_BYTES, reading->total - reading->loaded));
  if (!piece.empty() && !reading->file.read(piece.data(), static_cast<std::streamsize>(piece.size()))) {
    if (reading->callbacks.failed) {
      reading->callbacks.failed("read error");
    }
    return;
  }
  reading->loaded += piece.size();
  // The progress handler may end the owner, or everything above it.
  const platform::ScopeToken token = owner.token();
  if (reading->callbacks.progress) {
    reading->callbacks.progress(reading->loaded, reading->total);
  }
  // The token outlives the handler's effects, so it is tested before owner is touched again.
  // Without this return a disposed owner would still get done or a post.
  if (!token.alive()) {
    return;
  }
  if (reading->loaded >= reading->total) {
    if (reading->callbacks.done) {
      reading->callbacks.done();
    }
    return;
  }
  owner.post(loop, [reading, &owner, &loop] { step(reading, owner, loop); });
}

}  // namespace

void PackageFileLoad::start(const std::string& address, platform::Scope& owner, PackageLoadCallbacks callbacks) {
  platform::Loop* loop = platform::Loop::current();
  if (loop == nullptr) {
    return;
  }
  auto reading = std::make_shared<Reading>();
  reading->callbacks = std::move(callbacks);
  const auto path = platform::AppFolder::resolve(address);
  if (path) {
    // Opening at the end lets tellg give the size; the seekg below then rewinds for the first
    // piece.
    reading->file.open(*path, std::ios::binary | std::ios::ate);
  }
  if (!path || !reading->file) {
    owner.post(*loop, [reading] {
      if (reading->callbacks.failed) {
        reading->callbacks.failed("cannot open the file");
      }
    });
    return;
  }
  reading->total = static_cast<std::size_t>(reading->file.tellg());
  reading->file.seekg(0);
  owner.post(*loop, [reading, &owner, loop] { step(reading, owner, *loop); });
}

}  // namespace app
