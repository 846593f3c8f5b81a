/*
 * Loads a scenario from JSON into one flat list of steps, with the included scenarios already
 * merged in. loadDepth reads a file and parseDepth interprets it, calling loadDepth again for each
 * include with the depth raised by one. Problems with the file, its shape or its include names are
 * thrown as std::invalid_argument.
 */
#include "tools/peer/scenario/Scenario.h"

#include <fstream>
#include <sstream>
#include <stdexcept>

namespace peer {
namespace {

using nlohmann::json;

json readJson(const std::string& path) {
  std::ifstream in(path);
  if (!in) throw std::invalid_argument("cannot read scenario " + path);
  std::stringstream text;
  text << in.rdbuf();
  try {
    return json::parse(text.str());
  } catch (const json::parse_error& e) {
    throw std::invalid_argument("scenario " + path + " is not valid JSON: " + e.what());
  }
}

// "a/b.json" gives "a", and a bare "b.json" gives "."; includes are looked up beside the file that
// names them.
std::string folderOf(const std::string& path) {
  std::size_t slash = path.find_last_of('/');
  return slash == std::string::npos ? "." : path.substr(0, slash);
}

// Names of scenarios are plain file stems: no folders, no dots.
bool plainName(const std::string& name) {
  if (name.empty()) return false;
  for (char c : name) {
    bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '_';
    if (!ok) return false;
  }
  return true;
}

Scenario parseDepth(const json& doc, const std::string& folder, int depth);

Scenario loadDepth(const std::string& path, int depth) { return parseDepth(readJson(path), folderOf(path), depth); }

Scenario parseDepth(const json& doc, const std::string& folder, int depth) {
  // The outermost file has depth 0. This also ends a scenario that includes itself, which would
  // otherwise recurse without limit.
  if (depth > 8) throw std::invalid_argument("scenario includes nest deeper than 8");
  if (!doc.is_object() || !doc.contains("steps") || !doc["steps"].is_array()) {
    throw std::invalid_argument("a scenario is an object with a \"steps\" array");
  }
  Scenario s;
  s.name = doc.value("name", std::string("unnamed"));
  s.about = doc.value("about", std::string());
  s.timeoutMs = doc.value("timeoutMs", 5000);
  if (doc.contains("ignore")) s.ignore = doc["ignore"].get<std::vector<std::string>>();
  json variables = json::object();
  json web = json::object();
  for (const json& step : doc["steps"]) {
    if (step.is_object() && step.contains("include")) {
      std::string other = step["include"].get<std::string>();
      // With slashes and dots refused, an include cannot leave the folder of its parent.
      if (!plainName(other)) throw std::invalid_argument("include names a scenario by its file stem: " + other);
      Scenario inner = loadDepth(folder + "/" + other + ".json", depth + 1);
      // A later include overrides an earlier one on the same name. The inner name, about text and
      // timeout are not taken over.
      variables.update(inner.variables);
      web.update(inner.web);
      for (const std::string& k : inner.ignore) s.ignore.push_back(k);
      for (json& st : inner.steps) s.steps.push_back(std::move(st));
    } else {
      s.steps.push_back(step);
    }
  }
  // Merged after all the includes, so this file's own values win wherever the "include" steps
  // stand.
  if (doc.contains("variables")) variables.update(doc["variables"]);
  if (doc.contains("web")) web.update(doc["web"]);
  s.variables = variables;
  s.web = web;
  return s;
}

}  // namespace

Scenario Scenario::parse(const json& document, const std::string& folder) { return parseDepth(document, folder, 0); }

Scenario Scenario::load(const std::string& path) { return loadDepth(path, 0); }

std::string Scenario::shippedFolder() { return VANTOR_PEER_SCENARIO_DIR; }

Scenario Scenario::shipped(const std::string& name) {
  if (!plainName(name)) throw std::invalid_argument("a shipped scenario is named by its file stem: " + name);
  return load(shippedFolder() + "/" + name + ".json");
}

}  // namespace peer
