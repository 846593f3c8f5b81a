#pragma once

#include <string>

namespace application {

// 1/2: the registration result. Of it the lobby uses only userId (above 0: the account is made).
struct RegistReply {
  int userId = 0;
  std::string userName;
  std::string recommendUserName;
  std::string email;
  bool isMale = false;
  int logoId = 0;
};

// 1/3: the login result. loginResult 0 logged in, 1 wrong account, 2 wrong password, 3 account in use.
struct LoginReply {
  int userId = 0;
  std::string userName;
  std::string accId;
  int loginId = 0;
  int grade = 0;
  int loginResult = 0;
  // The sex field is 0.
  bool isFamale = false;
  int gold = 0;
  int level = 0;
  int nelbChip = 0;
  int picType = 0;
  std::string picUrl;
};

// 1/4: one game of the game list.
struct GameInfoReply {
  int gameId = 0;
  int gameType = 0;
  std::string gameName;
  std::string gameIconButton;
  std::string gameIcon;
};

}  // namespace application
