#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/assets/ManifestReader.h"
#include "platform/assets/SymbolDef.h"

namespace platform {

class BitmapData;

// An asset package (.lbx) read into memory: its symbols, checked, and its PNG entries, decoded on first use
// and then shared by every object that shows them. See tools/packer/FORMAT.md.
class Package {
 public:
  // Null, with the reason in `error`, when the bytes are not a package. `name` labels diagnostic lines.
  static std::shared_ptr<Package> read(std::span<const std::uint8_t> bytes, const std::string& name,
                                       std::string* error = nullptr);

  const std::string& name() const { return name_; }
  const SymbolDef* symbol(std::string_view name) const;
  std::vector<std::string> symbolNames() const;
  std::size_t symbolCount() const { return manifest_.symbols.size(); }

  // The decoded picture of an image entry; null (one diagnostic line, once) when it cannot be decoded.
  std::shared_ptr<BitmapData> image(const std::string& key) const;
  bool hasImage(const std::string& key) const { return png_.contains(key); }

  // Bytes of the archive as read, and of the pixels decoded so far.
  std::size_t archiveBytes() const { return archiveBytes_; }
  std::size_t decodedBytes() const { return decodedBytes_; }

 private:
  Package() = default;

  std::string name_;
  Manifest manifest_;
  std::unordered_map<std::string, std::vector<std::uint8_t>> png_;
  mutable std::unordered_map<std::string, std::shared_ptr<BitmapData>> decoded_;
  std::size_t archiveBytes_ = 0;
  mutable std::size_t decodedBytes_ = 0;
};

}  // namespace platform
