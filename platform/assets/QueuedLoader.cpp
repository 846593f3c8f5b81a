/*
 * Walks a list of items, with one load under way at a time. loadNext() picks the loader by kind,
 * and its callbacks come back to progress(), itemLoaded() or itemFailed(). A successful item
 * advances current_ and starts the next load; a failure stops the walk. The running_ flag gates
 * each of these callbacks, so clearing it silences the queue.
 */
#include "platform/assets/QueuedLoader.h"

#include <algorithm>

#include "platform/assets/Package.h"
#include "platform/assets/SymbolSpace.h"

namespace platform {

// Both loaders are built on the queue's own scope_, which must therefore stay declared before
// them.
QueuedLoader::QueuedLoader(Loop& loop, Scope& owner, SymbolSpace* space)
    : loop_(loop), scope_(owner), space_(space), files_(loop, scope_), packages_(loop, scope_) {}

QueuedLoader::~QueuedLoader() { cancel(); }

void QueuedLoader::addPackage(std::string address, std::string title) {
  items_.push_back({std::move(address), std::move(title), Kind::Package});
}

void QueuedLoader::addFile(std::string address, std::string title) {
  items_.push_back({std::move(address), std::move(title), Kind::File});
}

int QueuedLoader::percentOf(std::size_t index, std::size_t count, std::uint64_t loaded, std::uint64_t total) {
  if (count == 0) return 100;
  // An empty file is treated as 1 of 1, which also avoids dividing by zero: the first of two items
  // then gives 50.
  if (total == 0) loaded = total = 1;
  loaded = std::min(loaded, total);
  // In whole numbers: floor(100 × (index × total + loaded) / (count × total)).
  return static_cast<int>(100 * (index * total + loaded) / (count * total));
}

void QueuedLoader::start() {
  if (started_ || scope_.isDisposed()) return;
  started_ = running_ = true;
  if (items_.empty()) {
    // Posted so that completion comes after start() returns even with nothing to load; a cancel()
    // in between is caught by the running_ check.
    scope_.post(loop_, [this] {
      if (!running_) return;
      running_ = false;
      finished_ = true;
      if (onComplete) onComplete();
    });
    return;
  }
  loadNext();
}

// started_ stays set, so a cancelled queue cannot be started again.
void QueuedLoader::cancel() {
  running_ = false;
  files_.cancel();
  packages_.cancel();
}

void QueuedLoader::loadNext() {
  const Item& item = items_[current_];
  auto progressed = [this](std::uint64_t loaded, std::uint64_t total) { progress(loaded, total); };
  auto onFailed = [this](const std::string& error) { itemFailed(error); };
  if (item.kind == Kind::Package) {
    packages_.load(
        item.address, progressed,
        [this](std::shared_ptr<const Package> p) {
          itemLoaded(Result{std::move(p), {}});
        },
        onFailed);
  } else {
    files_.load(
        item.address, progressed,
        [this](std::vector<std::uint8_t> bytes) {
          itemLoaded(Result{nullptr, std::move(bytes)});
        },
        onFailed);
  }
}

void QueuedLoader::progress(std::uint64_t loaded, std::uint64_t total) {
  if (!running_ || !onProgress) return;
  onProgress(percentOf(current_, items_.size(), loaded, total), items_[current_]);
}

void QueuedLoader::itemLoaded(Result result) {
  if (!running_) return;
  // The item handler may destroy this loader. The weak pointer is a local that can still tell
  // afterwards, once life_ is gone.
  std::weak_ptr<char> alive = life_;
  if (result.package && space_) space_->add(result.package);
  const Item& item = items_[current_];
  if (onItemComplete) onItemComplete(item, result);
  // Expiry is tested first because running_ is itself a member. A handler that cancelled the queue
  // also stops here.
  if (alive.expired() || !running_) return;
  ++current_;
  // The size is read afresh, so an item added by the handler for the last one is still loaded.
  if (current_ < items_.size()) {
    loadNext();
    return;
  }
  running_ = false;
  finished_ = true;
  if (onComplete) onComplete();
}

void QueuedLoader::itemFailed(const std::string& error) {
  if (!running_) return;
  // current_ stays on the failed item and finished_ stays false.
  running_ = false;
  const Item& item = items_[current_];
  if (onItemFailure) onItemFailure(item, error);
}

}  // namespace platform
