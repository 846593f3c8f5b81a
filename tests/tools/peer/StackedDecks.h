#pragma once

#include <map>
#include <vector>

namespace peertest {

// A stacked deck: the person, banker at seat 0, holds three 坎 of 大拾, 大柒, 大贰, 一二三,
// 四五六, 大叁大肆 and a pair of 小八, plays 小十, and 大伍 turns up next: 胡 with 21 胡息.
inline std::vector<int> personWinsDeck() {
  std::vector<int> person{19, 19, 19, 16, 16, 16, 11, 11, 11, 0, 1, 2, 3, 4, 5, 7, 7, 12, 13, 9};
  std::map<int, int> left;
  for (int id = 0; id < 20; ++id) left[id] = 4;
  for (int c : person) --left[c];
  // 小九, 小十 and 大伍 stay out of the robots' hands: nobody else claims the 小十 or the 大伍.
  std::vector<int> pile{14};
  --left[14];
  std::vector<int> robots;
  for (auto& [id, n] : left) {
    for (; n > 0; --n) (id == 7 || id == 8 || id == 9 || id == 14 ? pile : robots).push_back(id);
  }
  std::vector<int> seat1, seat2;
  for (std::size_t i = 0; i < robots.size(); ++i) {
    std::vector<int>& to = seat1.size() < 19 && (i % 2 == 0 || seat2.size() == 19) ? seat1 : seat2;
    if (seat1.size() == 19 && seat2.size() == 19) {
      pile.push_back(robots[i]);
    } else {
      to.push_back(robots[i]);
    }
  }
  std::vector<int> order = person;
  order.insert(order.end(), seat1.begin(), seat1.end());
  order.insert(order.end(), seat2.begin(), seat2.end());
  order.insert(order.end(), pile.begin(), pile.end());
  return order;
}

}  // namespace peertest
