#pragma once

#include <string>

#include "app/event/Events.h"

namespace app {

// The problem reports. The senders of the automatic reports are static: the table calls them without a
// window (FeedbackReport has the endpoint and the settings).
class AdmitButView {
 public:
  static constexpr const char* DEBUG_SEND_BUG = Events::DEBUG_SEND_BUG;

  // An automatic report with value as its content.
  static void debugSendBug(const std::string& value, const std::string& title, int type);
  // An automatic report with value followed by the hand's messages (getFightStr) as its content.
  static void debugAllFight(const std::string& value, const std::string& title, int type);
  // The hand's received and sent game messages as text.
  static std::string getFightStr();
};

}  // namespace app
