/*
 * Compiles a folder of JSON art descriptions into one package in memory. build() works in stages:
 * gather the files, expand each with its variables into one map of raw symbols, normalise every
 * symbol, check the references between them, then assemble the manifest. Normalising copies
 * checked members into new JSON and, on meeting an "svg", calls imageFor, which renders it and
 * appends to package_, so the image list is complete only after the last symbol. package_ and
 * rendered_ hold the state of one build, and the first fault ends it with an exception.
 */
#include "tools/packer/PackageBuilder.h"

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <functional>
#include <set>
#include <sstream>
#include <stdexcept>

#include "tools/packer/Expander.h"

namespace packer {

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

[[noreturn]] void fault(const std::string& where, const std::string& why) {
  throw std::runtime_error(where + ": " + why);
}

std::string readFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    throw std::runtime_error(path.string() + ": cannot read");
  }
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

json readJson(const fs::path& path) {
  try {
    return json::parse(readFile(path));
  } catch (const json::parse_error& e) {
    throw std::runtime_error(path.string() + ": " + e.what());
  }
}

// Turns a misspelt member into an error instead of letting it be silently ignored.
void allowOnly(const json& object, const std::set<std::string>& allowed, const std::string& where) {
  for (const auto& [key, value] : object.items()) {
    if (!allowed.count(key)) {
      fault(where, "unknown member \"" + key + "\"");
    }
  }
}

// Tests the JSON type, not the value: 3 passes, 3.0 is refused. A missing key makes at() throw a
// json exception, which normaliseSymbol turns into a fault.
int integer(const json& object, const char* key, const std::string& where) {
  const json& v = object.at(key);
  if (!v.is_number_integer()) {
    fault(where, std::string("\"") + key + "\" must be a whole number");
  }
  return v.get<int>();
}

double number(const json& object, const char* key, const std::string& where) {
  const json& v = object.at(key);
  if (!v.is_number()) {
    fault(where, std::string("\"") + key + "\" must be a number");
  }
  return v.get<double>();
}

// Shared by children and their key frames. Absent members stay absent rather than getting a
// default, so a key frame records just what it sets.
void copyPlacement(const json& in, json& out, const std::string& where) {
  for (const char* key : {"x", "y", "scaleX", "scaleY", "alpha"}) {
    if (in.contains(key)) {
      out[key] = number(in, key, where);
    }
  }
  if (in.contains("alpha") && (out["alpha"].get<double>() < 0 || out["alpha"].get<double>() > 1)) {
    fault(where, "\"alpha\" must be within 0 and 1");
  }
  if (in.contains("visible")) {
    if (!in["visible"].is_boolean()) {
      fault(where, "\"visible\" must be true or false");
    }
    out["visible"] = in["visible"];
  }
}

// 32-bit FNV-1a: each byte is XORed in before the multiplication, which wraps modulo 2^32. The
// result is always 8 hex digits, hence the 9-byte buffer with its terminator. imageFor puts it in
// entry names, so changing the hash renames those images.
std::string hashText(const std::string& text) {
  std::uint32_t h = 2166136261u;
  for (unsigned char c : text) {
    h = (h ^ c) * 16777619u;
  }
  char buf[9];
  (void)std::snprintf(buf, sizeof buf, "%08x", h);
  return buf;
}

// `into` gathers the symbols of all files and families of the package, so a clash between two
// files is caught here as well as one inside a family's loop.
void mergeSymbols(json& into, const json& symbols, const std::string& where) {
  if (!symbols.is_object()) {
    fault(where, "\"symbols\" must be an object");
  }
  for (const auto& [name, symbol] : symbols.items()) {
    if (into.contains(name)) {
      fault(where, "symbol \"" + name + "\" is defined twice in the package");
    }
    into[name] = symbol;
  }
}

}  // namespace

PackageBuilder::PackageBuilder(fs::path artRoot) : artRoot_(std::move(artRoot)) {}

