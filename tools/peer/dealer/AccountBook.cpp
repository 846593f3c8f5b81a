/*
 * Searches the accounts one by one and hands out pointers into the deque, which stay valid while
 * accounts are added at its end.
 */
#include "tools/peer/dealer/AccountBook.h"

namespace peer {

DealerAccount* AccountBook::byName(const std::string& userName) {
  for (DealerAccount& a : accounts_) {
    if (a.userName == userName) return &a;
  }
  return nullptr;
}

DealerAccount* AccountBook::byId(int userId) {
  for (DealerAccount& a : accounts_) {
    if (a.userId == userId) return &a;
  }
  return nullptr;
}

// An empty name is refused as well. Ids already in use are skipped: if 90001 is configured, the
// first new account gets 90002.
DealerAccount* AccountBook::add(const std::string& userName, const std::string& passwordMd5) {
  if (userName.empty() || byName(userName)) return nullptr;
  while (byId(nextId_)) ++nextId_;
  DealerAccount a;
  a.userName = userName;
  a.passwordMd5 = passwordMd5;
  a.userId = nextId_++;
  accounts_.push_back(a);
  return &accounts_.back();
}

}  // namespace peer
