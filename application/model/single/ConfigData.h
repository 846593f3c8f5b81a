#pragma once

#include <memory>
#include <string>
#include <vector>

#include "app/model/RoomInfo.h"
#include "app/model/single/Singleton.h"
#include "application/model/GameData.h"
#include "application/model/LittleGameData.h"
#include "application/model/SignInfo.h"
#include "application/model/UserInfo.h"

namespace application {

// The lobby's configuration and session state. Lives as long as the lobby.
class ConfigData : public app::Singleton<ConfigData> {
 public:
  explicit ConfigData(Token) {}

  bool _isDebug = false;
  bool _isOpenCamera = false;
  // Read from serverConfig.xml; nothing reads it.
  bool _isCanOpenMulti = false;
  std::string _loginServerIp;
  int _loginServerPort = 0;
  // The lobby's sound switch (the module's music switch comes back through setMusic).
  bool _isOpenSound = true;
  // The login server's game list in arrival order; never emptied.
  std::vector<std::shared_ptr<GameData>> _gameConnectArr;
  std::vector<std::shared_ptr<LittleGameData>> _littleGameList;
  std::shared_ptr<UserInfo> _myUserInfo;
  std::shared_ptr<app::RoomInfo> _curRoomInfo;
  std::shared_ptr<LittleGameData> _curLittleGameData;
  int _curSelectGameId = 0;
  std::string _registNikeName;
  // As typed; kept in memory only, never written out.
  std::string _registPassword;
  std::string _loginNikeName;
  std::string _loginPassword;
  bool _isWebLogin = false;
  // Nothing reads it.
  int _loginLastDay = 0;
  std::shared_ptr<SignInfo> signConfig;
  bool signGetSess = false;

  // The first game of that id, or none.
  std::shared_ptr<GameData> getGameById(int id) const;
  // The first small game of that id, or none.
  std::shared_ptr<LittleGameData> getLittleGameById(int id) const;
};

}  // namespace application
