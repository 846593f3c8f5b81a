#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace platform {

class Loop;
class Scope;

// Reads one file of the application folder on the loop, a piece per loop step, telling the bytes read so
// far over the file's size. Every notice comes later than the call that starts the load, and none comes
// once the owner scope is disposed, the load is cancelled or the loader is destroyed.
class FileLoader {
 public:
  using Progress = std::function<void(std::uint64_t loaded, std::uint64_t total)>;
  using Done = std::function<void(std::vector<std::uint8_t> bytes)>;
  using Failed = std::function<void(const std::string& error)>;

  static constexpr std::size_t kPieceBytes = 256 * 1024;
  // Bigger files are refused rather than read into memory.
  static constexpr std::uint64_t kMaxBytes = 512ull << 20;

  FileLoader(Loop& loop, Scope& owner);
  ~FileLoader();
  FileLoader(const FileLoader&) = delete;
  FileLoader& operator=(const FileLoader&) = delete;

  // `address` is relative to the application folder. A load already running is cancelled first.
  void load(std::string address, Progress onProgress, Done onDone, Failed onFailed);
  void cancel();
  bool loading() const;

  struct Job;

 private:
  Loop& loop_;
  Scope& owner_;
  std::shared_ptr<Job> job_;
};

}  // namespace platform
