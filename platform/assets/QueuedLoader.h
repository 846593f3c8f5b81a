#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/assets/FileLoader.h"
#include "platform/assets/PackageLoader.h"
#include "platform/core/Scope.h"

namespace platform {

class Package;
class SymbolSpace;

// Loads an ordered list of items (packages and plain files of the application folder, each with a title)
// one after another. Overall progress gives every item an equal share: floor(100 × (k + loaded/total) /
// count) while item k (from 0) loads, so two items report 50 at the end of the first and 100 at the end of
// the second. Each item's completion comes before the next item starts; a failing item ends the queue
// (its failure is reported, nothing after it loads and the queue never completes).
//
//   platform::QueuedLoader queue(loop, scope_, &space_);   // packages join the space as they load
//   queue.addPackage("resource/lbx/load.lbx", "loadLbx");
//   queue.addFile("resource/config/serverConfig.xml", "serverConfig");
//   queue.onProgress = [](int percent, const platform::QueuedLoader::Item&) { ... };
//   queue.onItemComplete = [](const platform::QueuedLoader::Item& item, const platform::QueuedLoader::Result& r) { ...
//   }; queue.onItemFailure = [](const platform::QueuedLoader::Item& item, const std::string& error) { ... };
//   queue.onComplete = [] { ... };
//   queue.start();
class QueuedLoader {
 public:
  enum class Kind { Package, File };
  struct Item {
    std::string address;
    std::string title;
    Kind kind = Kind::File;
  };
  struct Result {
    std::shared_ptr<const Package> package;  // a package item's
    std::vector<std::uint8_t> bytes;         // a file item's
    std::string text() const { return std::string(bytes.begin(), bytes.end()); }
  };

  // The space (optional) must outlive the loader; packages are added to it before their item completes.
  QueuedLoader(Loop& loop, Scope& owner, SymbolSpace* space = nullptr);
  ~QueuedLoader();
  QueuedLoader(const QueuedLoader&) = delete;
  QueuedLoader& operator=(const QueuedLoader&) = delete;

  void addPackage(std::string address, std::string title);
  void addFile(std::string address, std::string title);
  // Items added while the queue runs join its end (and its share arithmetic from then on).
  const std::deque<Item>& items() const { return items_; }

  // Starts the queue (once); every notice comes later than this call.
  void start();
  // Stops it; nothing more is reported.
  void cancel();
  bool running() const { return running_; }
  bool finished() const { return finished_; }
  // The item loading now (from 0), or the count when done.
  std::size_t current() const { return current_; }

  // floor(100 × (index + loaded/total) / count); a file of no bytes counts as whole once read.
  static int percentOf(std::size_t index, std::size_t count, std::uint64_t loaded, std::uint64_t total);

  std::function<void(int percent, const Item& item)> onProgress;
  std::function<void(const Item& item, const Result& result)> onItemComplete;
  std::function<void(const Item& item, const std::string& error)> onItemFailure;
  std::function<void()> onComplete;

 private:
  void loadNext();
  void itemLoaded(Result result);
  void itemFailed(const std::string& error);
  void progress(std::uint64_t loaded, std::uint64_t total);

  Loop& loop_;
  Scope scope_;
  SymbolSpace* space_;
  FileLoader files_;
  PackageLoader packages_;
  std::deque<Item> items_;
  std::size_t current_ = 0;
  bool started_ = false;
  bool running_ = false;
  bool finished_ = false;
  std::shared_ptr<char> life_ = std::make_shared<char>();
};

}  // namespace platform
