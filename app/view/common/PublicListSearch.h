#pragma once

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace app {

// List searches and merges of the module's utilities. Plain records are JSON objects.
class PublicListSearch {
 public:
  // A card and how many of it someone holds.
  struct CardCount {
    int cardId = 0;
    int owner = 0;
    int cardNum = 0;
    bool operator==(const CardCount&) const = default;
  };

  // Appends the items and sorts ascending; the same list.
  static std::vector<double>& addItem(std::vector<double>& list, const std::vector<double>& items);
  // Removes the first equal element for each item and sorts ascending; the same list.
  static std::vector<double>& reduceItem(std::vector<double>& list, const std::vector<double>& items);
  // The sum as a whole number (cut toward zero).
  static std::int64_t GetArrayNum(const std::vector<double>& list);
  template <class T>
  static bool CheckArraySimple(const std::vector<T>& a, const std::vector<T>& b) {
    return a == b;
  }
  // Each card of the first list with the count of the first unused equal card of the second added, then
  // the second list's unused cards; the inputs stay as they are.
  static std::vector<CardCount> ConcatArray(const std::vector<CardCount>& first, const std::vector<CardCount>& second);
  // Bisection over texts in ascending order: the index of an equal one, or -1.
  static int SearchSamePos(const std::string& text, const std::vector<std::string>& sorted);
  // Bisection over records ordered by the whole-number value of the field that `kind` names ("id": cardId,
  // "Id": Id, "imgId": ImgId, "Name": Name); a match is equality as text. The index or -1.
  static int SearchPositionFromType(const std::string& kind, const std::string& key,
                                    const std::vector<nlohmann::json>& records);
  // The same on the field `id` of `record`.
  static int SearchPosition(const nlohmann::json& record, const std::vector<nlohmann::json>& records);
  // Where a card id goes in records ordered by `cardId`, keeping the order (0 for none).
  static int SearchInsertPositionFromType(int cardId, const std::vector<nlohmann::json>& records);
  // The same on `id`.
  static int SearchInsertPosition(const nlohmann::json& record, const std::vector<nlohmann::json>& records);
  // The saved text when it is one of the choices, else the first choice (empty when there is none).
  static std::string PickCookie(const std::string& saved, const std::vector<std::string>& choices);
  template <class T>
  static bool CheckExist(const T& value, const std::vector<T>& list) {
    return std::find(list.begin(), list.end(), value) != list.end();
  }

  // A record's field as text (a text as it is, a number in decimal) and as a whole number (0 when it is none).
  static std::string fieldText(const nlohmann::json& record, const std::string& field);
  static std::int64_t fieldNumber(const nlohmann::json& record, const std::string& field);
};

}  // namespace app
