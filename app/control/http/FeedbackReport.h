#pragma once

#include <optional>
#include <string>

namespace app {

// The automatic problem reports: a form post to the feedback endpoint that nobody waits for and whose reply
// and failure are ignored. The endpoint and the reporter are settings (feedbackHost, feedbackReporterId,
// feedbackReporterNickname, feedbackKey); while any of them is unset nothing is sent.
class FeedbackReport {
 public:
  static constexpr int PORT = 8080;
  static constexpr const char* PATH = "/feedback/index/ajaxSubmit.html";

  // The endpoint's address for a host setting: a plain host name or address, optionally with ":port" (the
  // port otherwise PORT); none for anything else (a scheme, a path, spaces ...).
  static std::optional<std::string> address(const std::string& host);
  // Posts one report: content as given, title with the client version appended, type the kind (4 a failed
  // check, 5 the banker's record). The report key never appears in the content or the title. False when
  // nothing was sent (a setting is missing or the host is not plain).
  static bool send(const std::string& content, const std::string& title, int type);
};

}  // namespace app
