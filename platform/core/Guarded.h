#pragma once

#include <exception>
#include <string>
#include <utility>

#include "platform/core/Log.h"

namespace platform {

// Runs one handler so that its failure ends only that handler: one diagnostic line ("<what> failed"),
// and the caller goes on (a socket keeps reading, the other replies of a batch are still delivered).
// Returns false when the handler failed, for a caller that must also end what failed.
template <class F>
bool callGuarded(const char* what, F&& fn) {
  try {
    std::forward<F>(fn)();
    return true;
  } catch (const std::exception& e) {
    diag(std::string(what) + " failed: " + e.what());
  } catch (...) {
    diag(std::string(what) + " failed");
  }
  return false;
}

}  // namespace platform
