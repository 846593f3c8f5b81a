#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>

#include "platform/display/FontLibrary.h"
#include "platform/display/StyledText.h"
#include "platform/display/TextLayout.h"

struct SDL_Surface;

namespace platform {

struct SurfaceDeleter {
  void operator()(SDL_Surface* s) const;
};
using SurfacePtr = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

// Where and how a laid-out text is drawn into a field-sized picture.
struct TextPaint {
  int width = 0;  // the picture's size
  int height = 0;
  int originX = 0;  // where the content's (0, 0) lands: the gutter minus the scroll position
  int originY = 0;
  int contentWidth = 0;                     // the width lines align in
  std::optional<std::uint32_t> background;  // 0xRRGGBB
  std::optional<std::uint32_t> border;
  std::size_t selectionBegin = 0;  // characters [begin, end) highlighted
  std::size_t selectionEnd = 0;
  std::uint32_t selectionColor = 0x99C8FF;
};

// Draws a field's text into a new ARGB picture once; the picture is then a texture until the text,
// its format or the field's size changes. Only lines inside the picture are drawn.
SurfacePtr renderText(const TextLayout& layout, const StyledText& text, const FontLibrary& fonts,
                      const TextPaint& paint);

}  // namespace platform
