#pragma once

#include "app/interfaces/HostUserInfo.h"

namespace application {

// The logged-in player, built from the login reply: the host's record that a loaded module reads (id,
// nickname, sex, gold, picture), and the lobby's own level and chip balance.
struct UserInfo : app::HostUserInfo {
  int _level = 0;
  double _nelbChip = 0;
};

}  // namespace application