Package PackageBuilder::build(const fs::path& packageDir) {
  // rendered_ must be emptied together with package_, because its keys name images held there.
  // svgText_ is kept, so a later build with the same builder reuses the SVG texts already read.
  package_ = Package{};
  rendered_.clear();

  const fs::path manifest = packageDir / "package.json";
  json manifestJson = readJson(manifest);
  allowOnly(manifestJson, {"package", "include", "vars", "comment"}, manifest.string());
  package_.name = manifestJson.value("package", packageDir.filename().string());

  std::vector<fs::path> files;
  for (const auto& inc : manifestJson.value("include", json::array())) {
    files.push_back(artRoot_ / inc.get<std::string>());
  }
  std::vector<fs::path> own;
  for (const auto& entry : fs::directory_iterator(packageDir)) {
    if (entry.path().extension() == ".json" && entry.path().filename() != "package.json") {
      own.push_back(entry.path());
    }
  }
  // Directory order is unspecified; sorting fixes the order in which files are processed, and so
  // which file a duplicate symbol is blamed on. Included files keep their listed order and come
  // first.
  std::sort(own.begin(), own.end());
  files.insert(files.end(), own.begin(), own.end());

  json globals = json::object();
  if (fs::exists(artRoot_ / "vars.json")) {
    globals = readJson(artRoot_ / "vars.json");
  }
  // Later layers win: vars.json, then the package's vars, then the file's own. With w = 10, 20 and
  // 30 in these, the file sees 30. Each file works on a copy of `globals`, so its vars do not leak
  // into the next one.
  const json packageVars = manifestJson.value("vars", json::object());
  for (const auto& [k, v] : packageVars.items()) {
    globals[k] = v;
  }

  json described = json::object();
  for (const auto& file : files) {
    const std::string where = file.lexically_relative(artRoot_).string();
    json doc = readJson(file);
    allowOnly(doc, {"vars", "symbols", "families", "comment"}, where);
    json scope = globals;
    const json fileVars = doc.value("vars", json::object());
    for (const auto& [k, v] : fileVars.items()) {
      scope[k] = v;
    }
    Expander expander(scope);
    try {
      if (doc.contains("symbols")) {
        mergeSymbols(described, expander.expand(doc["symbols"]), where);
      }
      for (const auto& family : doc.value("families", json::array())) {
        allowOnly(family, {"each", "as", "symbols", "comment"}, where + ": family");
        // A family is rewritten as a one-element list holding an each/as/item loop, so the
        // expander's ordinary loop handling produces one symbols object per round. Each is merged
        // separately, so the names must differ from round to round.
        json loop = json::array(
            {{{"each", family.at("each")}, {"as", family.value("as", "")}, {"item", family.at("symbols")}}});
        for (const auto& symbols : expander.expand(loop)) {
          mergeSymbols(described, symbols, where);
        }
      }
    } catch (const json::exception& e) {
      fault(where, e.what());
    } catch (const std::runtime_error& e) {
      fault(where, e.what());
    }
  }

  json symbols = json::object();
  // Runs after all files are merged, so a symbol may use another from any file, whatever their
  // order. It also fills package_.images, which the manifest below reads.
  for (const auto& [name, symbol] : described.items()) {
    symbols[name] = normaliseSymbol(name, symbol);
  }
  checkReferences(symbols);

  json images = json::object();
  for (const auto& img : package_.images) {
    images[img.key] = {{"width", img.width}, {"height", img.height}};
  }
  package_.library = {{"format", 1}, {"package", package_.name}, {"images", images}, {"symbols", symbols}};
  // package_ is a member, so without the explicit move the return would copy all PNG data. The
  // next build() starts by replacing the moved-from value.
  return std::move(package_);
}

