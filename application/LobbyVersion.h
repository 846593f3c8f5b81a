#pragma once

namespace application {

// The lobby's own version, which the version check compares with the portal's: a setting of the build.
inline constexpr const char* LOBBY_VERSION = VANTOR_LOBBY_VERSION;

}  // namespace application
