#pragma once

#include <cstdint>
#include <string>

namespace platform {

enum class TextAlign { Left, Center, Right };

// The look of a run of characters. A run with a non-empty url is a link.
struct TextFormat {
  std::string font;  // face asked for; the renderer draws every face with its CJK font
  int size = 12;
  std::uint32_t color = 0x000000;  // 0xRRGGBB
  bool bold = false;
  bool italic = false;
  bool underline = false;
  TextAlign align = TextAlign::Left;
  std::string url;
  std::string target;

  bool operator==(const TextFormat&) const = default;
};

}  // namespace platform
