#pragma once

namespace app {

// Card ids: 0 to 9 the small cards 一 to 十, 10 to 19 the big cards 壹 to 拾, -1 a face-down card.
// The face code numbers the faces in the card art: the big cards 1 to 10, the small cards 12 to 21.
struct CardCode {
  static constexpr int BACK = -1;
  static constexpr int MAX_ID = 19;

  static constexpr bool isFace(int id) { return id >= 0 && id <= MAX_ID; }
  // What a server may send where a card is meant: a face or a back.
  static constexpr bool isWireCard(int id) { return id >= BACK && id <= MAX_ID; }
  // Any other id keeps its value, so a back stays -1.
  static constexpr int orgNum(int id) {
    if (id >= 0 && id <= 9) {
      return id + 12;
    }
    if (id >= 10 && id <= MAX_ID) {
      return id - 9;
    }
    return id;
  }
  // 1 to 10 in both suits, -1 for a back.
  static constexpr int pointNum(int id) {
    const int code = orgNum(id);
    return code > 11 ? code - 11 : code;
  }
  // The 二七十 cards, small or big.
  static constexpr bool isErQiShi(int id) {
    const int value = pointNum(id);
    return isFace(id) && (value == 2 || value == 7 || value == 10);
  }
  // Whether f, f + 1 and f + 2 are three cards of one suit.
  static constexpr bool isRunStart(int f) { return (f >= 0 && f <= 7) || (f >= 10 && f <= 17); }
};

}  // namespace app
