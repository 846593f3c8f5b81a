/*
 * Turns named JSON values into payload bytes, reads them back, and compares a decoded payload with
 * expected values, driven throughout by the field list of a Layout. The bytes carry no names, so
 * encoding and decoding both walk the fields in layout order and recurse for nested records.
 * Matching works on decoded JSON: except for matchers and raw bytes, an expected leaf value is
 * first encoded and decoded again, so its short and full forms compare equal. Input of the wrong
 * shape throws, while differences and short payloads come back as data.
 */
#include "tools/peer/wire/MessageCodec.h"

#include <stdexcept>

#include "tools/peer/wire/ByteReader.h"
#include "tools/peer/wire/ByteWriter.h"
#include "tools/peer/wire/Gb2312.h"

namespace peer {
namespace {

using nlohmann::json;

// The callers build the path on the way down, so a message can read "field x.groups[2].cards: more
// than 4 cards". Being noreturn, it lets toLong end on this call without a return value.
[[noreturn]] void fail(const std::string& path, const std::string& what) {
  throw std::invalid_argument("field " + path + ": " + what);
}

// Integers keep their low 32 bits, so 4294967295 goes out as -1; fractions are cut toward zero,
// 2.9 to 2. The integer test must come before is_number, which is true for integers too.
std::int32_t toLong(const json& v, const std::string& path) {
  if (v.is_boolean()) return v.get<bool>() ? 1 : 0;
  if (v.is_number_integer()) return static_cast<std::int32_t>(v.get<std::int64_t>());
  if (v.is_number()) return static_cast<std::int32_t>(v.get<double>());
  fail(path, "expected a number, got " + v.dump());
}

// Writes exactly `slots` longs however few cards are given, so what follows keeps its offset:
// [6,6,6] in 4 slots becomes 6, 6, 6, -1.
void writeCards(ByteWriter& w, const json& cards, int slots, const std::string& path) {
  if (!cards.is_array()) fail(path, "expected an array of card ids, got " + cards.dump());
  // Without this check the loop below would silently drop the surplus cards.
  if (static_cast<int>(cards.size()) > slots) fail(path, "more than " + std::to_string(slots) + " cards");
  for (int i = 0; i < slots; ++i)
    w.long32(i < static_cast<int>(cards.size()) ? toLong(cards[static_cast<std::size_t>(i)], path) : -1);
}

void writeCardList(ByteWriter& w, const json& v, const std::string& path) {
  if (v.is_array()) {
    w.long32(static_cast<std::int32_t>(v.size()));
    writeCards(w, v, 20, path);
  } else if (v.is_object()) {
    json cards = v.value("cards", json::array());
    // A given count is written as it stands, even when it disagrees with the cards: {"count": 25,
    // "cards": [1]} sends 25, then 1 and nineteen times -1.
    w.long32(v.contains("count") ? toLong(v["count"], path + ".count") : static_cast<std::int32_t>(cards.size()));
    writeCards(w, cards, 20, path + ".cards");
  } else {
    fail(path, "expected a card list, got " + v.dump());
  }
}

// Every key may be left out: {} gives type 0, huXi 0 and four -1, which is how writeGroupList
// fills its unused groups.
void writeCardGroup(ByteWriter& w, const json& v, const std::string& path) {
  if (!v.is_object()) fail(path, "expected {type, huXi, cards}, got " + v.dump());
  // Checked before the defaults apply; otherwise a misspelt key would go out unnoticed as 0 or as
  // no cards.
  for (auto it = v.begin(); it != v.end(); ++it) {
    if (it.key() != "type" && it.key() != "huXi" && it.key() != "cards") fail(path, "unknown key " + it.key());
  }
  w.long32(v.contains("type") ? toLong(v["type"], path + ".type") : 0);
  w.long32(v.contains("huXi") ? toLong(v["huXi"], path + ".huXi") : 0);
  writeCards(w, v.value("cards", json::array()), 4, path + ".cards");
}

// The clients' writeCardArray(num, type, huXi, cards): type and huXi repeat in the empty groups.
json expandWriteCardArray(const json& args, const std::string& path) {
  // Only num is required; type and huXi default to 0 and the cards to none.
  if (!args.is_array() || args.empty()) fail(path, "writeCardArray takes [num, type, huXi, cards]");
  std::int32_t num = toLong(args[0], path);
  std::int32_t type = args.size() > 1 ? toLong(args[1], path) : 0;
  std::int32_t huXi = args.size() > 2 ? toLong(args[2], path) : 0;
  json cards = args.size() > 3 ? args[3] : json::array();
  json groups = json::array();
  for (int i = 0; i < 7; ++i) {
    // [2, 3, 6, [7,7,7]] gives two groups with cards 7, 7, 7 and five without cards, all seven
    // with type 3 and huXi 6. A num above 7 fills all seven and is still sent as given.
    groups.push_back({{"type", type}, {"huXi", huXi}, {"cards", i < num ? cards : json::array()}});
  }
  // totalPoint is the huXi argument itself, not multiplied by num: 6 in the example above.
  return {{"num", num}, {"totalPoint", huXi}, {"groups", groups}};
}

void writeGroupList(ByteWriter& w, const json& given, const std::string& path) {
  json v = given;
  // Must run before the key check, which does not know "writeCardArray". The expansion replaces
  // the whole object, so other keys beside it are ignored.
  if (v.is_object() && v.contains("writeCardArray")) v = expandWriteCardArray(v["writeCardArray"], path);
  if (!v.is_object()) fail(path, "expected {num, totalPoint, groups}, got " + v.dump());
  for (auto it = v.begin(); it != v.end(); ++it) {
    if (it.key() != "num" && it.key() != "totalPoint" && it.key() != "groups") fail(path, "unknown key " + it.key());
  }
  json groups = v.value("groups", json::array());
  if (!groups.is_array() || groups.size() > 7) fail(path, "groups must be an array of at most 7");
  w.long32(v.contains("num") ? toLong(v["num"], path + ".num") : static_cast<std::int32_t>(groups.size()));
  w.long32(v.contains("totalPoint") ? toLong(v["totalPoint"], path + ".totalPoint") : 0);
  // All seven groups are written whatever num says, as the field has a fixed size.
  for (std::size_t i = 0; i < 7; ++i) {
    writeCardGroup(w, i < groups.size() ? groups[i] : json::object(), path + ".groups[" + std::to_string(i) + "]");
  }
}

void encodeRecord(ByteWriter& w, const Layout& layout, const json& fields, const std::string& prefix);

// A null `v` means the value was not given: each kind then writes its default at full size, except
// Rest, which writes nothing. A Record recurses with an empty object, so its own fields take their
// defaults.
void encodeOne(ByteWriter& w, const Field& f, const json* v, const std::string& path) {
  switch (f.kind) {
    case FieldKind::Long:
      w.long32(v ? toLong(*v, path) : 0);
      break;
    case FieldKind::Text:
      if (v && !v->is_string()) fail(path, "expected a text, got " + v->dump());
      w.text(v ? v->get<std::string>() : std::string(), f.width);
      break;
    case FieldKind::CardList:
      writeCardList(w, v ? *v : json::array(), path);
      break;
    case FieldKind::CardGroup:
      writeCardGroup(w, v ? *v : json::object(), path);
      break;
    case FieldKind::GroupList:
      writeGroupList(w, v ? *v : json::object(), path);
      break;
    case FieldKind::Record:
      encodeRecord(w, *f.record, v ? *v : json::object(), path + ".");
      break;
    case FieldKind::Rest:
      if (v && !v->is_string()) fail(path, "expected hex bytes, got " + v->dump());
      if (v) w.raw(parseHex(v->get<std::string>()));
      break;
  }
}

void encodeField(ByteWriter& w, const Field& f, const json* v, const std::string& path) {
  if (f.count == 0) {
    encodeOne(w, f, v, path);
    return;
  }
  if (v && !v->is_array()) fail(path, "expected an array of " + std::to_string(f.count) + ", got " + v->dump());
  if (v && static_cast<int>(v->size()) > f.count) fail(path, "more than " + std::to_string(f.count) + " entries");
  // Entries past the end of the given array are encoded as not given: a Long field with count 5
  // and [1,2] writes 1, 2, 0, 0, 0.
  for (int i = 0; i < f.count; ++i) {
    const json* e = (v && i < static_cast<int>(v->size())) ? &(*v)[static_cast<std::size_t>(i)] : nullptr;
    encodeOne(w, f, e, path + "[" + std::to_string(i) + "]");
  }
}

void encodeRecord(ByteWriter& w, const Layout& layout, const json& fields, const std::string& prefix) {
  if (!fields.is_object()) fail(prefix + layout.name, "expected an object of fields, got " + fields.dump());
  // The write loop looks up layout names only, so a key the layout lacks has to be caught here or
  // its value would be lost.
  for (auto it = fields.begin(); it != fields.end(); ++it) {
    if (!layout.field(it.key())) fail(prefix + it.key(), layout.name + " has no such field");
  }
  for (const Field& f : layout.fields) {
    const json* v = fields.contains(f.name) ? &fields[f.name] : nullptr;
    // An absent optional field takes no bytes at all, unlike an absent mandatory one, which is
    // written as its default. Any field after it would move forward, hence the rule that optional
    // fields are trailing.
    if (f.optional && !v) continue;
    encodeField(w, f, v, prefix + f.name);
  }
}

json readCardsArray(ByteReader& r, int n) {
  json a = json::array();
  for (int i = 0; i < n; ++i) a.push_back(r.long32());
  return a;
}

json decodeRecord(ByteReader& r, const Layout& layout);

// Does not check the length itself; decodeRecord compares the remaining bytes with the field's
// size before calling.
json decodeOne(ByteReader& r, const Field& f) {
  switch (f.kind) {
    case FieldKind::Long:
      return r.long32();
    case FieldKind::Text:
      return r.text(f.width);
    case FieldKind::CardList: {
      std::int32_t count = r.long32();
      // All 20 slots are read even for a small count, so the reader stands at the next field
      // afterwards.
      json all = readCardsArray(r, 20);
      // Such a count cannot index the slots, so the object form keeps the count and all 20 ids;
      // writeCardList accepts that form again.
      if (count < 0 || count > 20) return {{"count", count}, {"cards", all}};
      json used = json::array();
      for (int i = 0; i < count; ++i) used.push_back(all[static_cast<std::size_t>(i)]);
      return used;
    }
    case FieldKind::CardGroup: {
      std::int32_t type = r.long32();
      std::int32_t huXi = r.long32();
      return {{"type", type}, {"huXi", huXi}, {"cards", readCardsArray(r, 4)}};
    }
    case FieldKind::GroupList: {
      std::int32_t num = r.long32();
      std::int32_t total = r.long32();
      Field g{"", FieldKind::CardGroup};
      json groups = json::array();
      // All seven groups are kept, including those beyond num, so a comparison can see leftovers
      // in them.
      for (int i = 0; i < 7; ++i) groups.push_back(decodeOne(r, g));
      return {{"num", num}, {"totalPoint", total}, {"groups", groups}};
    }
    case FieldKind::Record:
      return decodeRecord(r, *f.record);
    case FieldKind::Rest:
      // Takes everything that is left, so a field placed after it would find no bytes.
      return formatHex(r.raw(r.remaining()));
  }
  return nullptr;
}

json decodeRecord(ByteReader& r, const Layout& layout) {
  json out = json::object();
  json missing = json::array();
  for (const Field& f : layout.fields) {
    // An array is read whole or not at all: a Long field with count 5 needs 20 bytes and, with 12
    // left, is listed as missing. Rest needs 0, so it passes even at the end of the payload and
    // yields the hex of no bytes.
    int need = fieldSize(f) * (f.count > 0 ? f.count : 1);
    if (static_cast<int>(r.remaining()) < need) {
      if (!f.optional) missing.push_back(f.name);
      continue;
    }
    if (f.count == 0) {
      out[f.name] = decodeOne(r, f);
    } else {
      json a = json::array();
      for (int i = 0; i < f.count; ++i) a.push_back(decodeOne(r, f));
      out[f.name] = a;
    }
  }
  if (!missing.empty()) out["_missing"] = missing;
  return out;
}

// One of these keys is enough; matchOne asks only for Long, Text and Rest, whose plain values are
// not objects.
bool isMatcher(const json& v) {
  return v.is_object() && (v.contains("oneOf") || v.contains("contains") || v.contains("startsWith") ||
                           v.contains("min") || v.contains("max") || v.contains("any"));
}

// True when the actual value passes the matcher; `wanted` describes it for the message.
bool applyMatcher(const json& m, const json& actual, std::string& wanted) {
  wanted = m.dump();
  if (m.contains("any")) return true;
  // The first key found in this order decides alone: with both "oneOf" and "min" given, "min" is
  // not looked at.
  if (m.contains("oneOf")) {
    for (const json& o : m["oneOf"]) {
      if (o == actual) return true;
    }
    return false;
  }
  if (m.contains("contains")) {
    return actual.is_string() && actual.get<std::string>().find(m["contains"].get<std::string>()) != std::string::npos;
  }
  if (m.contains("startsWith")) {
    // Searching backwards from position 0 can only hit at the very start.
    return actual.is_string() && actual.get<std::string>().rfind(m["startsWith"].get<std::string>(), 0) == 0;
  }
  // Only "min" and "max" are left here. Both bounds are inclusive and either may be missing:
  // {"min": 1, "max": 5} accepts 1 and 5.
  if (!actual.is_number()) return false;
  double a = actual.get<double>();
  if (m.contains("min") && a < m["min"].get<double>()) return false;
  if (m.contains("max") && a > m["max"].get<double>()) return false;
  return true;
}

// The expected value as it would read back off the wire, so "[6,6,6]" equals "[6,6,6,-1]".
json canonical(const Field& f, const json& expected, const std::string& path) {
  Field one = f;
  one.count = 0;
  ByteWriter w;
  encodeOne(w, one, &expected, path);
  Bytes b = w.take();
  ByteReader r(b);
  return decodeOne(r, one);
}

void matchRecord(const Layout& layout, const json& expected, const json& actual, const std::string& prefix,
                 std::vector<std::string>& diffs);

void matchOne(const Field& f, const json& expected, const json& actual, const std::string& path,
              std::vector<std::string>& diffs) {
  // Null stands for a value the payload did not hold, as set by matchField and matchRecord. It has
  // to be handled first, since the code below looks inside `actual`.
  if (actual.is_null()) {
    diffs.push_back(path + " is missing (payload too short), expected " + expected.dump());
    return;
  }
  if ((f.kind == FieldKind::Long || f.kind == FieldKind::Text || f.kind == FieldKind::Rest) && isMatcher(expected)) {
    std::string wanted;
    if (!applyMatcher(expected, actual, wanted))
      diffs.push_back(path + " is " + actual.dump() + ", expected " + wanted);
    return;
  }
  if (f.kind == FieldKind::Record) {
    matchRecord(*f.record, expected, actual, path + ".", diffs);
    return;
  }
  if (f.kind == FieldKind::GroupList) {
    // Group by group, so the message names the group that differs; a list of fewer than seven
    // groups (and no writeCardArray) checks only the groups given.
    json want = canonical(f, expected, path);
    bool partial = expected.is_object() && !expected.contains("writeCardArray") &&
                   expected.value("groups", json::array()).size() < 7;
    std::size_t checked = partial ? expected.value("groups", json::array()).size() : 7;
    // num is compared even when it was not given: one listed group without num expects num 1.
    if (actual["num"] != want["num"])
      diffs.push_back(path + ".num is " + actual["num"].dump() + ", expected " + want["num"].dump());
    // With a partial list the default totalPoint of 0 is not held against the payload; it counts
    // only when stated.
    if ((!partial || expected.contains("totalPoint")) && actual["totalPoint"] != want["totalPoint"]) {
      diffs.push_back(path + ".totalPoint is " + actual["totalPoint"].dump() + ", expected " +
                      want["totalPoint"].dump());
    }
    for (std::size_t i = 0; i < checked; ++i) {
      if (actual["groups"][i] != want["groups"][i]) {
        diffs.push_back(path + ".groups[" + std::to_string(i) + "] is " + actual["groups"][i].dump() + ", expected " +
                        want["groups"][i].dump());
      }
    }
    return;
  }
  // Raw bytes are parsed and formatted again, so both sides use formatHex's spelling.
  json want =
      f.kind == FieldKind::Rest ? json(formatHex(parseHex(expected.get<std::string>()))) : canonical(f, expected, path);
  if (actual != want) diffs.push_back(path + " is " + actual.dump() + ", expected " + want.dump());
}

void matchField(const Field& f, const json& expected, const json& actual, const std::string& path,
                std::vector<std::string>& diffs) {
  if (f.count == 0) {
    matchOne(f, expected, actual, path, diffs);
    return;
  }
  if (!expected.is_array()) fail(path, "expected an array, got " + expected.dump());
  // Only the entries given are checked: [1,2] against five values compares the first two. An entry
  // beyond the decoded array is reported as missing.
  for (std::size_t i = 0; i < expected.size(); ++i) {
    std::string p = path + "[" + std::to_string(i) + "]";
    json a = (actual.is_array() && i < actual.size()) ? actual[i] : json();
    matchOne(f, expected[i], a, p, diffs);
  }
}

void matchRecord(const Layout& layout, const json& expected, const json& actual, const std::string& prefix,
                 std::vector<std::string>& diffs) {
  if (!expected.is_object()) fail(prefix + layout.name, "expected an object of fields, got " + expected.dump());
  // Fields left out of `expected` are not compared, so "_missing" in the decoded object does no
  // harm. A name the layout lacks throws instead of counting as a difference.
  for (auto it = expected.begin(); it != expected.end(); ++it) {
    const Field* f = layout.field(it.key());
    if (!f) fail(prefix + it.key(), layout.name + " has no such field");
    json a = actual.contains(it.key()) ? actual[it.key()] : json();
    matchField(*f, it.value(), a, prefix + it.key(), diffs);
  }
}

}  // namespace

// Null counts as no fields given, so every mandatory field gets its default and optional ones are
// left out.
Bytes MessageCodec::encode(const Layout& layout, const json& fields) {
  ByteWriter w;
  encodeRecord(w, layout, fields.is_null() ? json::object() : fields, "");
  return w.take();
}

// Bytes left over after the last field are neither read nor reported.
json MessageCodec::decode(const Layout& layout, const Bytes& payload) {
  ByteReader r(payload);
  return decodeRecord(r, layout);
}

// `decoded` should come from decode with the same layout; an empty result means that everything
// given matched.
std::vector<std::string> MessageCodec::match(const Layout& layout, const json& expected, const json& decoded) {
  std::vector<std::string> diffs;
  matchRecord(layout, expected, decoded, "", diffs);
  return diffs;
}

}  // namespace peer
