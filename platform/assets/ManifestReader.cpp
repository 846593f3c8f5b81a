/*
 * Turns the text of library.json into a Manifest of images and shared, read-only symbol
 * definitions. Small typed readers take one key each and throw Invalid on a wrong value; the place
 * that catches it decides how much is lost: one child, one image or one symbol, with a diagnostic
 * line. A document unusable as a whole fails the read instead. The order in read matters: images
 * first, since symbols are checked against them, then symbols, then removal of those that contain
 * themselves, and last the children whose symbol is gone.
 */
#include "platform/assets/ManifestReader.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <stdexcept>
#include <unordered_set>

#include <nlohmann/json.hpp>

#include "platform/core/Log.h"

namespace platform {

namespace {

using Json = nlohmann::ordered_json;

constexpr int kMaxFrames = 10000;
constexpr int kMaxImageSide = 8192;

// Marks bad content in the manifest. It is caught inside read and its helpers, so callers of read
// do not see it.
struct Invalid : std::runtime_error {
  using std::runtime_error::runtime_error;
};

std::string quoted(const char* key) { return std::string("\"") + key + "\""; }

// A missing key gives the fallback, but a key that is present with the wrong type, null included,
// throws. The other readers keep the same rule.
double number(const Json& o, const char* key, double fallback) {
  auto it = o.find(key);
  if (it == o.end()) return fallback;
  if (!it->is_number()) throw Invalid(quoted(key) + " is not a number");
  const double v = it->get<double>();
  if (!std::isfinite(v)) throw Invalid(quoted(key) + " is not finite");
  return v;
}

// Tells an absent key from a written 0, which a placement key needs: absent means the key says
// nothing about that property.
std::optional<double> optionalNumber(const Json& o, const char* key) {
  if (!o.contains(key)) return std::nullopt;
  return number(o, key, 0);
}

// Whole numbers may be written as 24 or 24.0.
std::optional<std::int64_t> whole(const Json& v) {
  if (v.is_number_integer()) return v.get<std::int64_t>();
  if (!v.is_number_float()) return std::nullopt;
  const double d = v.get<double>();
  // Up to 1e15 a double holds whole numbers exactly, so the cast neither rounds nor overflows.
  // 24.5 is refused here.
  if (!std::isfinite(d) || std::floor(d) != d || std::abs(d) > 1e15) return std::nullopt;
  return static_cast<std::int64_t>(d);
}

// The limits apply to a written value, not to the fallback, so a caller can pass a fallback
// outside them to recognise a missing key, as readKey does. The range check also makes the
// narrowing to int lossless.
int integer(const Json& o, const char* key, int fallback, int lo, int hi) {
  auto it = o.find(key);
  if (it == o.end()) return fallback;
  const auto v = whole(*it);
  if (!v) throw Invalid(quoted(key) + " is not a whole number");
  if (*v < lo || *v > hi) throw Invalid(quoted(key) + " is out of range");
  return static_cast<int>(*v);
}

bool boolean(const Json& o, const char* key, bool fallback) {
  auto it = o.find(key);
  if (it == o.end()) return fallback;
  if (!it->is_boolean()) throw Invalid(quoted(key) + " is not true or false");
  return it->get<bool>();
}

std::string string(const Json& o, const char* key, std::string fallback = {}) {
  auto it = o.find(key);
  if (it == o.end()) return fallback;
  if (!it->is_string()) throw Invalid(quoted(key) + " is not a string");
  return it->get<std::string>();
}

std::uint32_t colour(const Json& o, const char* key, std::uint32_t fallback) {
  if (!o.contains(key)) return fallback;
  const std::string s = string(o, key);
  // The digits are checked before stoul, which would accept more than digits: "#0x1234" has the
  // right length but fails on the x. "#FF8000" gives 0xFF8000.
  if (s.size() != 7 || s[0] != '#' ||
      !std::all_of(s.begin() + 1, s.end(), [](char c) { return std::isxdigit(static_cast<unsigned char>(c)); }))
    throw Invalid(quoted(key) + " is not a colour \"#RRGGBB\"");
  return static_cast<std::uint32_t>(std::stoul(s.substr(1), nullptr, 16));
}

// Maps a word to its value by exact, case-sensitive comparison. A missing key gives the fallback;
// an unknown word throws, so a misspelling is reported instead of passing as the fallback.
template <class E>
E choice(const Json& o, const char* key, E fallback, std::initializer_list<std::pair<const char*, E>> words) {
  if (!o.contains(key)) return fallback;
  const std::string s = string(o, key);
  for (const auto& [w, e] : words)
    if (s == w) return e;
  throw Invalid(quoted(key) + " has an unknown value \"" + s + "\"");
}

std::shared_ptr<TextDef> readText(const Json& o) {
  // These two have no usable fallback, so their absence refuses the field. A negative size is
  // raised to 0 below.
  if (!o.contains("width") || !o.contains("height")) throw Invalid("a text field needs \"width\" and \"height\"");
  auto t = std::make_shared<TextDef>();
  t->width = std::max(0.0, number(o, "width", 0));
  t->height = std::max(0.0, number(o, "height", 0));
  t->text = string(o, "text");
  // The fallback is the font a new TextDef starts with.
  t->font = string(o, "font", t->font);
  t->size = integer(o, "size", 12, 1, 1000);
  t->color = colour(o, "color", 0x000000);
  t->bold = boolean(o, "bold", false);
  t->align = choice<std::string>(o, "align", "left", {{"left", "left"}, {"center", "center"}, {"right", "right"}});
  t->autoSize = choice(o, "autoSize", TextAutoSize::None,
                       {{"none", TextAutoSize::None},
                        {"left", TextAutoSize::Left},
                        {"center", TextAutoSize::Center},
                        {"right", TextAutoSize::Right}});
  t->type = choice(o, "type", TextType::Dynamic, {{"dynamic", TextType::Dynamic}, {"input", TextType::Input}});
  t->html = boolean(o, "html", false);
  t->multiline = boolean(o, "multiline", false);
  t->wordWrap = boolean(o, "wordWrap", false);
  t->selectable = boolean(o, "selectable", false);
  t->restrict = string(o, "restrict");
  t->maxChars = integer(o, "maxChars", 0, 0, 1 << 20);
  t->password = boolean(o, "password", false);
  return t;
}

// Missing values give a child at the origin, unscaled, opaque and visible. An alpha out of range
// is clamped, not refused: 1.5 becomes 1.
void readPlacement(const Json& o, Placement& p) {
  p.x = number(o, "x", 0);
  p.y = number(o, "y", 0);
  p.scaleX = number(o, "scaleX", 1);
  p.scaleY = number(o, "scaleY", 1);
  p.alpha = std::clamp(number(o, "alpha", 1), 0.0, 1.0);
  p.visible = boolean(o, "visible", true);
}

// Reads a change of placement at one frame. Properties the key does not name stay unset, unlike in
// readPlacement, where they take a fallback.
PlacementKey readKey(const Json& o) {
  if (!o.is_object()) throw Invalid("a key is not an object");
  PlacementKey k;
  // 0 lies outside the accepted range, so it can only come from a missing key.
  k.frame = integer(o, "frame", 0, 1, kMaxFrames);
  if (k.frame == 0) throw Invalid("a key has no \"frame\"");
  k.x = optionalNumber(o, "x");
  k.y = optionalNumber(o, "y");
  k.scaleX = optionalNumber(o, "scaleX");
  k.scaleY = optionalNumber(o, "scaleY");
  if (auto a = optionalNumber(o, "alpha")) k.alpha = std::clamp(*a, 0.0, 1.0);
  if (o.contains("visible")) k.visible = boolean(o, "visible", true);
  return k;
}

// What the readers of one symbol share. label and images are references, so a Reading must not
// outlive them; read makes one per symbol and drops it at once.
struct Reading {
  const std::string& label;
  const std::map<std::string, ImageInfo>& images;
  std::string symbol;

