#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

struct zip;

namespace platform {

// Reads the entries of a ZIP archive held in memory (libzip). The bytes must outlive the reader.
class ZipReader {
 public:
  // Entries bigger than this are refused, so a hostile archive cannot make us allocate without bound.
  static constexpr std::uint64_t kMaxEntryBytes = 64ull << 20;

  explicit ZipReader(std::span<const std::uint8_t> bytes);
  ~ZipReader();
  ZipReader(const ZipReader&) = delete;
  ZipReader& operator=(const ZipReader&) = delete;

  // False, with the reason in error(), when the bytes are not a ZIP archive.
  bool ok() const { return archive_ != nullptr; }
  const std::string& error() const { return error_; }

  bool has(const std::string& name) const;
  // The entry's uncompressed bytes; nothing (and a reason in error()) when it is missing, too big or broken.
  std::optional<std::vector<std::uint8_t>> read(const std::string& name);

 private:
  zip* archive_ = nullptr;
  std::string error_;
};

}  // namespace platform
