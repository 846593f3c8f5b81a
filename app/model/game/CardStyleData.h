#pragma once

#include <array>
#include <string_view>

namespace app {

// Sizes of the card art on the table, and the card names of the report texts.
struct CardStyleData {
  static constexpr int CARD_SINGLE_WIDTH = 58;
  static constexpr int CARD_SINGLE_HEIGHT = 158;
  static constexpr int CARD_DUIDIE_DIS = 48;
  static constexpr int CARD_VER_DIS = 26;
  static constexpr int CARD_VER_SHOW_DIS = 32;
  static constexpr int CARD_VER_BIG_DIS = 56;
  static constexpr int LCARD_W = 68;
  static constexpr int LCARD_H = 68;

  // By card id.
  static constexpr std::array<std::string_view, 21> CARD_NAME_ARRAY = {
      "小一", "小二", "小三", "小四", "小五", "小六", "小七", "小八", "小九", "小十", "大壹",
      "大贰", "大叁", "大肆", "大伍", "大陆", "大柒", "大捌", "大玖", "大拾", "NULL"};
  // By face code.
  static constexpr std::array<std::string_view, 22> CARD_NAME_ARRAY2 = {
      "NULL", "大壹", "大贰", "大叁", "大肆", "大伍", "大陆", "大柒", "大捌", "大玖", "大拾",
      "NULL", "小一", "小二", "小三", "小四", "小五", "小六", "小七", "小八", "小九", "小十"};

  // "NULL" for an index outside the table.
  static constexpr std::string_view cardName(int id) { return nameIn(CARD_NAME_ARRAY, id); }
  static constexpr std::string_view cardName2(int faceCode) { return nameIn(CARD_NAME_ARRAY2, faceCode); }

 private:
  template <std::size_t N>
  static constexpr std::string_view nameIn(const std::array<std::string_view, N>& names, int index) {
    return index >= 0 && static_cast<std::size_t>(index) < N ? names[static_cast<std::size_t>(index)] : "NULL";
  }
};

}  // namespace app
