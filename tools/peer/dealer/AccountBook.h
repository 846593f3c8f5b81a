#pragma once

#include <deque>
#include <string>
#include <vector>

#include "tools/peer/dealer/DealerSettings.h"

namespace peer {

// The dealer's accounts: the configured ones and those registered while it runs. Used on the
// network thread only, by the login server and the rooms.
class AccountBook {
 public:
  explicit AccountBook(const std::vector<DealerAccount>& accounts) : accounts_(accounts.begin(), accounts.end()) {}

  DealerAccount* byName(const std::string& userName);
  DealerAccount* byId(int userId);
  // A new account; nullptr when the name is taken.
  DealerAccount* add(const std::string& userName, const std::string& passwordMd5);

 private:
  std::deque<DealerAccount> accounts_;  // stable addresses: the rooms keep pointers
  int nextId_ = 90001;
};

}  // namespace peer
