/*
 * Tries the list helpers on small literal lists: sorted adding and removing, joining card counts,
 * bisection over names and JSON records, and picking a known choice. The bisection searches rely
 * on ascending input and return -1 without a match, while the insert-position forms return an
 * index from 0 up to the list's size. Adding and reducing change the caller's list; joining builds
 * a new one.
 */
#include "app/view/common/PublicListSearch.h"

#include <gtest/gtest.h>

namespace app {
namespace {

using S = PublicListSearch;
using nlohmann::json;

TEST(PublicListSearch, AddAndReduceKeepTheListSorted) {
  // The list starts unsorted, so the call has to sort the whole list and not just insert into it.
  std::vector<double> list{5, 1};
  EXPECT_EQ(&S::addItem(list, {3, 10, 1}), &list) << "the same list";
  EXPECT_EQ(list, (std::vector<double>{1, 1, 3, 5, 10}));
  S::reduceItem(list, {1, 7, 10});
  EXPECT_EQ(list, (std::vector<double>{1, 3, 5})) << "one 1 goes per item; 7 is not there";
  // The sum is 6.75, which is cut to 6 rather than rounded to 7.
  EXPECT_EQ(S::GetArrayNum({1.5, 2.25, 3}), 6);
  EXPECT_EQ(S::GetArrayNum({-1.5, -2}), -3) << "cut toward zero";
  EXPECT_EQ(S::GetArrayNum({}), 0);
  EXPECT_TRUE(S::CheckArraySimple<int>({1, 2}, {1, 2}));
  EXPECT_FALSE(S::CheckArraySimple<int>({1, 2}, {2, 1}));
  EXPECT_FALSE(S::CheckArraySimple<int>({1}, {1, 1}));
  EXPECT_TRUE(S::CheckExist<std::string>("b", {"a", "b"}));
  EXPECT_FALSE(S::CheckExist<std::string>("c", {"a", "b"}));
}

TEST(PublicListSearch, ConcatAddsCountsOfTheSameCardOnceEach) {
  const std::vector<S::CardCount> first{{1, 0, 2}, {4, 0, 1}, {1, 0, 1}};
  const std::vector<S::CardCount> second{{1, 2, 5}, {9, 2, 1}, {1, 2, 7}, {1, 2, 3}};
  // Cards match by the first field alone. The first 5 joins the 2 to make 7, and the 7 joins the
  // later 1 to make 8. The last 3 finds no unused partner and is appended, as is card 9. Joined
  // entries keep the middle field of the first list.
  const auto merged = S::ConcatArray(first, second);
  const std::vector<S::CardCount> expected{{1, 0, 7}, {4, 0, 1}, {1, 0, 8}, {9, 2, 1}, {1, 2, 3}};
  EXPECT_EQ(merged, expected);
  EXPECT_EQ(first[0].cardNum, 2) << "the inputs stay";
  EXPECT_EQ(second[0].cardNum, 5);
}

TEST(PublicListSearch, BisectionSearches) {
  const std::vector<std::string> names{"anna", "bob", "carl", "dora"};
  EXPECT_EQ(S::SearchSamePos("carl", names), 2);
  EXPECT_EQ(S::SearchSamePos("anna", names), 0);
  EXPECT_EQ(S::SearchSamePos("bert", names), -1);
  EXPECT_EQ(S::SearchSamePos("x", {}), -1);

  const std::vector<json> cards{{{"cardId", 1}}, {{"cardId", 4}}, {{"cardId", "7"}}, {{"cardId", 12}}};
  // The kind selects the field that is read: "id" reads cardId and "imgId" reads ImgId, while "Id"
  // and "Name" read the fields of the same name.
  EXPECT_EQ(S::SearchPositionFromType("id", "4", cards), 1);
  EXPECT_EQ(S::SearchPositionFromType("id", "7", cards), 2) << "a text field matches as text";
  EXPECT_EQ(S::SearchPositionFromType("id", "12", cards), 3) << "ordered by value, not as text";
  EXPECT_EQ(S::SearchPositionFromType("id", "5", cards), -1);
  EXPECT_EQ(S::SearchPositionFromType("colour", "4", cards), -1) << "an unknown kind";
  const std::vector<json> pictures{{{"ImgId", 2}}, {{"ImgId", 30}}};
  EXPECT_EQ(S::SearchPositionFromType("imgId", "30", pictures), 1);
  const std::vector<json> ids{{{"Id", 3}}, {{"Id", 8}}};
  EXPECT_EQ(S::SearchPositionFromType("Id", "3", ids), 0);
  const std::vector<json> byName{{{"Name", "1"}}, {{"Name", "2"}}};
  EXPECT_EQ(S::SearchPositionFromType("Name", "2", byName), 1);

  const std::vector<json> records{{{"id", 2}}, {{"id", 5}}, {{"id", 9}}};
  EXPECT_EQ(S::SearchPosition({{"id", 9}}, records), 2);
  EXPECT_EQ(S::SearchPosition({{"id", 3}}, records), -1);
  // 3 belongs between 2 and 5, hence index 1. A value above all others gives the size, 3, which
  // means inserting at the end.
  EXPECT_EQ(S::SearchInsertPosition({{"id", 3}}, records), 1);
  EXPECT_EQ(S::SearchInsertPosition({{"id", 10}}, records), 3);
  EXPECT_EQ(S::SearchInsertPosition({{"id", 0}}, records), 0);
  EXPECT_EQ(S::SearchInsertPositionFromType(5, cards), 2);
  EXPECT_EQ(S::SearchInsertPositionFromType(5, {}), 0);
}

TEST(PublicListSearch, PickCookie) {
  const std::vector<std::string> choices{"first", "second"};
  // A value outside the choices falls back to the first choice, and with no choices at all the
  // result is empty.
  EXPECT_EQ(S::PickCookie("second", choices), "second");
  EXPECT_EQ(S::PickCookie("", choices), "first");
  EXPECT_EQ(S::PickCookie("third", choices), "first");
  EXPECT_EQ(S::PickCookie("x", {}), "");
}

}  // namespace
}  // namespace app
