#pragma once

#include <memory>
#include <string>

#include "platform/assets/FileLoader.h"

namespace platform {

class Package;

// Loads an asset package of the application folder: progress as bytes read over the file's size, then the
// package, or a failure (no such file, an address outside the folder, not a package). Like every loader
// here it completes on the loop, later than load(), and says nothing once its owner scope is disposed.
//
//   platform::PackageLoader loader(loop, scope_);
//   loader.load("gameResource/kov/kovFight.lbx",
//               [](std::uint64_t loaded, std::uint64_t total) { ... },
//               [this](std::shared_ptr<const platform::Package> p) { space_.add(p); },
//               [](const std::string& error) { platform::diag(error); });
class PackageLoader {
 public:
  using Done = std::function<void(std::shared_ptr<const Package> package)>;

  PackageLoader(Loop& loop, Scope& owner) : file_(loop, owner) {}

  void load(std::string address, FileLoader::Progress onProgress, Done onDone, FileLoader::Failed onFailed);
  void cancel() { file_.cancel(); }
  bool loading() const { return file_.loading(); }

  // The package's name for an address: its file stem ("gameResource/kov/kovFight.lbx" is "kovFight").
  static std::string nameOf(const std::string& address);

 private:
  FileLoader file_;
};

}  // namespace platform
