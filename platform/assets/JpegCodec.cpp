/*
 * Converts between RGBA pixels and JPEG bytes with TurboJPEG handles that each thread makes on
 * first use and keeps until it ends. Both directions check sizes first, and report a library error
 * with one diagnostic line and an empty result rather than an exception.
 */
#include "platform/assets/JpegCodec.h"

#include <turbojpeg.h>

#include <algorithm>
#include <memory>
#include <string>

#include "platform/core/Log.h"

namespace platform {

namespace {

struct HandleDeleter {
  void operator()(void* h) const { tjDestroy(h); }
};
using Handle = std::unique_ptr<void, HandleDeleter>;

// One of each per thread: making a handle costs more than coding a small frame.
tjhandle compressor() {
  thread_local Handle h(tjInitCompress());
  return h.get();
}

tjhandle decompressor() {
  thread_local Handle h(tjInitDecompress());
  return h.get();
}

}  // namespace

bool JpegCodec::isJpeg(std::span<const std::uint8_t> bytes) {
  // The start-of-image marker FF D8, then the FF that opens the next marker; the rest is not
  // looked at.
  return bytes.size() >= 3 && bytes[0] == 0xFF && bytes[1] == 0xD8 && bytes[2] == 0xFF;
}

std::vector<std::uint8_t> JpegCodec::encode(const PixelBuffer& picture, int quality) {
  return encode(picture.width, picture.height, picture.pixels, quality);
}

std::vector<std::uint8_t> JpegCodec::encode(int width, int height, std::span<const std::uint8_t> rgba, int quality) {
  // The cast comes first so the whole product is computed in size_t: 30000 x 30000 x 4 is 3.6
  // billion, too much for an int.
  if (width <= 0 || height <= 0 || rgba.size() < static_cast<std::size_t>(width) * height * 4) return {};
  tjhandle h = compressor();
  if (!h) return {};
  // A null buffer makes TurboJPEG allocate one, which must go back through tjFree on success and
  // failure alike.
  unsigned char* out = nullptr;
  unsigned long size = 0;
  const int q = std::clamp(quality, 1, 100);
  if (tjCompress2(h, rgba.data(), width, width * 4, height, TJPF_RGBA, &out, &size, TJSAMP_420, q, TJFLAG_FASTDCT) !=
      0) {
    diag(std::string("JPEG not encoded: ") + tjGetErrorStr2(h));
    tjFree(out);
    return {};
  }
  std::vector<std::uint8_t> bytes(out, out + size);
  tjFree(out);
  return bytes;
}

std::optional<PixelBuffer> JpegCodec::decode(std::span<const std::uint8_t> bytes) {
  tjhandle h = decompressor();
  if (!h || bytes.empty()) return std::nullopt;
  int w = 0, hgt = 0, subsamp = 0, colorspace = 0;
  if (tjDecompressHeader3(h, bytes.data(), static_cast<unsigned long>(bytes.size()), &w, &hgt, &subsamp, &colorspace) !=
      0) {
    diag(std::string("JPEG not decoded: ") + tjGetErrorStr2(h));
    return std::nullopt;
  }
  // The size comes from the header alone, so it is checked before PixelBuffer allocates: at the
  // limit, 16384 x 16384 x 4 bytes is already 1 GiB.
  if (w <= 0 || hgt <= 0 || w > kMaxSide || hgt > kMaxSide) {
    diag("JPEG not decoded: " + std::to_string(w) + "x" + std::to_string(hgt) + " is too big");
    return std::nullopt;
  }
  PixelBuffer out(w, hgt);
  // A warning, such as data that ends early, also returns non-zero; the picture is then kept with
  // what could be decoded, and a fatal error alone refuses it.
  if (tjDecompress2(h, bytes.data(), static_cast<unsigned long>(bytes.size()), out.pixels.data(), w, w * 4, hgt,
                    TJPF_RGBA, TJFLAG_FASTDCT | TJFLAG_FASTUPSAMPLE) != 0 &&
      tjGetErrorCode(h) == TJERR_FATAL) {
    diag(std::string("JPEG not decoded: ") + tjGetErrorStr2(h));
    return std::nullopt;
  }
  return out;
}

}  // namespace platform
