#pragma once

#include <nlohmann/json.hpp>

#include <fstream>
#include <sstream>
#include <vector>

#include "tests/support/TestPaths.h"
#include "tools/peer/dealer/Deck.h"

namespace testsupport {

// The shipped deck of tools/peer/decks/person-wins.json: the person, banker at seat 0, holds three
// 坎 of 大拾, 大柒, 大贰, 一二三, 四五六, 大叁大肆 and a pair of 小八, plays 小十, and 大伍 turns up
// next: 胡 with 21 胡息. 小九, 小十 and 大伍 stay out of the robots' hands, so nobody else claims.
inline std::vector<int> personWinsDeck() {
  std::ifstream in(testsupport::sourceDir() + "/tools/peer/decks/person-wins.json");
  std::stringstream text;
  text << in.rdbuf();
  return peer::Deck::decksFromJson(nlohmann::json::parse(text.str())).at(0);
}

}  // namespace testsupport
