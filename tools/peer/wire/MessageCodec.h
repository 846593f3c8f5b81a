#pragma once

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

#include "tools/peer/wire/Hex.h"
#include "tools/peer/wire/Layout.h"

namespace peer {

// Builds payloads from named field values and reads them back, by the layouts of Layout.h.
//
// JSON forms: a LONG is a number; an array of LONGs a JSON array (missing entries 0); a text a
// string; a CardList an array of ids (unused slots -1) or {"count": n, "cards": [...]}; a CardGroup
// {"type", "huXi", "cards": [up to 4]} (missing cards -1); a GroupList {"num", "totalPoint",
// "groups": [...]} (num defaults to the number of groups; unused groups type 0, huXi 0, cards -1) or
// {"writeCardArray": [num, type, huXi, [cards]]}, the clients' own writer; a record an object; the
// raw bytes of a frame a hex string. Unknown field names throw std::invalid_argument.
class MessageCodec {
 public:
  static Bytes encode(const Layout& layout, const nlohmann::json& fields);
  // Every field whose bytes are there; "_missing" lists the fields a short payload lacks.
  static nlohmann::json decode(const Layout& layout, const Bytes& payload);
  // Compares the given expected fields with a decoded payload; one text per difference, naming the
  // field, the value found and the value expected. Strings and numbers may also be matchers:
  // {"oneOf": [...]}, {"contains": "..."}, {"startsWith": "..."}, {"min": a, "max": b}, {"any": true}.
  static std::vector<std::string> match(const Layout& layout, const nlohmann::json& expected,
                                        const nlohmann::json& decoded);
};

}  // namespace peer
