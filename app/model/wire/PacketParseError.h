#pragma once

#include <stdexcept>
#include <string>

namespace app {

// A read past the end of a payload, or a value the message cannot use (ValueRange). Whoever handles a message
// catches it and drops that message.
class PacketParseError : public std::runtime_error {
 public:
  explicit PacketParseError(const std::string& what) : std::runtime_error(what) {}
};

}  // namespace app
