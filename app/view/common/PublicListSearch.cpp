/*
 * Finds places in ordered lists by bisection and merges or reduces card lists. The record searches
 * read JSON through fieldText and fieldNumber, which turn missing or odd values into an empty text
 * or 0 instead of throwing. Order is judged by number and a match by text, so both readings of a
 * field matter. The searches rely on ascending input and do not check it. addItem and reduceItem
 * change the caller's list, while ConcatArray builds a new one.
 */
#include "app/view/common/PublicListSearch.h"

#include <cmath>
#include <limits>

namespace app {
namespace {

// Cuts toward zero (2.9 gives 2, -2.9 gives -2) and clamps first, because casting a double outside
// the 64-bit range is undefined behaviour. NaN and the infinities give 0.
std::int64_t wholeOf(double value) {
  if (!std::isfinite(value)) {
    return 0;
  }
  // The largest 64-bit integer has no exact double and rounds up to 2^63, which no longer fits;
  // hence >= and not > in the test below.
  constexpr double most = static_cast<double>(std::numeric_limits<std::int64_t>::max());
  if (value >= most) {
    return std::numeric_limits<std::int64_t>::max();
  }
  if (value <= -most) {
    return std::numeric_limits<std::int64_t>::min();
  }
  return static_cast<std::int64_t>(value);
}

std::int64_t wholeOfText(const std::string& text) {
  std::size_t used = 0;
  try {
    const double value = std::stod(text, &used);
    // stod stops at the first character it can't use, so the whole text must have been consumed:
    // "12.7" gives 12, but "12abc" stops after 2 of 5 characters and gives 0. Empty or
    // out-of-range text throws and ends in the catch.
    return used == text.size() ? wholeOf(value) : 0;
  } catch (const std::exception&) {
    return 0;
  }
}

// The number steers the search and the text decides the match. With ids 3, 5, 8, 12 and key "8",
// mid 1 holds 5, so low becomes 2; mid 2 matches and 2 is returned. Among several equal records,
// the one that mid meets first is returned.
int bisect(const std::string& key, const std::string& field, const std::vector<nlohmann::json>& records) {
  const std::int64_t keyValue = wholeOfText(key);
  int low = 0;
  // Signed on purpose: an empty list gives -1, so the loop is skipped.
  int high = static_cast<int>(records.size()) - 1;
  while (low <= high) {
    const int mid = low + (high - low) / 2;
    const nlohmann::json& record = records[static_cast<std::size_t>(mid)];
    if (PublicListSearch::fieldText(record, field) == key) {
      return mid;
    }
    if (PublicListSearch::fieldNumber(record, field) < keyValue) {
      low = mid + 1;
    } else {
      high = mid - 1;
    }
  }
  return -1;
}

// Finds the first index whose field is not below the value, so a new record goes in front of its
// equals. For 5 in 3, 5, 5, 9 the range shrinks from 0..4 to 0..2, 0..1 and 1..1, giving 1; for 10
// the result is 4, the end of the list.
int insertPosition(std::int64_t value, const std::string& field, const std::vector<nlohmann::json>& records) {
  int low = 0;
  int high = static_cast<int>(records.size());
  while (low < high) {
    const int mid = low + (high - low) / 2;
    if (PublicListSearch::fieldNumber(records[static_cast<std::size_t>(mid)], field) < value) {
      low = mid + 1;
    } else {
      // mid itself may be the answer, so it stays as the open upper end; mid - 1 could skip it.
      high = mid;
    }
  }
  return low;
}

}  // namespace

// The items must come from another vector, since insert may not take a range of the vector it
// grows.
std::vector<double>& PublicListSearch::addItem(std::vector<double>& list, const std::vector<double>& items) {
  list.insert(list.end(), items.begin(), items.end());
  std::stable_sort(list.begin(), list.end());
  return list;
}

std::vector<double>& PublicListSearch::reduceItem(std::vector<double>& list, const std::vector<double>& items) {
  for (double item : items) {
    // One element goes per item: 2, 2, 5 reduced by 2 leaves 2, 5. An item not in the list is
    // ignored.
    auto it = std::find(list.begin(), list.end(), item);
    if (it != list.end()) {
      list.erase(it);
    }
  }
  std::stable_sort(list.begin(), list.end());
  return list;
}

std::int64_t PublicListSearch::GetArrayNum(const std::vector<double>& list) {
  double sum = 0;
  for (double value : list) {
    sum += value;
  }
  // Cut once, after adding, so 0.5 and 0.5 make 1 and not 0.
  return wholeOf(sum);
}

std::vector<PublicListSearch::CardCount> PublicListSearch::ConcatArray(const std::vector<CardCount>& first,
                                                                       const std::vector<CardCount>& second) {
  // Marks the second list's cards already merged, so none is counted twice. With card 7 held twice
  // and once in the first list and three times in the second, the result is 7 with 5 and 7 with 1.
  // The owner is not compared; a merged card keeps the first list's.
  std::vector<bool> used(second.size(), false);
  std::vector<CardCount> out;
  out.reserve(first.size() + second.size());
  for (const CardCount& card : first) {
    CardCount merged = card;
    for (std::size_t i = 0; i < second.size(); ++i) {
      if (!used[i] && second[i].cardId == card.cardId) {
        merged.cardNum += second[i].cardNum;
        used[i] = true;
        break;
      }
    }
    out.push_back(merged);
  }
  for (std::size_t i = 0; i < second.size(); ++i) {
    if (!used[i]) {
      out.push_back(second[i]);
    }
  }
  return out;
}

// The list must be in std::string order, which compares bytes: "10" comes before "9".
int PublicListSearch::SearchSamePos(const std::string& text, const std::vector<std::string>& sorted) {
  int low = 0;
  int high = static_cast<int>(sorted.size()) - 1;
  while (low <= high) {
    const int mid = low + (high - low) / 2;
    const std::string& item = sorted[static_cast<std::size_t>(mid)];
    if (item == text) {
      return mid;
    }
    if (item < text) {
      low = mid + 1;
    } else {
      high = mid - 1;
    }
  }
  return -1;
}

int PublicListSearch::SearchPositionFromType(const std::string& kind, const std::string& key,
                                             const std::vector<nlohmann::json>& records) {
  std::string field;
  if (kind == "id") {
    field = "cardId";
  } else if (kind == "Id") {
    field = "Id";
  } else if (kind == "imgId") {
    field = "ImgId";
  } else if (kind == "Name") {
    field = "Name";
  } else {
    // The same -1 as for a key not found, so a caller can't tell the two apart.
    return -1;
  }
  return bisect(key, field, records);
}

int PublicListSearch::SearchPosition(const nlohmann::json& record, const std::vector<nlohmann::json>& records) {
  return bisect(fieldText(record, "id"), "id", records);
}

int PublicListSearch::SearchInsertPositionFromType(int cardId, const std::vector<nlohmann::json>& records) {
  return insertPosition(cardId, "cardId", records);
}

int PublicListSearch::SearchInsertPosition(const nlohmann::json& record, const std::vector<nlohmann::json>& records) {
  return insertPosition(fieldNumber(record, "id"), "id", records);
}

std::string PublicListSearch::PickCookie(const std::string& saved, const std::vector<std::string>& choices) {
  if (!saved.empty() && CheckExist(saved, choices)) {
    return saved;
  }
  return choices.empty() ? std::string() : choices.front();
}

std::string PublicListSearch::fieldText(const nlohmann::json& record, const std::string& field) {
  if (!record.is_object()) {
    return {};
  }
  auto it = record.find(field);
  if (it == record.end() || it->is_null()) {
    return {};
  }
  if (it->is_string()) {
    return it->get<std::string>();
  }
  if (it->is_number_integer()) {
    return it->dump();
  }
  if (it->is_number_float()) {
    const double value = it->get<double>();
    // A whole float is written without a fraction, so 7.0 matches the key "7". Below 1e15 the cast
    // is in range and exact.
    if (std::isfinite(value) && value == std::trunc(value) && std::fabs(value) < 1e15) {
      return std::to_string(static_cast<std::int64_t>(value));
    }
  }
  return it->dump();
}

std::int64_t PublicListSearch::fieldNumber(const nlohmann::json& record, const std::string& field) {
  if (!record.is_object()) {
    return 0;
  }
  auto it = record.find(field);
  if (it == record.end()) {
    return 0;
  }
  if (it->is_number_integer()) {
    // An unsigned value may exceed the signed range, so it goes through wholeOf, which clamps it.
    return it->is_number_unsigned() ? wholeOf(static_cast<double>(it->get<std::uint64_t>())) : it->get<std::int64_t>();
  }
  if (it->is_number_float()) {
    return wholeOf(it->get<double>());
  }
  if (it->is_string()) {
    return wholeOfText(it->get<std::string>());
  }
  if (it->is_boolean()) {
    return it->get<bool>() ? 1 : 0;
  }
  return 0;
}

}  // namespace app
