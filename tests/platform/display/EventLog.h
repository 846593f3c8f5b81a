#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/display/DisplayObject.h"

namespace testsupport {

// Records "type@currentTarget" for every listened event, so a test compares whole sequences.
class EventLog {
 public:
  void watch(const std::shared_ptr<platform::DisplayObject>& node, const std::vector<std::string>& types) {
    for (const auto& t : types) {
      node->addEventListener(
          t, [this, n = node.get()](platform::Event& e) { entries.push_back(e.type() + "@" + n->name()); });
    }
  }
  std::vector<std::string> take() {
    auto out = std::move(entries);
    entries.clear();
    return out;
  }
  std::vector<std::string> entries;
};

}  // namespace testsupport
