/*
 * Paints a laid-out text line by line into a new surface: background first, then for each line its
 * selection and glyphs, and the border last, so later steps cover earlier ones. Positions come
 * from the finished layout; the fonts turn stretches of one format into glyph pictures. Those are
 * blended by hand onto the surface and freed at once, and the caller owns the result.
 */
#include "platform/display/TextRenderer.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>

#include "platform/display/LineBreak.h"
#include "platform/display/Utf32.h"

namespace platform {

void SurfaceDeleter::operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }

namespace {

// The mask drops anything above the low 24 bits, so alpha comes from the second argument alone:
// argb(0x99C8FF) gives 0xFF99C8FF.
Uint32 argb(std::uint32_t rgb, std::uint8_t a = 255) { return (static_cast<Uint32>(a) << 24) | (rgb & 0xFFFFFF); }

void fill(SDL_Surface* s, int x, int y, int w, int h, Uint32 color) {
  SDL_Rect r{x, y, w, h};
  SDL_FillRect(s, &r, color);
}

// Straight-alpha "over" of a glyph picture onto the field's picture. SDL's own blit darkens the edges
// of light text on a transparent target (it treats the target's colour as black).
void blendOver(SDL_Surface* src, SDL_Surface* dst, int dx, int dy) {
  if (SDL_MUSTLOCK(src)) SDL_LockSurface(src);
  // The bounds are source coordinates clipped to the target: dx = -3 starts at source column 3,
  // and dx = 90 on a target 100 wide stops before column 10. Without overlap the range is empty.
  const int x0 = std::max(0, -dx), y0 = std::max(0, -dy);
  const int x1 = std::min(src->w, dst->w - dx), y1 = std::min(src->h, dst->h - dy);
  for (int y = y0; y < y1; ++y) {
    // Rows are stepped in bytes by pitch, because a row may be padded past its last pixel.
    const auto* s = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(src->pixels) + y * src->pitch);
    auto* d = reinterpret_cast<Uint32*>(static_cast<Uint8*>(dst->pixels) + (y + dy) * dst->pitch);
    for (int x = x0; x < x1; ++x) {
      const Uint32 sp = s[x];
      const Uint32 sa = sp >> 24;
      if (sa == 0) continue;
      Uint32& dp = d[x + dx];
      const Uint32 da = dp >> 24;
      if (sa == 255 || da == 0) {
        dp = sp;
        continue;
      }
      // Half-transparent white (sa 128) over opaque black: under = 127, oa = 255, and each channel
      // becomes 255 * 128 / 255 = 128. Here sa is at least 1, so the division by oa is never by
      // zero.
      const Uint32 under = da * (255 - sa) / 255;
      const Uint32 oa = sa + under;
      auto channel = [&](int shift) {
        const Uint32 sc = (sp >> shift) & 0xFF, dc = (dp >> shift) & 0xFF;
        return ((sc * sa + dc * under) / oa) << shift;
      };
      dp = (oa << 24) | channel(16) | channel(8) | channel(0);
    }
  }
  if (SDL_MUSTLOCK(src)) SDL_UnlockSurface(src);
}

}  // namespace

SurfacePtr renderText(const TextLayout& layout, const StyledText& text, const FontLibrary& fonts,
                      const TextPaint& paint) {
  SurfacePtr out(SDL_CreateRGBSurfaceWithFormat(0, std::max(1, paint.width), std::max(1, paint.height), 32,
                                                SDL_PIXELFORMAT_ARGB8888));
  if (!out) return out;
  SDL_Surface* s = out.get();
  // Without a background the surface starts fully transparent, and blendOver then copies the first
  // glyph pixels unchanged.
  SDL_FillRect(s, nullptr, paint.background ? argb(*paint.background) : 0);
  const auto& chars = layout.chars();
  const auto& runs = text.runs();
  for (const TextLine& line : layout.lines()) {
    const int top = paint.originY + line.top;
    // Stopping here relies on the lines being ordered from top to bottom.
    if (top >= s->h) break;
    if (top + line.height() <= 0) continue;
    const int left = paint.originX + layout.lineX(line, paint.contentWidth);
    // The selection is cut to this line: [3, 12) on a line [8, 20) highlights characters 8 to 11.
    const std::size_t selBegin = std::max(line.begin, paint.selectionBegin);
    const std::size_t selEnd = std::min(line.end, paint.selectionEnd);
    if (selBegin < selEnd) {
      const int x0 = layout.charX(selBegin);
      const int x1 = layout.charX(selEnd - 1) + layout.charAdvance(selEnd - 1);
      fill(s, left + x0, top, x1 - x0, line.height(), argb(paint.selectionColor));
    }
    std::size_t last = line.end;
    while (last > line.begin && isWhiteSpace(chars[last - 1]) && !runs[layout.runOf(last - 1)].format.underline) --last;
    // Only the characters that reach into the picture are drawn: a long line scrolled sideways (or a
    // hostile one) never makes a glyph picture wider than the field.
    std::size_t first = line.begin;
    while (first < last && left + layout.charX(first) + layout.charAdvance(first) <= 0) ++first;
    while (last > first && left + layout.charX(last - 1) >= s->w) --last;
    // A piece ends where the run changes, since one rendering call takes one font and one colour.
    for (std::size_t k = first; k < last;) {
      const std::size_t run = layout.runOf(k);
      std::size_t end = k;
      while (end < last && layout.runOf(end) == run) ++end;
      const TextFormat& format = runs[run].format;
      std::u32string shown = chars.substr(k, end - k);
      for (char32_t& c : shown) c = c < 0x20 ? U' ' : c;  // a tab would draw as a box
      const std::string piece = toUtf8(shown);
      TTF_Font* font = fonts.font(format);
      const SDL_Color color{static_cast<Uint8>(format.color >> 16), static_cast<Uint8>(format.color >> 8),
                            static_cast<Uint8>(format.color), 255};
      if (SDL_Surface* glyphs = TTF_RenderUTF8_Blended(font, piece.c_str(), color)) {
        // All pieces share the line's baseline: a font of ascent 12 in a line of ascent 20 starts
        // 8 pixels lower.
        blendOver(glyphs, s, left + layout.charX(k), top + line.ascent - TTF_FontAscent(font));
        SDL_FreeSurface(glyphs);
      }
      k = end;
    }
  }
  if (paint.border) {
    const Uint32 c = argb(*paint.border);
    fill(s, 0, 0, s->w, 1, c);
    fill(s, 0, s->h - 1, s->w, 1, c);
    fill(s, 0, 0, 1, s->h, c);
    fill(s, s->w - 1, 0, 1, s->h, c);
  }
  return out;
}

}  // namespace platform
