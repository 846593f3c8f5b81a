/*
 * Turns a settings file and the command line into one flat map of text values and reads them back
 * as text, integers, numbers or booleans. The file is read first and the "--set" assignments are
 * written over it, so the order of the two calls in fromFile() gives the command line the last
 * word. JSON and XML trees are flattened to the same kind of dotted names, so the getters need not
 * know the format. Conversion happens at each read, and text that does not convert gives the
 * caller's fallback.
 */
#include "platform/system/Settings.h"

#include "platform/codec/JsonDocument.h"
#include "platform/codec/XmlDocument.h"
#include "platform/core/Log.h"
#include "platform/system/AppFolder.h"
#include "platform/system/AtomicFile.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdlib>

namespace platform {
namespace {

using Values = std::map<std::string, std::string, std::less<>>;

std::string lower(std::string_view text) {
  std::string out(text);
  // Taking the character as unsigned keeps bytes above 127 from reaching tolower() as negative
  // values, which is undefined.
  std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return std::tolower(c); });
  return out;
}

// Recurses through objects only: {"report":{"url":"x","ports":[1,2]}} gives report.url = x and
// report.ports = [1,2] as JSON text. A null leaves no entry, so the getters see it as a missing
// name.
void flattenJson(const nlohmann::json& node, const std::string& prefix, Values& out) {
  if (node.is_object()) {
    for (const auto& [key, value] : node.items()) flattenJson(value, prefix.empty() ? key : prefix + "." + key, out);
  } else if (node.is_string()) {
    // Taken without dump(), which would keep the quotes and escapes.
    out[prefix] = node.get<std::string>();
  } else if (!node.is_null()) {
    // The replace handler puts a substitute character for invalid UTF-8 inside an array, where the
    // default handler would throw.
    out[prefix] = node.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
  }
}

// An element with child elements is only a step in the name: its own text is not read. Of repeated
// leaf elements the last one wins, as they write the same name.
void flattenXml(const pugi::xml_node& node, const std::string& prefix, Values& out) {
  for (const pugi::xml_node child : node.children()) {
    if (child.type() != pugi::node_element) continue;
    const std::string name = prefix.empty() ? child.name() : prefix + "." + child.name();
    if (child.find_child([](const pugi::xml_node& n) { return n.type() == pugi::node_element; })) {
      flattenXml(child, name, out);
    } else {
      out[name] = child.text().get();
    }
  }
}

}  // namespace

Settings Settings::load(std::string_view program, int argc, const char* const* argv) {
  std::vector<std::string> args;
  // Starts at 1, as argv[0] is by convention the program's own name.
  for (int i = 1; i < argc; ++i) args.emplace_back(argv[i]);
  return load(program, args);
}

Settings Settings::load(std::string_view program, const std::vector<std::string>& args) {
  const std::filesystem::path folder = AppFolder::path();
  const std::string stem = std::string(program) + ".settings";
  std::filesystem::path file = folder / (stem + ".json");
  // XML is used only when there is no JSON file. With neither, the JSON path stays and is the one
  // named in the diagnostic.
  if (!std::filesystem::exists(file) && std::filesystem::exists(folder / (stem + ".xml"))) {
    file = folder / (stem + ".xml");
  }
  return fromFile(file, args);
}

Settings Settings::fromFile(const std::filesystem::path& file, const std::vector<std::string>& args) {
  Settings settings;
  settings.readFile(file);
  settings.applyArguments(args);
  return settings;
}

void Settings::readFile(const std::filesystem::path& file) {
  const std::optional<std::string> content = readWholeFile(file);
  if (!content) {
    diag("settings: no " + file.string() + "; built-in defaults apply");
    return;
  }
  if (file.extension() == ".xml") {
    if (const std::optional<XmlDocument> doc = XmlDocument::parse(*content, file.string())) {
      flattenXml(doc->root(), "", values_);
    }
  } else if (const std::optional<JsonDocument> doc = JsonDocument::parse(*content, file.string())) {
    if (doc->tree().is_object()) {
      flattenJson(doc->tree(), "", values_);
    } else {
      diag("settings: " + file.string() + " holds no object of settings");
    }
  }
}

void Settings::applyArguments(const std::vector<std::string>& args) {
  for (std::size_t i = 0; i < args.size(); ++i) {
    std::string_view assignment;
    if (args[i] == "--set") {
      if (i + 1 == args.size()) {
        diag("settings: --set needs name=value");
        break;
      }
      // The next argument is consumed whatever it looks like, even if it starts with "--".
      assignment = args[++i];
    } else if (args[i].starts_with("--set=")) {
      assignment = std::string_view(args[i]).substr(6);
    } else {
      arguments_.push_back(args[i]);
      continue;
    }
    // The first '=' splits, so "report.url=a=b" stores "a=b" under report.url, and "name=" stores
    // an empty text.
    const std::size_t equals = assignment.find('=');
    if (equals == 0 || equals == std::string_view::npos) {
      // The text may be a secret typed without its name: never echo it.
      diag("settings: --set needs name=value; one argument ignored");
      continue;
    }
    values_[std::string(assignment.substr(0, equals))] = std::string(assignment.substr(equals + 1));
  }
}

void Settings::markSecret(std::string_view name) { secrets_.emplace(name); }

bool Settings::isSecret(std::string_view name) const {
  if (secrets_.find(name) != secrets_.end()) return true;
  // Only the built-in endings ignore case; a name given to markSecret() must match exactly.
  const std::string n = lower(name);
  for (const std::string_view ending : {"key", "secret", "password", "token"}) {
    if (n.ends_with(ending)) return true;
  }
  return false;
}

std::optional<std::string> Settings::get(std::string_view name) const {
  const auto it = values_.find(name);
  if (it == values_.end()) return std::nullopt;
  return it->second;
}

std::string Settings::getString(std::string_view name, std::string_view fallback) const {
  const auto it = values_.find(name);
  return it == values_.end() ? std::string(fallback) : it->second;
}

long long Settings::getInt(std::string_view name, long long fallback) const {
  const auto it = values_.find(name);
  if (it == values_.end() || it->second.empty()) return fallback;
  const char* begin = it->second.c_str();
  char* end = nullptr;
  // strtoll() sets errno on overflow but does not clear it, so an older ERANGE would refuse a good
  // value.
  errno = 0;
  const long long value = std::strtoll(begin, &end, 10);
  // Leftover text refuses the whole value: "12ms" gives the fallback, not 12.
  return (end == begin || *end != '\0' || errno == ERANGE) ? fallback : value;
}

double Settings::getNumber(std::string_view name, double fallback) const {
  const auto it = values_.find(name);
  if (it == values_.end() || it->second.empty()) return fallback;
  const char* begin = it->second.c_str();
  char* end = nullptr;
  const double value = std::strtod(begin, &end);
  // isfinite() also refuses "inf", "nan" and an overflow such as "1e999".
  return (end == begin || *end != '\0' || !std::isfinite(value)) ? fallback : value;
}

bool Settings::getBool(std::string_view name, bool fallback) const {
  const auto it = values_.find(name);
  if (it == values_.end()) return fallback;
  const std::string v = lower(it->second);
  if (v == "1" || v == "true" || v == "yes" || v == "on") return true;
  if (v == "0" || v == "false" || v == "no" || v == "off") return false;
  return fallback;
}

void Settings::set(std::string_view name, std::string value) { values_[std::string(name)] = std::move(value); }

std::string Settings::describe() const {
  std::string out;
  for (const auto& [name, value] : values_) {
    out += name + "=" + (isSecret(name) ? std::string("(secret)") : value) + "\n";
  }
  return out;
}

}  // namespace platform
