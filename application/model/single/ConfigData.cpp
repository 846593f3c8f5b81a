/*
 * Looks up games and small games by id with linear scans and returns shared ownership of the entry
 * found.
 */
#include "application/model/single/ConfigData.h"

#include <algorithm>

namespace application {

std::shared_ptr<GameData> ConfigData::getGameById(int id) const {
  // The null test comes before the id is read, so an empty slot is passed over.
  const auto it = std::find_if(_gameConnectArr.begin(), _gameConnectArr.end(),
                               [id](const auto& game) { return game && game->_gameId == id; });
  return it == _gameConnectArr.end() ? nullptr : *it;
}

std::shared_ptr<LittleGameData> ConfigData::getLittleGameById(int id) const {
  const auto it = std::find_if(_littleGameList.begin(), _littleGameList.end(),
                               [id](const auto& game) { return game && game->_id == id; });
  return it == _littleGameList.end() ? nullptr : *it;
}

}  // namespace application
