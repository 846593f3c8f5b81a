/*
 * Holds a store as one JSON object in memory: open() fills it from the file, the setters change
 * only the memory, and flush() writes the whole object back through the atomic write.
 */
#include "platform/system/KeyValueStore.h"

#include "platform/codec/JsonDocument.h"
#include "platform/core/Log.h"
#include "platform/system/AppFolder.h"

#include <cstdlib>

namespace platform {

std::filesystem::path KeyValueStore::dataFolder(std::string_view product) {
  const char* data = std::getenv("XDG_DATA_HOME");
  // Only an absolute path counts; an unset, empty or relative value falls through to HOME, and
  // then to the temporary folder.
  if (data != nullptr && data[0] == '/') return std::filesystem::path(data) / product;
  const char* home = std::getenv("HOME");
  if (home != nullptr && home[0] == '/') return std::filesystem::path(home) / ".local/share" / product;
  return std::filesystem::temp_directory_path() / product;
}

std::optional<KeyValueStore> KeyValueStore::open(std::string_view name, std::filesystem::path folder) {
  // Checked before the name becomes part of a path; the diagnostic gives only its length, so the
  // refused bytes stay out of the log.
  if (!isPlainFileStem(name)) {
    diag("a local store needs a plain name; refused one of " + std::to_string(name.size()) + " bytes");
    return std::nullopt;
  }
  KeyValueStore store(folder / (std::string(name) + ".json"));
  const std::optional<std::string> content = readWholeFile(store.file_);
  if (!content) return store;  // not written yet
  const std::optional<JsonDocument> doc = JsonDocument::parse(*content, store.file_.string());
  // values_ must stay an object for the keyed calls to work, so a file holding "[1]" parses but
  // leaves the store empty.
  if (doc && doc->tree().is_object()) {
    store.values_ = doc->tree();
  } else if (doc) {
    diag(store.file_.string() + ": not a store; starting empty");
  }
  return store;
}

JsonValue KeyValueStore::get(std::string_view key) const { return JsonValue(&values_)[key]; }

std::string KeyValueStore::getString(std::string_view key, std::string_view fallback) const {
  return get(key).asString(fallback);
}

bool KeyValueStore::contains(std::string_view key) const { return get(key).exists(); }

void KeyValueStore::set(std::string_view key, nlohmann::json value) { values_[std::string(key)] = std::move(value); }

void KeyValueStore::remove(std::string_view key) {
  const auto it = values_.find(key);
  if (it != values_.end()) values_.erase(it);
}

// An empty object rather than null, so a flush() after this writes "{}".
void KeyValueStore::clear() { values_ = nlohmann::json::object(); }

// Indents by one tab per level and leaves non-ASCII text unescaped.
bool KeyValueStore::flush() {
  // Invalid UTF-8 in a value is written as U+FFFD rather than failing the whole store.
  const std::string content = values_.dump(1, '\t', false, nlohmann::json::error_handler_t::replace);
  return writeFileAtomically(file_, content, steps_);
}

}  // namespace platform