// Builds a new object from checked members instead of editing the input, which is also how
// "comment" members drop out of the manifest. Errors name the package and symbol, since the source
// file is no longer known at this stage.
json PackageBuilder::normaliseSymbol(const std::string& name, const json& in) {
  const std::string where = package_.name + ": symbol " + name;
  if (!in.is_object() || !in.contains("kind") || !in["kind"].is_string()) {
    fault(where, "needs a \"kind\"");
  }
  const std::string kind = in["kind"];
  json out = {{"kind", kind}};
  try {
    if (kind == "picture" || kind == "bitmap") {
      allowOnly(in, {"kind", "svg", "vars", "x", "y", "comment"}, where);
      out["image"] = imageFor(in, where);
      if (kind == "picture") {
        for (const char* key : {"x", "y"}) {
          if (in.contains(key)) {
            out[key] = number(in, key, where);
          }
        }
      }
    } else if (kind == "container") {
      allowOnly(in, {"kind", "children", "comment"}, where);
      // A frame count of 0 marks a list without a timeline, where normaliseChild refuses "from",
      // "to" and "keys".
      out["children"] = normaliseChildren(in.value("children", json::array()), 0, where);
    } else if (kind == "timeline" || kind == "frameButton") {
      allowOnly(in, {"kind", "frameCount", "labels", "stops", "children", "comment"}, where);
      // The 0 for a timeline is not a usable default: it fails the range check below, so a
      // timeline must state its frameCount, while a frameButton may omit it.
      int frames = kind == "frameButton" ? 4 : 0;
      if (in.contains("frameCount")) {
        frames = integer(in, "frameCount", where);
      }
      if (frames < 1 || frames > 10000) {
        fault(where, "\"frameCount\" must be within 1 and 10000");
      }
      if (kind == "frameButton" && frames != 4) {
        fault(where, "a frameButton has exactly 4 frames");
      }
      out["frameCount"] = frames;
      json labels = json::object();
      const json given = in.value("labels", json::object());
      for (const auto& [label, frame] : given.items()) {
        if (!frame.is_number_integer() || frame.get<int>() < 1 || frame.get<int>() > frames) {
          fault(where, "label \"" + label + "\" is not a frame of the timeline");
        }
        labels[label] = frame;
      }
      if (!labels.empty()) {
        out["labels"] = labels;
      }
      // The set sorts the stops and drops duplicates: [5, 2, 5] becomes [2, 5]. "all" on a 3-frame
      // timeline is written out as [1, 2, 3], and a frameButton stops on all of its 4 frames.
      std::set<int> stops;
      if (kind == "frameButton" || in.value("stops", json()) == "all") {
        for (int f = 1; f <= frames; ++f) {
          stops.insert(f);
        }
      } else {
        for (const auto& f : in.value("stops", json::array())) {
          if (!f.is_number_integer() || f.get<int>() < 1 || f.get<int>() > frames) {
            fault(where, "stop " + f.dump() + " is not a frame of the timeline");
          }
          stops.insert(f.get<int>());
        }
      }
      if (!stops.empty()) {
        out["stops"] = stops;
      }
      out["children"] = normaliseChildren(in.value("children", json::array()), frames, where);
    } else if (kind == "button") {
      allowOnly(in, {"kind", "up", "over", "down", "hit", "comment"}, where);
      if (!in.contains("up")) {
        fault(where, "a button needs an \"up\" look");
      }
      // Each look is a child list of its own, so the same child name may appear in "up" and again
      // in "over". Missing looks other than "up" are left out of the result.
      for (const char* state : {"up", "over", "down", "hit"}) {
        if (in.contains(state)) {
          out[state] = normaliseChildren(in[state], 0, where + " (" + state + ")");
        }
      }
    } else if (kind == "text") {
      // normaliseText knows no "kind" and would refuse it, and it returns a new object, so the
      // member is removed first and put back afterwards.
      json field = in;
      field.erase("kind");
      out = normaliseText(field, where);
      out["kind"] = "text";
    } else {
      fault(where, "unknown kind \"" + kind + "\"");
    }
  } catch (const json::exception& e) {
    fault(where, e.what());
  }
  return out;
}

json PackageBuilder::normaliseChildren(const json& in, int frameCount, const std::string& where) {
  if (!in.is_array()) {
    fault(where, "children must be a list");
  }
  json out = json::array();
  std::set<std::string> names;
  int index = 0;
  for (const auto& child : in) {
    // The label is the name if there is one, otherwise the zero-based position. dump() works for a
    // name of any JSON type, which matters because the name has not been checked yet.
    std::string at = where + ": child " +
                     (child.is_object() && child.contains("name") ? child["name"].dump() : std::to_string(index));
    json c = normaliseChild(child, frameCount, at);
    // Names are unique within one list; children without a name are exempt.
    if (c.contains("name") && !names.insert(c["name"].get<std::string>()).second) {
      fault(at, "the name occurs twice in one list");
    }
    out.push_back(std::move(c));
    ++index;
  }
  return out;
}

