#include "app/view/fight/AutoReport.h"

#include "app/control/DebugLog.h"

namespace app {

void sendAutoReport(const AutoReport& report) { DebugLog::debug("自动报告:" + report.title); }

bool AutoReportLimit::admit(const std::string& text) {
  if (sent_.size() >= MAX_PER_HAND || sent_.count(text) != 0) {
    return false;
  }
  sent_.insert(text);
  return true;
}

void AutoReportLimit::newHand() { sent_.clear(); }

}  // namespace app
