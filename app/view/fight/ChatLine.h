#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "app/model/game/FightRecords.h"

namespace app {

// The chat's shown lines: a talk record's names and message made into the history view's mark-up. Names and
// messages are other players' text, escaped before any mark-up is put around them; a name's link carries it
// URL-encoded, so no name can end the link or add to it.
struct ChatLine {
  static constexpr std::string_view USER_LINK = "[user]";
  static constexpr std::string_view YOU = "您";

  // The line of the record: names that are the own nickname become "您", the others links that start a
  // private line.
  static std::string build(const TalkRecord& record, std::string_view ownNickname);
  // A name as shown in a line: yellow, linked unless it is "您".
  static std::string name(std::string_view name);
  // The link target (after "event:") of a name.
  static std::string linkTarget(std::string_view name);
  // The name a link target names, or nothing for any other target.
  static std::optional<std::string> linkedName(std::string_view target);
};

}  // namespace app
