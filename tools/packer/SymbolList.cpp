/*
 * Turns the library's "symbols" object into tab-separated text, collecting child names through a
 * helper that fills a set. Members a symbol lacks are left out of its line, except the kind, which
 * falls back to "?".
 */
#include "tools/packer/SymbolList.h"

#include <set>

namespace packer {

using nlohmann::json;

namespace {

void namesOf(const json& list, std::set<std::string>& out) {
  for (const auto& child : list) {
    if (child.contains("name")) {
      out.insert(child["name"].get<std::string>());
    }
  }
}

}  // namespace

std::string SymbolList::describe(const Package& package) {
  std::string out;
  for (const auto& [name, symbol] : package.library.at("symbols").items()) {
    out += name + "\t" + symbol.value("kind", "?");
    if (symbol.contains("frameCount")) {
      out += "\tframes=" + std::to_string(symbol["frameCount"].get<int>());
    }
    if (symbol.contains("labels")) {
      out += "\tlabels=";
      bool first = true;
      for (const auto& [label, frame] : symbol["labels"].items()) {
        out += (first ? "" : ",") + label + ":" + std::to_string(frame.get<int>());
        first = false;
      }
    }
    std::set<std::string> names;
    // A button keeps its children in lists per state, so all five lists feed one set: a name found
    // in both "up" and "over" is printed once, and the names come out sorted.
    for (const char* list : {"children", "up", "over", "down", "hit"}) {
      if (symbol.contains(list)) {
        namesOf(symbol[list], names);
      }
    }
    if (!names.empty()) {
      out += "\tchildren=";
      bool first = true;
      for (const auto& n : names) {
        out += (first ? "" : ",") + n;
        first = false;
      }
    }
    out += "\n";
  }
  return out;
}

}  // namespace packer
