/*
 * Hands each line to platform::diag together with its calling place.
 */
#include "application/control/LobbyLog.h"

#include "platform/core/Log.h"

namespace application {

void LobbyLog::line(std::string_view text, const char* file, int where) { platform::diag(text, file, where); }

}  // namespace application
