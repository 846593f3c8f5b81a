#pragma once

#include <string>
#include <string_view>

namespace platform {

// MD5 digest of the bytes as 32 lowercase hexadecimal characters.
std::string md5Hex(std::string_view data);

}  // namespace platform
