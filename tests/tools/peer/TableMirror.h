#pragma once

// What the client's card table makes of the dealer's game messages, seen from the person's seat:
// its own cards by id, the other hands by count, melds, discards, the pile and the shown card. It
// fails the test (gtest non-fatal failures) wherever the client would raise a report: a play or
// claim of a card the hand lacks, a 吃 of another card than the last shown, a claimer not holding
// 20, a seat that must play not holding 20, a result whose hands fail the hand-size check or whose
// rest of the pile is more than the pile shows.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <array>
#include <string>
#include <vector>

namespace testsupport {

class TableMirror {
 public:
  explicit TableMirror(int seat) : seat_(seat) {}

  int seat() const { return seat_; }
  const std::vector<int>& mine() const { return mine_; }
  int handSize(int s) const { return s == seat_ ? static_cast<int>(mine_.size()) : counts_[idx(s)]; }
  int melds(int s) const { return melds_[idx(s)]; }
  int pile() const { return pile_; }
  int shown() const { return shown_; }
  int shownSeat() const { return shownSeat_; }
  int turn() const { return turn_; }
  // The last prompt for the person's seat (bits), 0 once it is answered or gone.
  int promptBits() const { return promptBits_; }
  int promptCard() const { return shown_; }
  bool over() const { return over_; }
  const nlohmann::json& result() const { return result_; }
  int failures() const { return failures_; }
  void answered() { promptBits_ = 0; }

  // One game message (main command 4) by its decoded fields.
  void game(int sub, const nlohmann::json& f) {
    switch (sub) {
      case 100:
        begin(f);
        break;
      case 80:
        turn_ = f["btSeat"];
        promptBits_ = 0;
        check(handSize(turn_) + 3 * melds(turn_) == 20, "the seat that must play holds 20");
        break;
      case 111:
        pending_ = false;
        if (f["btSeat"] == seat_) promptBits_ = f["iAction"];
        break;
      case 115:
        animation(f);
        break;
      case 104:
        end(f);
        break;
      default:
        break;
    }
  }

  // A 3/1 snapshot: the table as the client restores it.
  void restore(const nlohmann::json& snap) {
    reset();
    int state = snap["gameState"];
    if (state == 0) return;
    for (int s = 0; s < 3; ++s) {
      const nlohmann::json& hand = snap["userHandCardArr"][idx(s)];
      if (s == seat_) {
        mine_ = hand.get<std::vector<int>>();
      } else {
        counts_[idx(s)] = static_cast<int>(hand.size());
      }
      melds_[idx(s)] = snap["jinCardArr"][idx(s)]["num"];
    }
    pile_ = snap["leftNum"];
    if (state == 1) game(80, snap["outTurn"]);
    if (state >= 2 && snap["getCardId"] >= 0) {
      shown_ = snap["getCardId"];
      shownSeat_ = snap["getCardBtSeat"];
    }
    if (state == 2 && snap["outTurn"]["btSeat"] == seat_) promptBits_ = snap["outTurn"]["iAction"];
  }

 private:
  static std::size_t idx(int s) { return static_cast<std::size_t>(s); }

  void check(bool ok, const std::string& what) {
    if (ok) return;
    ++failures_;
    ADD_FAILURE() << what;
  }

  void reset() {
    int failures = failures_;
    *this = TableMirror(seat_);
    failures_ = failures;
  }

  void begin(const nlohmann::json& f) {
    reset();
    int banker = f["bankBtSeat"];
    mine_ = f["cardArr"].get<std::vector<int>>();
    for (int s = 0; s < 3; ++s) counts_[idx(s)] = s == banker ? 20 : 19;
    check(static_cast<int>(mine_.size()) == counts_[idx(seat_)], "the own hand is dealt whole");
    pile_ = 80 - 58;
  }

  void takeFromHand(int s, int card) {
    if (s != seat_) {
      --counts_[idx(s)];
      return;
    }
    auto it = std::find(mine_.begin(), mine_.end(), card);
    check(it != mine_.end(), "the own hand holds card " + std::to_string(card));
    if (it != mine_.end()) mine_.erase(it);
  }

  void animation(const nlohmann::json& f) {
    int s = f["btSeat"], card = f["card"], type = f["animationType"];
    nlohmann::json groups = f["cpgDataListOb"];
    std::vector<int> meld;
    if (groups["num"] > 0) {
      for (int c : groups["groups"][0]["cards"]) {
        if (c >= 0) meld.push_back(c);
      }
    }
    switch (type) {
      case 2:
        check(pile_ > 0, "the pile holds a card to turn up");
        --pile_;
        pending_ = true;
        shown_ = card;
        shownSeat_ = s;
        break;
      case 3:
        check(turn_ == s, "a card is played by the seat whose turn it is");
        takeFromHand(s, card);
        shown_ = card;
        shownSeat_ = s;
        pending_ = false;
        turn_ = -1;
        break;
      case 4:
        check(shown_ >= 0, "a discard has a shown card");
        shown_ = -1;
        pending_ = false;
        break;
      case 5:
      case 6:
      case 7: {
        check(meld.size() == 3, "a claimed meld holds three cards");
        check(card == shown_, "the claimed card is the last one shown");
        bool taken = false;
        for (int c : meld) {
          if (c == card && !taken) {
            taken = true;
            continue;
          }
          takeFromHand(s, c);
        }
        check(taken, "the meld holds the claimed card");
        ++melds_[idx(s)];
        check(handSize(s) + 3 * melds(s) == 20, "a claimer holds 20 after the claim");
        shown_ = -1;
        pending_ = false;
        promptBits_ = 0;
        ++claims_[idx(type - 5)];
        break;
      }
      default:
        break;
    }
  }

  void end(const nlohmann::json& f) {
    over_ = true;
    result_ = f;
    int winner = f["huBtSeat"];
    check(static_cast<int>(f["diPai"].size()) <= pile_, "the rest of the pile is no more than the pile shows");
    for (int s = 0; s < 3; ++s) {
      int size = static_cast<int>(f["userCardArr"][idx(s)].size());
      if (s == winner) continue;
      check(size % 3 == 1, "seat " + std::to_string(s) + " holds 1 mod 3 at the end");
      if (s == seat_) {
        std::vector<int> sorted = mine_, got = f["userCardArr"][idx(s)].get<std::vector<int>>();
        std::sort(sorted.begin(), sorted.end());
        std::sort(got.begin(), got.end());
        check(sorted == got, "the result shows the own hand as the table has it");
      } else {
        check(size == counts_[idx(s)], "the result shows seat " + std::to_string(s) + " with the cards it holds");
      }
    }
  }

  int seat_;
  std::vector<int> mine_;
  std::array<int, 3> counts_{};
  std::array<int, 3> melds_{};
  std::array<int, 3> claims_{};
  int pile_ = 0;
  int shown_ = -1;
  int shownSeat_ = -1;
  bool pending_ = false;
  int turn_ = -1;
  int promptBits_ = 0;
  bool over_ = false;
  nlohmann::json result_;
  int failures_ = 0;
};

}  // namespace testsupport
