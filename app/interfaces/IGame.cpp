#include "app/interfaces/IGame.h"

#include "app/interfaces/IGameHost.h"
#include "app/interfaces/IGameUser.h"

namespace app {

// Out of line so that the contract's type information lives once, in the shared library.
IGame::~IGame() = default;
IGameHost::~IGameHost() = default;
IGameUser::~IGameUser() = default;

}  // namespace app
