#pragma once

#include <filesystem>
#include <optional>
#include <string_view>

namespace application {

struct UserInfo;

// The gold a closed small game left in its local store (named after its package stem, key "curGold"). The
// lobby only shows it, and takes it only as a finite number of at least 0.
struct LittleGameGold {
  static constexpr const char* KEY = "curGold";

  // The store's curGold; nothing when the store or the key is not there, and nothing with one diagnostic
  // line when the stem breaks the small-game rule or the value is not a finite number >= 0.
  static std::optional<double> read(std::string_view stem, const std::filesystem::path& folder);
  // The player's gold becomes the stored gold when there is one; false when it stays as it was.
  static bool takeInto(UserInfo& user, std::string_view stem, const std::filesystem::path& folder);
};

}  // namespace application
