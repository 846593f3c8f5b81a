#pragma once

#include <cstddef>
#include <string>
#include <unordered_set>

namespace app {

// One automatic problem report of the table: posted without the player seeing anything.
struct AutoReport {
  std::string content;
  std::string title;
  int type = 0;
  // The hand's message record is appended to the content (the full dump, the banker's record).
  bool withHandLog = false;
};

// Posts one automatic problem report (AdmitButView's senders); its outcome is ignored.
void sendAutoReport(const AutoReport& report);

// The automatic reports of one hand: the same text goes at most once, and at most MAX_PER_HAND go in all,
// so a server that keeps sending inconsistent messages costs one web call per distinct fault, not one per
// message.
class AutoReportLimit {
 public:
  static constexpr std::size_t MAX_PER_HAND = 20;

  // True when a report of this text may go now; it then counts.
  bool admit(const std::string& text);
  void newHand();
  std::size_t sentCount() const { return sent_.size(); }

 private:
  std::unordered_set<std::string> sent_;
};

}  // namespace app
