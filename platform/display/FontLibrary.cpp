/*
 * Finds a font file through fontconfig, reads it into memory and opens SDL_ttf fonts from that
 * memory as sizes and styles are asked for. initialize() or the first shared() call builds the
 * single instance; after that, font(), advance() and lineMetrics() all go through face(), which
 * fills a cache. The cache is mutable and has no lock, so even the const methods write shared
 * state.
 */
#include "platform/display/FontLibrary.h"

#include <SDL.h>
#include <SDL_ttf.h>
#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <stdexcept>

namespace platform {

namespace {

constexpr const char* kFamily = "WenQuanYi Micro Hei";
constexpr const char* kMissing =
    "no font with Chinese characters was found (install fonts-wqy-microhei: scripts/install-deps)";

std::unique_ptr<FontLibrary>& instance() {
  static std::unique_ptr<FontLibrary> library;
  return library;
}

// The file of the best installed match for the family that has the character 中.
bool findFontFile(std::string& path, long& index) {
  if (!FcInit()) return false;
  FcPattern* pattern = FcNameParse(reinterpret_cast<const FcChar8*>(kFamily));
  if (!pattern) return false;
  FcCharSet* wanted = FcCharSetCreate();
  FcCharSetAddChar(wanted, 0x4E2D);
  FcPatternAddCharSet(pattern, FC_CHARSET, wanted);
  FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
  FcDefaultSubstitute(pattern);
  FcResult result = FcResultNoMatch;
  FcPattern* match = FcFontMatch(nullptr, pattern, &result);
  bool found = false;
  if (match) {
    FcChar8* file = nullptr;
    FcCharSet* has = nullptr;
    int faceIndex = 0;
    // fontconfig returns its closest match even when that font lacks the requested character, so
    // the character set is checked again here. The file string belongs to `match` and must be
    // copied before the pattern is destroyed.
    if (FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch &&
        FcPatternGetCharSet(match, FC_CHARSET, 0, &has) == FcResultMatch && FcCharSetHasChar(has, 0x4E2D)) {
      FcPatternGetInteger(match, FC_INDEX, 0, &faceIndex);
      path = reinterpret_cast<const char*>(file);
      index = faceIndex;
      found = true;
    }
    FcPatternDestroy(match);
  }
  FcCharSetDestroy(wanted);
  FcPatternDestroy(pattern);
  // The path is all we need: let fontconfig release its configuration.
  FcFini();
  return found;
}

int styleOf(const TextFormat& f) {
  return (f.bold ? TTF_STYLE_BOLD : 0) | (f.italic ? TTF_STYLE_ITALIC : 0) | (f.underline ? TTF_STYLE_UNDERLINE : 0);
}

}  // namespace

bool FontLibrary::initialize(std::string* error) {
  if (instance()) return true;
  // After a failure the instance stays null, so a later call tries again.
  instance() = open(error);
  return instance() != nullptr;
}

FontLibrary& FontLibrary::shared() {
  std::string error;
  if (!initialize(&error)) throw std::runtime_error(error);
  return *instance();
}

std::unique_ptr<FontLibrary> FontLibrary::open(std::string* error) {
  auto fail = [&](const std::string& message) -> std::unique_ptr<FontLibrary> {
    if (error) *error = message;
    return nullptr;
  };
  if (!TTF_WasInit() && TTF_Init() != 0) return fail(std::string("cannot start SDL_ttf: ") + TTF_GetError());
  std::string path;
  long index = 0;
  if (!findFontFile(path, index)) return fail(kMissing);
  std::ifstream in(path, std::ios::binary);
  std::vector<std::uint8_t> data((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (data.empty()) return fail(std::string(kMissing) + ": cannot read " + path);
  auto library = std::unique_ptr<FontLibrary>(new FontLibrary(path, index, std::move(data)));
  // Opening the default format now makes an unusable file fail at start-up, and it caches the face
  // that font() falls back to.
  TextFormat probe;
  if (!library->face(probe).font) return fail("cannot open the font " + path + ": " + TTF_GetError());
  return library;
}

FontLibrary::FontLibrary(std::string path, long faceIndex, std::vector<std::uint8_t> data)
    : path_(std::move(path)), faceIndex_(faceIndex), data_(std::move(data)) {}

FontLibrary::~FontLibrary() {
  // The open fonts read from data_, so they are closed here, before the members are destroyed.
  for (auto& [key, f] : faces_) {
    if (f.font) TTF_CloseFont(f.font);
  }
}

FontLibrary::Face& FontLibrary::face(const TextFormat& format) const {
  const int size = std::clamp(format.size, 1, 128);
  const int style = styleOf(format);
  // The style flags used here stay below 16, so size and style cannot collide: size 12, bold and
  // underlined, gives 12 * 16 + 5 = 197.
  const int key = size * 16 + style;
  auto it = faces_.find(key);
  if (it != faces_.end()) return it->second;
  Face f;
  SDL_RWops* rw = SDL_RWFromConstMem(data_.data(), static_cast<int>(data_.size()));
  // The 1 hands `rw` over to SDL_ttf, which closes it with the font or when opening fails.
  f.font = rw ? TTF_OpenFontIndexRW(rw, 1, size, faceIndex_) : nullptr;
  if (f.font) {
    TTF_SetFontStyle(f.font, style);
    // Layout adds up single advances; without kerning the drawn text lands exactly there.
    TTF_SetFontKerning(f.font, 0);
    // SDL_ttf reports the descent as a negative number, while LineMetrics wants it positive.
    f.lines = {TTF_FontAscent(f.font), -TTF_FontDescent(f.font)};
  }
  // A face that failed to open is cached as well, with a null font and zero metrics. Map nodes do
  // not move, so returned references survive later insertions.
  return faces_.emplace(key, std::move(f)).first->second;
}

TTF_Font* FontLibrary::font(const TextFormat& format) const {
  Face& f = face(format);
  return f.font ? f.font : face(TextFormat{}).font;
}

int FontLibrary::advance(char32_t c, const TextFormat& format) const {
  Face& f = face(format);
  auto it = f.advances.find(c);
  if (it != f.advances.end()) return it->second;
  int adv = 0;
  // A character whose metrics cannot be read counts as zero wide, and that result is cached too.
  if (!f.font || TTF_GlyphMetrics32(f.font, c, nullptr, nullptr, nullptr, nullptr, &adv) != 0) adv = 0;
  f.advances.emplace(c, adv);
  return adv;
}

LineMetrics FontLibrary::lineMetrics(const TextFormat& format) const { return face(format).lines; }

}  // namespace platform
