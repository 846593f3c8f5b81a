#include "application/control/LobbyLog.h"

#include "platform/core/Log.h"

namespace application {

void LobbyLog::line(std::string_view text) { platform::diag(text); }

}  // namespace application
