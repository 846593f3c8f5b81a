/*
 * Reads the small-game list and keeps the entries the lobby can use. read walks the JSON array,
 * fills a LittleGameData from each entry and asks refusal whether to keep it. A bad entry costs
 * only itself, while a text without the array gives no list at all. LittleGamePackage uses the
 * same isStem before it builds a path.
 */
#include "application/control/startup/LittleGameFile.h"

#include <algorithm>

#include "application/control/LobbyLog.h"
#include "platform/codec/JsonDocument.h"
#include "platform/codec/Utf8.h"
#include "platform/net/WebAddress.h"

namespace application {
namespace {

// An integer field of an entry; numbers out of int's range count as out of every range here.
int field(const platform::JsonValue& entry, std::string_view key) {
  const long long value = entry[key].asInt(0);
  // For w and h the 0 fails the range check and drops the entry; for id and useTimes it is simply
  // stored.
  return value < -2147483647LL || value > 2147483647LL ? 0 : static_cast<int>(value);
}

// Gives the JSON key of the first bad field for the diagnostic line, or nothing when the entry is
// kept.
std::optional<std::string> refusal(const LittleGameData& game) {
  if (!LittleGameFile::isStem(game._lbxAddress)) {
    return "text";
  }
  if (game._w < 1 || game._w > 1920) {
    return "w";
  }
  if (game._h < 1 || game._h > 1080) {
    return "h";
  }
  if (!platform::isWebAddress(game._imgAddress)) {
    return "img";
  }
  return std::nullopt;
}

}  // namespace

bool LittleGameFile::isStem(std::string_view text) {
  // Plain ASCII comparisons leave out dots, slashes and every byte of a multi-byte character,
  // whatever the locale.
  return !text.empty() && text.size() <= 64 && std::all_of(text.begin(), text.end(), [](char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
  });
}

std::string LittleGameFile::rewrap(std::string_view des) {
  const std::string breakAfter = "\n" + std::string(DES_INDENT, ' ');
  std::string out;
  std::size_t inPiece = 0;
  for (std::size_t at = 0; at < des.size();) {
    // Steps by whole UTF-8 characters, so a piece is counted in characters, not bytes.
    const std::size_t length = platform::nextUtf8Char(des, at).length;
    out.append(des.substr(at, length));
    at += length;
    // The last piece gets its break too: 20 characters give breaks after the 15th and the 20th, 15
    // give just one, and an empty text gives none.
    if (++inPiece == DES_PIECE || at >= des.size()) {
      out += breakAfter;
      inPiece = 0;
    }
  }
  return out;
}

std::optional<std::vector<std::shared_ptr<LittleGameData>>> LittleGameFile::read(std::string_view text) {
  const auto doc = platform::JsonDocument::parse(text, "littleGame.json");
  if (!doc) {
    return std::nullopt;
  }
  const platform::JsonValue games = doc->root()["littleGame"]["game"];
  if (!games.isArray()) {
    LobbyLog::line("littleGame.json: no game list");
    return std::nullopt;
  }
  std::vector<std::shared_ptr<LittleGameData>> list;
  for (std::size_t i = 0; i < games.size(); ++i) {
    // Only kept entries count, and the line appears only when entries are left over: a list of
    // exactly 200 logs nothing.
    if (list.size() == MAX_GAMES) {
      LobbyLog::line("littleGame.json: only the first " + std::to_string(MAX_GAMES) + " games are kept");
      break;
    }
    const platform::JsonValue entry = games[i];
    auto game = std::make_shared<LittleGameData>();
    game->_name = entry["name"].asString();
    game->_id = field(entry, "id");
    game->_useTimes = field(entry, "useTimes");
    game->_des = rewrap(entry["des"].asString());
    game->_imgAddress = entry["img"].asString();
    game->_w = field(entry, "w");
    game->_h = field(entry, "h");
    game->_lbxAddress = entry["text"].asString();
    if (const auto bad = refusal(*game)) {
      // i is the position in the file's array counted from 0, dropped entries included.
      LobbyLog::line("littleGame.json: game " + std::to_string(i) + " dropped (" + *bad + ")");
      continue;
    }
    list.push_back(std::move(game));
  }
  return list;
}

}  // namespace application
