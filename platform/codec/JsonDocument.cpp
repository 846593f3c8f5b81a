#include "platform/codec/JsonDocument.h"

#include "platform/core/Log.h"

#include <string>

namespace platform {

std::optional<JsonDocument> JsonDocument::parse(std::string_view text, std::string_view what) {
  // A byte-order mark in front is common in files saved on Windows; JSON itself has none.
  if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);
  try {
    return JsonDocument(nlohmann::json::parse(text.begin(), text.end()));
  } catch (const std::exception& e) {
    diag(std::string(what) + ": not readable as JSON (" + e.what() + ")");
    return std::nullopt;
  }
}

}  // namespace platform
