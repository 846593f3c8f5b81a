/*
 * Picks the sender by whether the hand's record must go along, and keeps the texts admitted in the
 * current hand until newHand() empties them.
 */
#include "app/view/fight/AutoReport.h"

#include "app/view/windows/AdmitButView.h"

namespace app {

void sendAutoReport(const AutoReport& report) {
  if (report.withHandLog) {
    AdmitButView::debugAllFight(report.content, report.title, report.type);
  } else {
    AdmitButView::debugSendBug(report.content, report.title, report.type);
  }
}

bool AutoReportLimit::admit(const std::string& text) {
  // A refused text is not stored, so it uses up none of the hand's allowance.
  if (sent_.size() >= MAX_PER_HAND || sent_.count(text) != 0) {
    return false;
  }
  sent_.insert(text);
  return true;
}

void AutoReportLimit::newHand() { sent_.clear(); }

}  // namespace app
