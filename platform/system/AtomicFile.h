#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

// The two steps of an atomic write. A crash (or a failing step) between them leaves the old file as it was;
// tests replace a step to stop a write half-way.
struct AtomicWriteSteps {
  // Writes the whole content to `temp` and flushes it to the disk.
  std::function<bool(const std::filesystem::path& temp, std::string_view content)> writeTemp;
  // Puts `temp` in the place of `target` in one step.
  std::function<bool(const std::filesystem::path& temp, const std::filesystem::path& target)> replace;

  static AtomicWriteSteps standard();
};

// Writes `content` to `target` through a temporary file beside it (flush, then rename), creating the
// folder when needed. False, with one diagnostic line, when the file could not be written; the old file is
// then untouched.
bool writeFileAtomically(const std::filesystem::path& target, std::string_view content,
                         const AtomicWriteSteps& steps = AtomicWriteSteps::standard());

// The whole file, or nothing when it cannot be read.
std::optional<std::string> readWholeFile(const std::filesystem::path& file);

}  // namespace platform
