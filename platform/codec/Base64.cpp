/*
 * Converts between bytes and Base64 text with OpenSSL's block functions, adding what those leave
 * to the caller: sizing the buffers, checking the padding and cutting the result to its true
 * length.
 */
#include "platform/codec/Base64.h"

#include <openssl/evp.h>

namespace platform {

std::string base64Encode(std::span<const std::uint8_t> bytes) {
  // Four characters for each started group of three bytes, plus the zero byte EVP_EncodeBlock
  // writes at the end: 5 bytes need 4 * 2 + 1 = 9, and the resize leaves 8.
  std::string out(4 * ((bytes.size() + 2) / 3) + 1, '\0');
  const int written =
      EVP_EncodeBlock(reinterpret_cast<unsigned char*>(out.data()), bytes.data(), static_cast<int>(bytes.size()));
  out.resize(written > 0 ? static_cast<std::size_t>(written) : 0);
  return out;
}

std::string base64Encode(std::string_view bytes) {
  return base64Encode(std::span(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()));
}

std::optional<std::vector<std::uint8_t>> base64Decode(std::string_view text) {
  const auto isSpace = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
  while (!text.empty() && isSpace(text.front())) text.remove_prefix(1);
  while (!text.empty() && isSpace(text.back())) text.remove_suffix(1);
  // Text of white space alone decodes to no bytes, which is a success and not a failure.
  if (text.empty()) return std::vector<std::uint8_t>{};
  if (text.size() % 4 != 0) return std::nullopt;

  // "=" only at the end, at most two of them; EVP_DecodeBlock would read one in the middle as zero bits.
  std::size_t padding = 0;
  while (padding < text.size() && text[text.size() - 1 - padding] == '=') ++padding;
  if (padding > 2 || text.substr(0, text.size() - padding).find('=') != std::string_view::npos) {
    return std::nullopt;
  }

  // Room for three bytes per four characters, padding included. "QUI=" decodes to 3 bytes, and
  // taking off its one "=" leaves the 2 of "AB".
  std::vector<std::uint8_t> out(text.size() / 4 * 3);
  const int written =
      EVP_DecodeBlock(out.data(), reinterpret_cast<const unsigned char*>(text.data()), static_cast<int>(text.size()));
  if (written < 0) return std::nullopt;
  // EVP_DecodeBlock counts the padding as zero bytes.
  out.resize(static_cast<std::size_t>(written) - padding);
  return out;
}

}  // namespace platform
