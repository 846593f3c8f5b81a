#pragma once

#include "platform/codec/JsonValue.h"
#include "platform/system/AtomicFile.h"

#include <nlohmann/json.hpp>

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

// A named local store of values by key (the remembered user name, a small game's gold), one JSON file
// per store in the user's data folder. Changes stay in memory until flush(), which replaces the file in one
// step: a crash never leaves half a store.
class KeyValueStore {
 public:
  // The store `name` in `folder`. Nothing when the name is not a plain file stem (isPlainFileStem). A file
  // that cannot be read as a store gives an empty store and one diagnostic line.
  static std::optional<KeyValueStore> open(std::string_view name, std::filesystem::path folder);
  // The product's folder in the user's data: $XDG_DATA_HOME/<product>, else ~/.local/share/<product>.
  static std::filesystem::path dataFolder(std::string_view product);

  // A missing key gives a missing value.
  JsonValue get(std::string_view key) const;
  std::string getString(std::string_view key, std::string_view fallback = {}) const;
  bool contains(std::string_view key) const;
  void set(std::string_view key, nlohmann::json value);
  void remove(std::string_view key);
  void clear();

  // Writes the store now; false (one diagnostic line) when it could not, the file then keeps its old content.
  bool flush();

  const std::filesystem::path& file() const { return file_; }
  // Tests: replace a step of the write.
  void setWriteSteps(AtomicWriteSteps steps) { steps_ = std::move(steps); }

 private:
  explicit KeyValueStore(std::filesystem::path file) : file_(std::move(file)) {}

  std::filesystem::path file_;
  nlohmann::json values_ = nlohmann::json::object();
  AtomicWriteSteps steps_ = AtomicWriteSteps::standard();
};

}  // namespace platform