  void note(const std::string& what) const { diag("package " + label + ": symbol " + symbol + ": " + what); }

  ChildDef readChild(const Json& o, int frameCount, bool timeline) const {
    if (!o.is_object()) throw Invalid("a child is not an object");
    ChildDef c;
    c.name = string(o, "name");
    // Counts the sources so that none and several are both refused; with two, the choice below
    // would silently depend on its order.
    const int sources = int(o.contains("symbol")) + int(o.contains("image")) + int(o.contains("text"));
    if (sources != 1) throw Invalid("a child needs exactly one of \"symbol\", \"image\", \"text\"");
    if (o.contains("symbol")) {
      c.source = ChildDef::Source::Symbol;
      // The name is not looked up yet, as the symbol may come later in the document; read removes
      // dangling children once every symbol is known.
      c.ref = string(o, "symbol");
    } else if (o.contains("image")) {
      c.source = ChildDef::Source::Image;
      c.ref = string(o, "image");
      if (!images.contains(c.ref)) throw Invalid("image \"" + c.ref + "\" is not in the package");
    } else {
      c.source = ChildDef::Source::Text;
      // Here "text" must be an object holding the field's settings, including a "text" string of
      // its own.
      if (!o["text"].is_object()) throw Invalid("\"text\" is not an object");
      c.text = readText(o["text"]);
    }
    readPlacement(o, c.placement);
    c.from = 1;
    c.to = frameCount;
    // Outside a timeline the child covers its single frame, and "from", "to" and "keys" are
    // ignored.
    if (timeline) {
      c.from = integer(o, "from", 1, 1, kMaxFrames);
      c.to = integer(o, "to", frameCount, 1, kMaxFrames);
      // An end past the timeline is cut back, a start past it is not: with 10 frames, 5 to 50
      // becomes 5 to 10, while 12 to 50 becomes 12 to 10 and is refused below.
      c.to = std::min(c.to, frameCount);
      if (c.from > c.to) throw Invalid("child \"" + c.name + "\" is on no frame");
      if (o.contains("keys")) {
        if (!o["keys"].is_array()) throw Invalid("\"keys\" is not a list");
        // One bad key throws and so costs the whole child, not just the key.
        for (const Json& k : o["keys"]) c.keys.push_back(readKey(k));
        // Keys may be written in any order; those of the same frame keep the order of the
        // document.
        std::stable_sort(c.keys.begin(), c.keys.end(), [](const auto& a, const auto& b) { return a.frame < b.frame; });
        // Runs after from and to are settled, and drops keys for frames the child is not on.
        std::erase_if(c.keys, [&](const PlacementKey& k) { return !c.existsOn(k.frame); });
      }
    }
    return c;
  }

