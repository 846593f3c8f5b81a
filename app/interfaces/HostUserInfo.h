#pragma once

#include <string>

namespace app {

// The host's record of the logged-in player, as the module reads it when it starts.
struct HostUserInfo {
  int _chrId = 0;
  std::string _nikeName;
  bool _isFamale = false;
  double _gold = 0;
  int _picType = 0;
  std::string _picUrl;
};

}  // namespace app
