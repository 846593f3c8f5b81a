#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// Standard Base64 (RFC 4648 alphabet, "=" padding, no line breaks).
std::string base64Encode(std::span<const std::uint8_t> bytes);
std::string base64Encode(std::string_view bytes);

// Nothing when the text is not whole, padded Base64 (surrounding white space is allowed).
std::optional<std::vector<std::uint8_t>> base64Decode(std::string_view text);

}  // namespace platform