  // A child that cannot be read is left out; the rest of its list stays.
  ChildList readChildren(const Json& o, const char* key, int frameCount, bool timeline) const {
    ChildList list;
    auto it = o.find(key);
    if (it == o.end()) return list;
    // A value that is not a list throws past this method and costs the whole symbol, whereas a bad
    // entry costs only itself.
    if (!it->is_array()) throw Invalid(quoted(key) + " is not a list");
    for (const Json& c : *it) {
      try {
        list.push_back(readChild(c, frameCount, timeline));
      } catch (const Invalid& e) {
        note(std::string("child left out: ") + e.what());
      }
    }
    return list;
  }

  void readImage(const Json& o, SymbolDef& s) const {
    s.image = string(o, "image");
    // images holds just the entries that read accepted, so an image left out there takes its
    // picture symbols with it.
    if (!images.contains(s.image)) throw Invalid("image \"" + s.image + "\" is not in the package");
    s.imageX = number(o, "x", 0);
    s.imageY = number(o, "y", 0);
  }

  void readTimeline(const Json& o, SymbolDef& s) const {
    s.frameCount = integer(o, "frameCount", 1, 1, kMaxFrames);
    // One slot more than there are frames, so that stops is indexed by the frame number itself: 4
    // frames give slots 0 to 4, and 0 stands for no frame.
    s.stops.assign(static_cast<std::size_t>(s.frameCount) + 1, false);
    if (auto it = o.find("labels"); it != o.end()) {
      if (!it->is_object()) throw Invalid("\"labels\" is not an object");
      // The ordered JSON type keeps the labels in the order they are written.
      for (const auto& [name, frame] : it->items()) {
        const auto f = whole(frame);
        if (!f || *f < 1 || *f > s.frameCount) {
          note("label \"" + name + "\" left out: not a frame of the timeline");
          continue;
        }
        s.labels.emplace_back(name, static_cast<int>(*f));
      }
    }
    if (auto it = o.find("stops"); it != o.end()) {
      if (!it->is_array()) throw Invalid("\"stops\" is not a list");
      for (const Json& frame : *it) {
        const auto f = whole(frame);
        // Checked before the cast below, since the frame is used as an index into stops.
        if (!f || *f < 1 || *f > s.frameCount) {
          note("a stop left out: not a frame of the timeline");
          continue;
        }
        s.stops[static_cast<std::size_t>(*f)] = true;
      }
    }
    s.children = readChildren(o, "children", s.frameCount, true);
  }

