/*
 * Hashes the bytes through OpenSSL's EVP interface and spells the digest in hexadecimal. The
 * context is freed on every path, and a failure returns an empty string.
 */
#include "platform/codec/Md5.h"

#include "platform/core/Log.h"

#include <openssl/evp.h>

#include <memory>

namespace platform {

std::string md5Hex(std::string_view data) {
  std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> ctx(EVP_MD_CTX_new(), &EVP_MD_CTX_free);
  unsigned char digest[EVP_MAX_MD_SIZE];
  unsigned int size = 0;
  // The order matters: each step runs only if the one before it succeeded.
  if (!ctx || EVP_DigestInit_ex(ctx.get(), EVP_md5(), nullptr) != 1 ||
      EVP_DigestUpdate(ctx.get(), data.data(), data.size()) != 1 || EVP_DigestFinal_ex(ctx.get(), digest, &size) != 1) {
    diag("MD5 is not available from OpenSSL");
    return {};
  }
  static constexpr char kHex[] = "0123456789abcdef";
  std::string hex;
  hex.reserve(size * 2);
  for (unsigned int i = 0; i < size; ++i) {
    // High half first, so byte 0x3A becomes "3a".
    hex.push_back(kHex[digest[i] >> 4]);
    hex.push_back(kHex[digest[i] & 0x0F]);
  }
  return hex;
}

}  // namespace platform
