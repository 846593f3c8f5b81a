#pragma once

#include "app/model/wire/Protocol.h"

namespace application {

// The lobby's command numbers: the shared ones, the page domain and the desk configuration. The lobby uses
// main command 1 on the login link and 2/1 on the small-game link.
struct Protocol : app::SharedProtocol {
  static constexpr int DOMAIN_LIST = 10;
  static constexpr int IDA_DESK_CONFIG = 11;
};

}  // namespace application