  SymbolDef readSymbol(const Json& o) const {
    if (!o.is_object()) throw Invalid("not an object");
    SymbolDef s;
    s.name = symbol;
    s.kind = choice(o, "kind", SymbolKind::Picture,
                    {{"picture", SymbolKind::Picture},
                     {"bitmap", SymbolKind::Bitmap},
                     {"container", SymbolKind::Container},
                     {"timeline", SymbolKind::Timeline},
                     {"frameButton", SymbolKind::FrameButton},
                     {"button", SymbolKind::Button},
                     {"text", SymbolKind::Text}});
    // choice returns Picture for a missing kind, so absence has to be refused separately or the
    // symbol would be read as a picture.
    if (!o.contains("kind")) throw Invalid("no \"kind\"");
    switch (s.kind) {
      case SymbolKind::Picture:
      case SymbolKind::Bitmap:
        readImage(o, s);
        break;
      case SymbolKind::Container:
        // A container counts as one frame: slot 1 is that frame, with no stop on it.
        s.stops.assign(2, false);
        s.children = readChildren(o, "children", 1, false);
        break;
      case SymbolKind::Timeline:
        readTimeline(o, s);
        break;
      case SymbolKind::FrameButton:
        readTimeline(o, s);
        // Only noted: the button is kept with the frames it has.
        if (s.frameCount != 4) note("a four-frame button with " + std::to_string(s.frameCount) + " frames");
        // Code picks its frame: it never plays by itself.
        std::fill(s.stops.begin() + 1, s.stops.end(), true);
        break;
      case SymbolKind::Button:
        s.up = readChildren(o, "up", 1, false);
        // A look that is not written gets a copy of the up list. One written as an empty list
        // stays empty, so "over": [] shows nothing.
        s.over = o.contains("over") ? readChildren(o, "over", 1, false) : s.up;
        s.down = o.contains("down") ? readChildren(o, "down", 1, false) : s.up;
        s.hit = o.contains("hit") ? readChildren(o, "hit", 1, false) : s.up;
        break;
      case SymbolKind::Text:
        // A text symbol holds its settings in its own object, so "text" is the string here, not a
        // nested object as in a child.
        s.text = readText(o);
        break;
    }
    return s;
  }
};

// Visits the five child lists of a definition whatever its kind; those the kind does not use are
// empty, so callers need no switch.
template <class F>
void forEachList(SymbolDef& s, F f) {
  f(s.children);
  f(s.up);
  f(s.over);
  f(s.down);
  f(s.hit);
}

// Symbols that contain themselves, directly or not, could never be made.
std::unordered_set<std::string> cyclic(std::map<std::string, SymbolDef>& defs) {
  std::unordered_map<std::string, std::vector<std::string>> edges;
  for (auto& entry : defs) {
    const std::string& name = entry.first;
    forEachList(entry.second, [&](ChildList& list) {
      for (const ChildDef& c : list)
        if (c.source == ChildDef::Source::Symbol && defs.contains(c.ref)) edges[name].push_back(c.ref);
    });
  }
  std::unordered_set<std::string> out;
  // Walks from each symbol through everything it contains and reports it if the walk comes back to
  // it. With A holding B, B holding C and C holding B, the result is B and C. A is no part of the
  // loop, so it stays and loses only its child B later, in read.
  for (const auto& [start, _] : defs) {
    std::unordered_set<std::string> seen;
    std::vector<std::string> todo = edges[start];
    while (!todo.empty()) {
      std::string n = std::move(todo.back());
      todo.pop_back();
      if (n == start) {
        out.insert(start);
        break;
      }
      // Without this a walk from A in that example would circle between B and C for ever.
      if (!seen.insert(n).second) continue;
      for (const auto& m : edges[n]) todo.push_back(m);
    }
  }
  return out;
}

}  // namespace

std::optional<Manifest> ManifestReader::read(std::string_view json, const std::string& label,
                                             const std::function<bool(const std::string&)>& hasEntry,
                                             std::string* error) {
  // Fills error if the caller gave one; on success error is left as it was.
  auto fail = [&](std::string why) -> std::optional<Manifest> {
    if (error) *error = std::move(why);
    return std::nullopt;
  };
  // With exceptions off, a syntax error gives a discarded value, which the next line tests.
  const Json root = Json::parse(json.begin(), json.end(), nullptr, /*allow_exceptions*/ false);
  if (root.is_discarded()) return fail("library.json is not JSON");
  if (!root.is_object()) return fail("library.json is not an object");
  // root is const, and operator[] on a const object needs the key to exist, so contains is asked
  // first.
  if (!root.contains("format") || root["format"] != 1) return fail("library.json is not of format 1");
  if (!root.contains("symbols") || !root["symbols"].is_object()) return fail("library.json has no symbols");

  Manifest m;
  m.package = root.contains("package") && root["package"].is_string() ? root["package"].get<std::string>() : label;
  // The images are optional: without an object here the package has none, and symbols that name
  // one are left out.
  if (auto it = root.find("images"); it != root.end() && it->is_object()) {
    for (const auto& [key, info] : it->items()) {
      try {
        if (!info.is_object()) throw Invalid("not an object");
        // A missing width or height reads as 0 and does not refuse the image.
        ImageInfo i{integer(info, "width", 0, 0, kMaxImageSide), integer(info, "height", 0, 0, kMaxImageSide)};
        if (!hasEntry(key)) throw Invalid("not in the archive");
        m.images.emplace(key, i);
      } catch (const Invalid& e) {
        diag("package " + label + ": image " + key + " left out: " + e.what());
      }
    }
  }

  std::map<std::string, SymbolDef> defs;
  for (const auto& [name, body] : root["symbols"].items()) {
    Reading r{label, m.images, name};
    try {
      defs.emplace(name, r.readSymbol(body));
    } catch (const Invalid& e) {
      r.note(std::string("left out: ") + e.what());
    }
  }
  // Comes before the pass over children, so that references to the symbols erased here are removed
  // by it too.
  for (const std::string& name : cyclic(defs)) {
    diag("package " + label + ": symbol " + name + ": left out: it contains itself");
    defs.erase(name);
  }
  // One pass is enough, because dropping a child never removes a symbol and so leaves no new
  // dangling reference.
  for (auto& entry : defs) {
    const std::string& name = entry.first;
    forEachList(entry.second, [&](ChildList& list) {
      std::erase_if(list, [&](const ChildDef& c) {
        if (c.source != ChildDef::Source::Symbol || defs.contains(c.ref)) return false;
        diag("package " + label + ": symbol " + name + ": child left out: no symbol \"" + c.ref + "\"");
        return true;
      });
    });
  }
  // The definitions are final from here on: they are moved out of defs and shared as const.
  for (auto& [name, def] : defs) m.symbols.emplace(name, std::make_shared<const SymbolDef>(std::move(def)));
  return m;
}

}  // namespace platform
