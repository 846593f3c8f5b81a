/*
 * Reads a small game's gold from that game's own key-value store and can put it into the user's
 * record. Since the lobby does not control what stands there, read() checks the store name, the
 * key, the type and the range, and gives nullopt when one of them fails.
 */
#include "application/control/littleGame/LittleGameGold.h"

#include <cmath>
#include <string>

#include "application/control/LobbyLog.h"
#include "application/control/startup/LittleGameFile.h"
#include "application/model/UserInfo.h"
#include "platform/system/KeyValueStore.h"

namespace application {

std::optional<double> LittleGameGold::read(std::string_view stem, const std::filesystem::path& folder) {
  // Checked before the stem is used to open a store under folder.
  if (!LittleGameFile::isStem(stem)) {
    LobbyLog::line("small game's gold not read: its store name is not a plain name");
    return std::nullopt;
  }
  const auto store = platform::KeyValueStore::open(stem, folder);
  if (!store || !store->contains(KEY)) {
    return std::nullopt;
  }
  const platform::JsonValue value = store->get(KEY);
  // A number only: the store is the small game's, and text or a huge value is no gold.
  const std::optional<double> gold = value.isNumber() ? value.asNumber() : std::nullopt;
  // NaN is not below 0, so it takes the isfinite test to reject it.
  if (!gold || !std::isfinite(*gold) || *gold < 0) {
    LobbyLog::line("small game's gold ignored: " + std::string(KEY) + " is not a finite number >= 0");
    return std::nullopt;
  }
  // -0 shows as 0.
  return *gold == 0 ? 0.0 : *gold;
}

bool LittleGameGold::takeInto(UserInfo& user, std::string_view stem, const std::filesystem::path& folder) {
  const auto gold = read(stem, folder);
  // Without a valid value _gold keeps what it had, and the caller learns it from false.
  if (gold) {
    user._gold = *gold;
  }
  return gold.has_value();
}

}  // namespace application
