#pragma once

#include <string>
#include <string_view>

namespace platform {

// Resolves a reference (a call name such as "add_logon" or "update.xml?rdn=0.5", or a whole address)
// against a base address the way a browser resolves a link: a base of scheme and host only gives
// base + "/" + name.
std::string resolveWebAddress(std::string_view base, std::string_view reference);

// True for an absolute http or https address with a host and no blank or control character: the only
// addresses handed to the system browser or the web client.
bool isWebAddress(std::string_view address);

// The host of a web address (isWebAddress), lower case, without user part or port; empty for anything else.
std::string webAddressHost(std::string_view address);

}  // namespace platform