json PackageBuilder::normaliseChild(const json& in, int frameCount, const std::string& where) {
  if (!in.is_object()) {
    fault(where, "a child must be an object");
  }
  std::set<std::string> allowed = {"name", "symbol", "svg",    "vars",  "text",    "x",
                                   "y",    "scaleX", "scaleY", "alpha", "visible", "comment"};
  if (frameCount > 0) {
    allowed.insert({"from", "to", "keys"});
  }
  allowOnly(in, allowed, where);
  json out = json::object();
  if (in.contains("name")) {
    if (!in["name"].is_string() || in["name"].get<std::string>().empty()) {
      fault(where, "\"name\" must be a non-empty string");
    }
    out["name"] = in["name"];
  }
  // Counting the sources catches both none and several, so the chain below can pick the first it
  // finds.
  int sources = int(in.contains("symbol")) + int(in.contains("svg")) + int(in.contains("text"));
  if (sources != 1) {
    fault(where, "a child needs exactly one of \"symbol\", \"svg\" and \"text\"");
  }
  if (in.contains("symbol")) {
    // Existence is not tested here, since the target may not be normalised yet; checkReferences
    // does it once all symbols are known.
    out["symbol"] = in["symbol"].get<std::string>();
  } else if (in.contains("svg")) {
    out["image"] = imageFor(in, where);
  } else {
    out["text"] = normaliseText(in["text"], where);
  }
  copyPlacement(in, out, where);
  if (frameCount > 0) {
    // The span is inclusive and defaults to the whole timeline. In a timeline of 10 frames, 3 to
    // 10 is valid, while 0 to 5, 3 to 12 and 6 to 4 are refused.
    int from = in.contains("from") ? integer(in, "from", where) : 1;
    int to = in.contains("to") ? integer(in, "to", where) : frameCount;
    if (from < 1 || to > frameCount || from > to) {
      fault(where, "the span " + std::to_string(from) + "-" + std::to_string(to) + " is not within the timeline's " +
                       std::to_string(frameCount) + " frames");
    }
    // Bounds equal to the defaults are left out, so a reader of the manifest has to take a missing
    // "from" as 1 and a missing "to" as the last frame.
    if (from != 1) {
      out["from"] = from;
    }
    if (to != frameCount) {
      out["to"] = to;
    }
    if (in.contains("keys")) {
      json keys = json::array();
      // Starting at `from` means a key on the first frame of the span is refused; the child's own
      // placement applies there. With a span of 3 to 8, keys at 5 and 8 pass, but 3, a second 5 or
      // 9 fail.
      int last = from;
      for (const auto& key : in["keys"]) {
        allowOnly(key, {"frame", "x", "y", "scaleX", "scaleY", "alpha", "visible"}, where + ": key");
        int frame = integer(key, "frame", where + ": key");
        if (frame <= last || frame > to) {
          fault(where, "key frame " + std::to_string(frame) + " must come after the previous key and within the span");
        }
        last = frame;
        json k = {{"frame", frame}};
        copyPlacement(key, k, where + ": key");
        keys.push_back(std::move(k));
      }
      if (!keys.empty()) {
        out["keys"] = keys;
      }
    }
  }
  return out;
}

// Serves both text symbols and the inline "text" of a child. Only width and height are required;
// other members are checked when present and otherwise left out, without defaults.
json PackageBuilder::normaliseText(const json& in, const std::string& where) {
  if (!in.is_object()) {
    fault(where, "a text field must be an object");
  }
  allowOnly(in,
            {"width", "height", "text", "font", "size", "color", "bold", "align", "autoSize", "type", "html",
             "multiline", "wordWrap", "selectable", "restrict", "maxChars", "password", "comment"},
            where);
  json out = json::object();
  if (!in.contains("width") || !in.contains("height")) {
    fault(where, "a text field needs \"width\" and \"height\"");
  }
  out["width"] = number(in, "width", where);
  out["height"] = number(in, "height", where);
  // Copies an optional member if its value is in the list. An absent key is fine, an unlisted
  // value is a fault, and a non-string makes get() throw.
  auto oneOf = [&](const char* key, std::initializer_list<const char*> values) {
    if (!in.contains(key)) {
      return;
    }
    std::string v = in[key].get<std::string>();
    for (const char* allowedValue : values) {
      if (v == allowedValue) {
        out[key] = v;
        return;
      }
    }
    fault(where, std::string("\"") + key + "\" cannot be \"" + v + "\"");
  };
  oneOf("align", {"left", "center", "right"});
  oneOf("autoSize", {"none", "left", "center", "right"});
  oneOf("type", {"dynamic", "input"});
  for (const char* key : {"text", "font", "restrict"}) {
    if (in.contains(key)) {
      out[key] = in[key].get<std::string>();
    }
  }
  if (in.contains("color")) {
    std::string c = in["color"].get<std::string>();
    // The search starts at 1 to skip the '#'. "#12aBfF" passes with its case kept, "#abc" fails on
    // length.
    if (c.size() != 7 || c[0] != '#' || c.find_first_not_of("0123456789abcdefABCDEF", 1) != std::string::npos) {
      fault(where, "\"color\" must be #RRGGBB");
    }
    out["color"] = c;
  }
  for (const char* key : {"bold", "html", "multiline", "wordWrap", "selectable", "password"}) {
    if (in.contains(key)) {
      if (!in[key].is_boolean()) {
        fault(where, std::string("\"") + key + "\" must be true or false");
      }
      out[key] = in[key];
    }
  }
  if (in.contains("size")) {
    out["size"] = number(in, "size", where);
  }
  if (in.contains("maxChars")) {
    out["maxChars"] = integer(in, "maxChars", where);
  }
  return out;
}

