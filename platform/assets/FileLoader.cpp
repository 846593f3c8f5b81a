/*
 * Loads a file in pieces so the loop can do other work between them. load puts the address and
 * handlers in a Job tied to the owner scope and posts its first step. The first step also opens
 * the file; each step then reads a piece, reports progress and asks for another turn until the end
 * is met. Success leaves through onDone, trouble through onFailed, and a job no longer live runs
 * no further step.
 */
#include "platform/assets/FileLoader.h"

#include <fstream>
#include <system_error>

#include "platform/assets/LocalAddress.h"
#include "platform/assets/OwnedJob.h"
#include "platform/core/Loop.h"

namespace platform {

struct FileLoader::Job : OwnedJob {
  std::string address;
  Progress onProgress;
  Done onDone;
  Failed onFailed;
  bool opened = false;
  std::ifstream in;
  std::uint64_t total = 0;
  std::vector<std::uint8_t> bytes;

  void dropHandlers() override {
    onProgress = nullptr;
    onDone = nullptr;
    onFailed = nullptr;
  }

  // The handler is moved out and the job ended before the call, so the handler finds the job over
  // and may start another load.
  void fail(const std::string& why) {
    Failed f = std::move(onFailed);
    end();
    if (f) f(address + ": " + why);
  }

  // One piece; true when another step is needed.
  bool step() {
    if (!opened) {
      opened = true;
      auto path = LocalAddress::resolve(address);
      if (!path) {
        fail("not an address inside the application folder");
        return false;
      }
      std::error_code e;
      const auto size = std::filesystem::file_size(*path, e);
      if (e || !std::filesystem::is_regular_file(*path)) {
        fail("no such file");
        return false;
      }
      if (size > kMaxBytes) {
        fail("too big");
        return false;
      }
      in.open(*path, std::ios::binary);
      if (!in) {
        fail("cannot be read");
        return false;
      }
      total = size;
      // The spare piece lets reads grow the vector without reallocating: a 256 KiB file needs a
      // second, empty read to meet its end, which takes the size to 512 KiB for a moment.
      bytes.reserve(static_cast<std::size_t>(size) + kPieceBytes);
    }
    const std::size_t at = bytes.size();
    bytes.resize(at + kPieceBytes);
    in.read(reinterpret_cast<char*>(bytes.data() + at), static_cast<std::streamsize>(kPieceBytes));
    bytes.resize(at + static_cast<std::size_t>(in.gcount()));
    if (in.bad()) {
      fail("read failed");
      return false;
    }
    // The cap ends the read too, so a file that keeps growing cannot take memory without limit.
    const bool finished = in.eof() || bytes.size() >= kMaxBytes;
    // A file that grew while being read reports what was read.
    if (bytes.size() > total) total = bytes.size();
    if (onProgress) {
      // Held here while it runs: cancelling from inside it drops the handlers.
      Progress p = std::move(onProgress);
      p(bytes.size(), finished ? bytes.size() : total);
      // The handler may have cancelled the load; then neither it nor onDone may be called again.
      if (!live()) return false;
      onProgress = std::move(p);
    }
    if (!finished) return true;
    Done d = std::move(onDone);
    auto out = std::move(bytes);
    end();
    if (d) d(std::move(out));
    return false;
  }
};

namespace {

void schedule(Loop& loop, const std::shared_ptr<FileLoader::Job>& job) {
  // A waiting step holds no ownership of the job. The lock keeps the job alive while step runs,
  // even if a handler destroys the loader.
  loop.post([&loop, weak = std::weak_ptr<FileLoader::Job>(job)] {
    auto j = weak.lock();
    if (!j || !j->live()) return;
    if (j->step()) schedule(loop, j);
  });
}

}  // namespace

FileLoader::FileLoader(Loop& loop, Scope& owner) : loop_(loop), owner_(owner) {}

FileLoader::~FileLoader() { cancel(); }

void FileLoader::load(std::string address, Progress onProgress, Done onDone, Failed onFailed) {
  cancel();
  auto job = std::make_shared<Job>();
  job->address = std::move(address);
  job->onProgress = std::move(onProgress);
  job->onDone = std::move(onDone);
  job->onFailed = std::move(onFailed);
  OwnedJob::attach(job, owner_);
  job_ = job;
  if (job->live()) schedule(loop_, job);
}

void FileLoader::cancel() {
  if (!job_) return;
  job_->end();
  job_.reset();
}

bool FileLoader::loading() const { return job_ && job_->live(); }

}  // namespace platform
