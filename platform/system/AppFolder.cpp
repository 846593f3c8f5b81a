/*
 * Finds the folder that relative addresses are resolved against, and checks such addresses and
 * file stems. A folder given to set() wins; otherwise path() works out the executable's folder
 * once and keeps it, so reset() returns to that same value.
 */
#include "platform/system/AppFolder.h"

#include "platform/core/Log.h"
#include "platform/core/RelativePath.h"

#include <system_error>

namespace platform {
namespace {

std::optional<std::filesystem::path>& overridden() {
  static std::optional<std::filesystem::path> folder;
  return folder;
}

std::filesystem::path executableFolder() {
  std::error_code error;
  const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", error);
  if (error) {
    diag("the program's own path is unknown (" + error.message() + "); using the working directory");
    // Passing the error code again makes a failure here give an empty path instead of an
    // exception.
    return std::filesystem::current_path(error);
  }
  return exe.parent_path();
}

}  // namespace

std::filesystem::path AppFolder::path() {
  if (overridden()) return *overridden();
  static const std::filesystem::path folder = executableFolder();
  return folder;
}

void AppFolder::set(std::filesystem::path folder) { overridden() = std::move(folder); }

void AppFolder::reset() { overridden().reset(); }

std::optional<std::filesystem::path> AppFolder::resolve(std::string_view relative) {
  if (!isPlainRelativePath(relative)) return std::nullopt;
  return path() / std::filesystem::path(relative);
}

bool isPlainFileStem(std::string_view name) {
  // Refusing a leading dot rules out ".", ".." and hidden files, while "a..b" still passes.
  if (name.empty() || name.size() > 100 || name.front() == '.') return false;
  for (const char c : name) {
    const bool plain =
        (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-' || c == '.';
    if (!plain) return false;
  }
  return true;
}

}  // namespace platform
