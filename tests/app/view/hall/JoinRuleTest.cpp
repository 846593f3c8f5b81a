/*
 * Checks how a join attempt is decided, without any view. `tap` judges a row from its table model,
 * the playing flag, the own player's id and the room type, while `submit` judges the dialog's
 * typed text and asks a lookup for the table when no chair was given. Both return an outcome whose
 * kind says what happens next. A request is attached when the kind is SitDown, and `sent` decodes
 * it for comparison.
 */
#include "app/view/hall/JoinRule.h"

#include <gtest/gtest.h>

#include "app/model/PublicStaticData.h"
#include "app/view/hall/TableStatus.h"
#include "tests/app/view/hall/HallRecords.h"

namespace app {
namespace {

using namespace testsupport;

// A desk whose creator has this id counts as the player's own and is joined without a password
// question.
constexpr int OWN = 80358;
using Kind = JoinOutcome::Kind;

TEST(JoinRule, ATapSendsTheFirstEmptyChairWithTheServersNumber) {
  struct Case {
    int roomType;
    int tableId;
    std::int64_t wire;
  };
  // Table 1 goes out as 0 in a type 0 room and table 5 as 4 in type 1, one less than their ids;
  // type 2 sends 7 as 7. Chair 0 is taken, so each request asks for chair 1.
  for (const Case& c : {Case{0, 1, 0}, Case{1, 5, 4}, Case{2, 7, 7}}) {
    TableStatus table(desk(c.tableId));
    table.userSitDown(player(1, 0, 0));
    const JoinOutcome out = JoinRule::tap(table, false, OWN, c.roomType);
    ASSERT_EQ(out.kind, Kind::SitDown);
    const SentSitDown s = sent(out.request);
    EXPECT_EQ(s.command, 2);
    EXPECT_EQ(s.subCommand, 3);
    EXPECT_EQ(s.numbers, (std::vector<std::int64_t>{OWN, 1, c.wire, 1})) << "room type " << c.roomType;
    EXPECT_FALSE(s.password) << "no password item without a password";
  }
}

TEST(JoinRule, AFullOrPlayingTableIsRefused) {
  TableStatus full(desk(3));
  for (int chair = 0; chair < 3; ++chair) {
    full.userSitDown(player(chair + 1, 3, chair));
  }
  EXPECT_EQ(JoinRule::tap(full, false, OWN, 2).kind, Kind::Full);
  // Nobody sits at this table. The playing flag alone is enough to refuse it, and the outcome is
  // the same as for a table without a free chair.
  TableStatus playing(desk(4));
  EXPECT_EQ(JoinRule::tap(playing, true, OWN, 2).kind, Kind::Full) << "the row shows a running hand";
  EXPECT_STREQ(JoinRule::FULL_TEXT, "桌子已满员,请选择其它桌子进入！");
}

TEST(JoinRule, AnotherPlayersPasswordDeskAsksAndTheCreatorsOwnCarriesTheStoredPassword) {
  TableStatus others(desk(9, "s3cret", 1001));
  others.userSitDown(player(1001, 9, 0));
  const JoinOutcome ask = JoinRule::tap(others, false, OWN, 2);
  EXPECT_EQ(ask.kind, Kind::AskPassword);
  EXPECT_EQ(ask.chair, 1);
  EXPECT_EQ(ask.tableId, 9);
  EXPECT_FALSE(ask.request.sendData) << "nothing to send before the dialog";

  // The same desk with the own player as creator skips the question. Nobody is seated in this
  // model, so chair 0 goes out.
  TableStatus own(desk(9, "s3cret", OWN));
  const JoinOutcome sit = JoinRule::tap(own, false, OWN, 2);
  ASSERT_EQ(sit.kind, Kind::SitDown);
  const SentSitDown s = sent(sit.request);
  EXPECT_EQ(s.numbers, (std::vector<std::int64_t>{OWN, 1, 9, 0}));
  EXPECT_EQ(s.password, "s3cret");
  EXPECT_EQ(s.passwordWidth, 16);
}

// Table 7 with chair 0 taken; table 8 full; table 9 playing.
struct Tables {
  TableStatus seven{desk(7, "pw", 1001)};
  TableStatus eight{desk(8)};
  TableStatus nine{desk(9)};
  Tables() {
    seven.userSitDown(player(1001, 7, 0));
    for (int chair = 0; chair < 3; ++chair) {
      eight.userSitDown(player(10 + chair, 8, chair));
    }
  }
  // The returned function captures `this`, so the Tables object must outlive it. It sets `playing`
  // on each call, and an unknown id gives null.
  JoinRule::TableLookup lookup() {
    return [this](std::int64_t id, bool& playing) -> const TableStatus* {
      playing = id == 9;
      switch (id) {
        case 7:
          return &seven;
        case 8:
          return &eight;
        case 9:
          return &nine;
        default:
          return nullptr;
      }
    };
  }
};

TEST(JoinRule, TheDialogsSubmit) {
  struct Case {
    const char* about;
    std::string number;
    std::string password;
    // 0 means that no chair was given, although it is also a valid chair number; the table is then
    // looked up to find one.
    int givenChair;
    Kind kind;
    std::vector<std::int64_t> numbers;
    std::string sentPassword;
  };
  // With a given chair the table is not consulted, which is why 42 is sent although the lookup
  // knows no such table. With chair 0 the lookup decides: 7 yields chair 1, 8 is full, 9 is
  // playing and 12 is unknown.
  const Case cases[] = {
      {"empty number field", "", "x", 2, Kind::NoNumber, {}, ""},
      {"number 0", "0", "x", 2, Kind::NoNumber, {}, ""},
      {"only zeros", "000", "", 0, Kind::NoNumber, {}, ""},
      {"a given chair is sent as it is, the password trimmed", "7", "  pw \t", 1, Kind::SitDown, {OWN, 1, 7, 1}, "pw"},
      {"the number is sent as typed, even for no table", "42", "", 2, Kind::SitDown, {OWN, 1, 42, 2}, ""},
      {"chair 0: the table's first empty chair", "7", "pw", 0, Kind::SitDown, {OWN, 1, 7, 1}, "pw"},
      {"chair 0 with leading zeros", "007", "", 0, Kind::SitDown, {OWN, 1, 7, 1}, ""},
      {"chair 0 at a full table", "8", "", 0, Kind::Full, {}, ""},
      {"chair 0 at a playing table", "9", "", 0, Kind::Full, {}, ""},
      {"chair 0 and a number that names no table", "12", "", 0, Kind::NoNumber, {}, ""},
  };
  for (const Case& c : cases) {
    Tables tables;
    const JoinOutcome out = JoinRule::submit(c.number, c.password, c.givenChair, OWN, tables.lookup());
    EXPECT_EQ(out.kind, c.kind) << c.about;
    if (out.kind != Kind::SitDown) {
      EXPECT_FALSE(out.request.sendData) << c.about;
      // Refused outcomes carry no request, so there is nothing to decode for the checks below.
      continue;
    }
    const SentSitDown s = sent(out.request);
    EXPECT_EQ(s.numbers, c.numbers) << c.about;
    EXPECT_EQ(s.password, c.sentPassword) << c.about << ": the password item is always there";
    EXPECT_EQ(s.passwordWidth, 16) << c.about;
  }
}

TEST(JoinRule, NumbersAndBlanks) {
  EXPECT_EQ(JoinRule::readNumber(""), 0);
  EXPECT_EQ(JoinRule::readNumber("120"), 120);
  // Characters that are not digits are skipped and do not end the number, and a value too large
  // for an int stops at the largest one instead of wrapping round.
  EXPECT_EQ(JoinRule::readNumber("1a2"), 12);
  EXPECT_EQ(JoinRule::readNumber("99999999999999999999"), 2147483647);
  // Blanks, tabs and line ends go from both ends, while the blank inside stays part of the text.
  EXPECT_EQ(JoinRule::trim(" \t a b \r\n"), "a b");
  EXPECT_EQ(JoinRule::trim("   "), "");
}

}  // namespace
}  // namespace app
