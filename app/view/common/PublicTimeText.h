#pragma once

#include <chrono>
#include <cstdint>
#include <string>

namespace app {

class CreateRoomData;

// Time and date texts of the module's utilities.
class PublicTimeText {
 public:
  using Date = std::chrono::sys_time<std::chrono::milliseconds>;

  // "2014-01-05 08:03:09" in UTC for seconds since 1970-01-01 00:00 UTC.
  static std::string swapStandardTime(std::int64_t seconds);
  // "1天02小时03分04秒" for 93784; the days only when not 0. Below 0 counts as 0.
  static std::string swapWholeTime(std::int64_t seconds);
  // "hh:mm:ss", the hours not limited to 23.
  static std::string SwapTimeExtend(unsigned int seconds);
  // "mm:ss", the minutes not limited to 59.
  static std::string SwapTime(unsigned int seconds);
  // "2小时05分钟" for 125, "05分钟" for 5. Below 0 counts as 0.
  static std::string SwapMinute(int minutes);
  // The time of day in one of the formats "hh:mm:ss", "hh:mm", "h:m:s", "h:m", "hh:mm:ss:ss.s",
  // "h:m:s:ss.s", "h点m分s秒", "H点M分S秒" (Chinese numerals); any other format gives the date's default text.
  static std::string dateToSimpleTime(Date date, const std::string& format = "hh:mm:ss", bool utc = false);
  // The date in one of the formats "yyyy-mm-dd", "mm-dd", "yyyy-m-d", "yyyy年m月d日", "Y年M月D日".
  static std::string dateToYearString(Date date, const std::string& format = "yyyy-mm-dd", bool utc = false);
  // The date's default text form: "Wed Apr 12 15:30:17 GMT+0800 2006" (local time).
  static std::string defaultDateText(Date date);
  // How long a player-created table still runs: "3 天", "5小时" or "40分钟".
  static std::string getLeaveTime(const CreateRoomData& desk, std::int64_t nowSeconds);
  static std::string getLeaveTime(const CreateRoomData& desk);
};

}  // namespace app
