#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/display/FontMetrics.h"

typedef struct _TTF_Font TTF_Font;

namespace platform {

// The one CJK font every text field draws with (WenQuanYi Micro Hei, found through fontconfig), opened
// once into memory and kept as one SDL_ttf font per size and style. Every face a format names is drawn
// with it: the art asks for faces the machine may not have, and Chinese must never come out as boxes.
class FontLibrary : public FontMetrics {
 public:
  // Finds and opens the font; false, with a message for the person starting the program, when no
  // font with Chinese characters is installed. Programs call it at start-up and stop on failure.
  static bool initialize(std::string* error);
  // The library; initializes it on first use and throws std::runtime_error when the font is missing.
  static FontLibrary& shared();

  ~FontLibrary() override;
  FontLibrary(const FontLibrary&) = delete;
  FontLibrary& operator=(const FontLibrary&) = delete;

  int advance(char32_t c, const TextFormat& format) const override;
  LineMetrics lineMetrics(const TextFormat& format) const override;
  // The SDL_ttf font for a format's size, bold, italic and underline; never null.
  TTF_Font* font(const TextFormat& format) const;
  const std::string& path() const { return path_; }

 private:
  FontLibrary(std::string path, long faceIndex, std::vector<std::uint8_t> data);
  static std::unique_ptr<FontLibrary> open(std::string* error);

  struct Face {
    TTF_Font* font = nullptr;
    LineMetrics lines;
    std::unordered_map<char32_t, int> advances;
  };
  Face& face(const TextFormat& format) const;

  std::string path_;
  long faceIndex_;
  std::vector<std::uint8_t> data_;
  mutable std::map<int, Face> faces_;  // by size and style
};

}  // namespace platform
