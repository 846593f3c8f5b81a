#pragma once

#include "platform/codec/JsonValue.h"

#include <nlohmann/json.hpp>

#include <optional>
#include <string_view>

namespace platform {

// A parsed JSON text. parse() never throws: text that is not JSON gives nothing and one diagnostic line
// naming `what` (a file or a request, never its content).
class JsonDocument {
 public:
  static std::optional<JsonDocument> parse(std::string_view text, std::string_view what);

  JsonValue root() const { return JsonValue(&tree_); }
  const nlohmann::json& tree() const { return tree_; }

 private:
  explicit JsonDocument(nlohmann::json tree) : tree_(std::move(tree)) {}
  nlohmann::json tree_;
};

}  // namespace platform
