#pragma once

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

namespace peer {

// A scripted exchange with a client: a JSON file of steps (see tools/peer/scenarios/README.md).
struct Scenario {
  std::string name;
  std::string about;
  int timeoutMs = 5000;                                 // how long an expect step waits by default
  std::vector<std::string> ignore;                      // "m/s" kinds that expect steps skip (recorded all the same)
  nlohmann::json variables = nlohmann::json::object();  // defaults of ${name}
  nlohmann::json web = nlohmann::json::object();        // call name -> reply {status, contentType, body}
  std::vector<nlohmann::json> steps;

  // {"include": "other"} steps are replaced by the other scenario's steps (its variables and
  // ignore list join this one's; this one's win). Throws std::invalid_argument naming the file.
  static Scenario parse(const nlohmann::json& document, const std::string& folder);
  static Scenario load(const std::string& path);
  // A scenario of the shipped folder by name ("room-login").
  static Scenario shipped(const std::string& name);
  static std::string shippedFolder();
};

}  // namespace peer
