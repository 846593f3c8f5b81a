#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

#include "platform/assets/SymbolDef.h"

namespace platform {

struct ImageInfo {
  int width = 0;
  int height = 0;
};

// What library.json says, checked: symbols that cannot be made whole (an unknown kind, a member of the
// wrong type, a reference cycle) are left out with one diagnostic line each, and so are children that
// name a symbol or image the package does not hold. Only a manifest that is not one at all fails.
struct Manifest {
  std::string package;
  std::map<std::string, ImageInfo> images;
  std::unordered_map<std::string, std::shared_ptr<const SymbolDef>> symbols;
};

class ManifestReader {
 public:
  // `label` names the package in diagnostic lines; `hasEntry` tells whether the archive holds an image
  // entry. Nothing, and the reason in `error`, when the text is not a manifest of format 1.
  static std::optional<Manifest> read(std::string_view json, const std::string& label,
                                      const std::function<bool(const std::string&)>& hasEntry, std::string* error);
};

}  // namespace platform