// Reads each file once. The reference stays valid as more texts are cached, because inserting into
// a std::map does not move its elements.
const std::string& PackageBuilder::svgSource(const std::string& path) {
  auto found = svgText_.find(path);
  if (found == svgText_.end()) {
    found = svgText_.emplace(path, readFile(artRoot_ / path)).first;
  }
  return found->second;
}

// Returns the archive key of the drawing, rendering it on first use. The SVG sees the owner's
// "vars" alone, not the variables of the description file, so whatever it needs must be passed
// there.
std::string PackageBuilder::imageFor(const json& owner, const std::string& where) {
  if (!owner.contains("svg") || !owner["svg"].is_string()) {
    fault(where, "needs an \"svg\" drawing");
  }
  const std::string path = owner["svg"];
  json vars = owner.value("vars", json::object());
  if (!vars.is_object()) {
    fault(where, "\"vars\" must be an object");
  }
  // dump() writes object members in sorted order, so the same variables listed in another order
  // give the same id and share one image.
  const std::string id = path + "\n" + vars.dump();
  auto done = rendered_.find(id);
  if (done != rendered_.end()) {
    return done->second;
  }
  std::string text;
  try {
    Expander expander(vars);
    text = expander.substitute(svgSource(path), true);
  } catch (const std::runtime_error& e) {
    fault(where, path + ": " + e.what());
  }
  Raster raster = rasterizer_.render(text, where + ": " + path);

  // The path is flattened into one name: "ui/ok.svg" becomes "images/ui.ok.png", or
  // "images/ui.ok.<8 hex digits>.png" when there are variables.
  std::string stem = fs::path(path).replace_extension().generic_string();
  std::replace(stem.begin(), stem.end(), '/', '.');
  std::string key = "images/" + stem + (vars.empty() ? "" : "." + hashText(vars.dump())) + ".png";
  // Repeats of a drawing have returned above, so a taken key means two different drawings.
  // "a/b.svg" and "a.b.svg" both flatten to "a.b", and two sets of variables could share a hash;
  // either would leave one entry for two images.
  if (package_.image(key) != nullptr) {
    fault(where, "two drawings would share the entry " + key);
  }
  package_.images.push_back(PackedImage{key, raster.width, raster.height, std::move(raster.png)});
  rendered_.emplace(id, key);
  return key;
}

void PackageBuilder::checkReferences(const json& symbols) const {
  // Every child symbol exists in this package, and no symbol contains itself.
  std::map<std::string, std::vector<std::string>> uses;
  // First pass: records which symbols each owner uses and rejects unknown names, so the walk below
  // meets existing symbols only.
  std::function<void(const std::string&, const json&)> collect = [&](const std::string& owner, const json& list) {
    for (const auto& child : list) {
      if (child.contains("symbol")) {
        const std::string ref = child["symbol"];
        if (!symbols.contains(ref)) {
          fault(package_.name + ": symbol " + owner, "uses \"" + ref + "\", which the package lacks");
        }
        uses[owner].push_back(ref);
      }
    }
  };
  for (const auto& [name, symbol] : symbols.items()) {
    // These are the members in which normaliseSymbol stores child lists; a kind with a new list
    // member has to be added here or its references go unchecked.
    for (const char* list : {"children", "up", "over", "down", "hit"}) {
      if (symbol.contains(list)) {
        collect(name, symbol[list]);
      }
    }
  }
  std::map<std::string, int> state;  // 1 visiting, 2 done
  // Depth-first walk in which 1 marks the symbols on the current path. If A uses B and B uses A,
  // visiting B finds A still at 1 and fails. If B and C both use D, D is already 2 the second time
  // and is skipped, so sharing is allowed. An unseen name starts at 0 through operator[].
  std::function<void(const std::string&)> visit = [&](const std::string& name) {
    state[name] = 1;
    for (const auto& ref : uses[name]) {
      if (state[ref] == 1) {
        fault(package_.name + ": symbol " + name, "contains itself through \"" + ref + "\"");
      }
      if (state[ref] == 0) {
        visit(ref);
      }
    }
    state[name] = 2;
  };
  // Starts from every symbol not yet visited, since a cycle need not be reachable from the first
  // one.
  for (const auto& [name, symbol] : symbols.items()) {
    if (state[name] == 0) {
      visit(name);
    }
  }
}

}  // namespace packer
