#pragma once

#include <cstddef>
#include <iconv.h>

namespace platform {

// One glibc iconv conversion, opened once and reset before every use.
class Iconv {
 public:
  enum class Result { Done, Invalid, Incomplete, OutputFull };

  Iconv(const char* to, const char* from);
  ~Iconv();
  Iconv(const Iconv&) = delete;
  Iconv& operator=(const Iconv&) = delete;

  bool usable() const { return cd_ != reinterpret_cast<iconv_t>(-1); }
  void reset();
  // Converts as much as it can, advancing the four cursors the way iconv(3) does.
  Result convert(const char*& in, std::size_t& inLeft, char*& out, std::size_t& outLeft);

 private:
  iconv_t cd_;
};

}  // namespace platform
