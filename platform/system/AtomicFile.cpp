/*
 * Replaces a file by writing a temporary neighbour, syncing it and renaming it over the target,
 * and reads whole files back. The two steps run in order, and when either fails the temporary file
 * is removed.
 */
#include "platform/system/AtomicFile.h"

#include "platform/core/Log.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <sstream>
#include <unistd.h>

namespace platform {
namespace {

bool writeAndSync(const std::filesystem::path& temp, std::string_view content) {
  const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
  if (fd < 0) return false;
  std::size_t written = 0;
  // write() may take fewer bytes than asked, so each round goes on from the count already written;
  // an interrupted call is simply repeated.
  while (written < content.size()) {
    const ssize_t n = ::write(fd, content.data() + written, content.size() - written);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      ::close(fd);
      return false;
    }
    written += static_cast<std::size_t>(n);
  }
  const bool synced = ::fsync(fd) == 0;
  // close() comes first in the expression so that the descriptor is released even when the sync
  // failed.
  return ::close(fd) == 0 && synced;
}

bool renameAndSyncFolder(const std::filesystem::path& temp, const std::filesystem::path& target) {
  if (::rename(temp.c_str(), target.c_str()) != 0) return false;
  // The rename itself reaches the disk with the folder.
  const int dir = ::open(target.parent_path().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dir >= 0) {
    ::fsync(dir);
    ::close(dir);
  }
  // A failed folder sync does not count as failure, since the target already has its new content.
  return true;
}

}  // namespace

AtomicWriteSteps AtomicWriteSteps::standard() { return {writeAndSync, renameAndSyncFolder}; }

bool writeFileAtomically(const std::filesystem::path& target, std::string_view content, const AtomicWriteSteps& steps) {
  std::error_code error;
  std::filesystem::create_directories(target.parent_path(), error);
  std::filesystem::path temp = target;
  // Appended, so "a.json" becomes "a.json.tmp" in the same folder; rename() cannot cross file
  // systems.
  temp += ".tmp";
  const auto reason = [] { return errno != 0 ? std::string(" (") + std::strerror(errno) + ")" : std::string(); };
  // Cleared so that a step failing without setting errno does not get an older error's text.
  errno = 0;
  if (!steps.writeTemp(temp, content)) {
    diag("could not write " + temp.string() + reason());
    std::filesystem::remove(temp, error);
    return false;
  }
  errno = 0;
  if (!steps.replace(temp, target)) {
    diag("could not replace " + target.string() + reason());
    std::filesystem::remove(temp, error);
    return false;
  }
  return true;
}

std::optional<std::string> readWholeFile(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream content;
  content << in.rdbuf();
  // An empty file sets the fail bit on content, not on in, so it gives an empty string rather than
  // nothing.
  if (in.bad()) return std::nullopt;
  return std::move(content).str();
}

}  // namespace platform
