/*
 * Owns one iconv descriptor from construction to destruction and turns errno into a Result. After
 * a failed open the object can still be called: reset() does nothing and convert() answers
 * Invalid.
 */
#include "platform/codec/Iconv.h"

#include <cerrno>

namespace platform {

Iconv::Iconv(const char* to, const char* from) : cd_(iconv_open(to, from)) {}

Iconv::~Iconv() {
  if (usable()) iconv_close(cd_);
}

void Iconv::reset() {
  // Null buffers return the descriptor to its initial state, dropping what an earlier failed
  // conversion left.
  if (usable()) iconv(cd_, nullptr, nullptr, nullptr, nullptr);
}

Iconv::Result Iconv::convert(const char*& in, std::size_t& inLeft, char*& out, std::size_t& outLeft) {
  if (!usable()) return Result::Invalid;
  // iconv(3) takes a non-const input cursor but never writes through it.
  char* cursor = const_cast<char*>(in);
  const std::size_t rc = iconv(cd_, &cursor, &inLeft, &out, &outLeft);
  in = cursor;
  if (rc != static_cast<std::size_t>(-1)) return Result::Done;
  switch (errno) {
    case E2BIG:
      return Result::OutputFull;
    // The input ends in the middle of a character.
    case EINVAL:
      return Result::Incomplete;
    default:
      return Result::Invalid;
  }
}

}  // namespace platform
