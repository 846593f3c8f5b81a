/*
 * Turns instants and durations into display texts. Date forms go through fieldsOf, which splits an
 * instant into calendar fields in UTC or local time; durations are plain integer division and need
 * no calendar. The two format-driven methods compare the format as a whole string, and one that
 * matches nothing ends in defaultDateText, which reads local time whatever the utc argument says.
 * Nothing is kept between calls, so results depend on the arguments, the process's time zone and,
 * for one getLeaveTime, the system clock.
 */
#include "app/view/common/PublicTimeText.h"

#include <cstdio>
#include <ctime>

#include "app/model/CreateRoomData.h"
#include "app/view/common/PublicNumberText.h"

namespace app {
namespace {

// The defaults are the epoch in UTC, a Thursday (4 when Sunday is 0), so a failed conversion still
// yields fields that index the name tables correctly.
struct Fields {
  int year = 1970;
  int month = 1;
  int day = 1;
  int hours = 0;
  int minutes = 0;
  int seconds = 0;
  int millis = 0;
  int weekday = 4;
  long gmtOffset = 0;
};

Fields fieldsOf(PublicTimeText::Date date, bool utc) {
  using namespace std::chrono;
  // floor rounds towards the past, so the milliseconds stay within 0 to 999 before 1970 too: -1 ms
  // gives second -1 and 999 ms, where truncation would give second 0 and -1 ms.
  const auto secs = floor<seconds>(date);
  const std::time_t t = static_cast<std::time_t>(secs.time_since_epoch().count());
  std::tm tm{};
  // Both calls return null when the year does not fit in an int.
  if (utc ? gmtime_r(&t, &tm) == nullptr : localtime_r(&t, &tm) == nullptr) {
    return {};
  }
  Fields f;
  f.year = tm.tm_year + 1900;
  f.month = tm.tm_mon + 1;
  f.day = tm.tm_mday;
  f.hours = tm.tm_hour;
  f.minutes = tm.tm_min;
  f.seconds = tm.tm_sec;
  f.millis = static_cast<int>((date - secs).count());
  f.weekday = tm.tm_wday;
  f.gmtOffset = utc ? 0 : tm.tm_gmtoff;
  return f;
}

// The cast would turn a negative value into a huge one, so callers clamp or reduce their values
// first.
std::string two(int value) { return PublicNumberText::formatIntToStr(static_cast<unsigned int>(value), 2); }

// At least two digits: more when the value needs them.
std::string atLeastTwo(std::int64_t value) {
  std::string digits = std::to_string(value);
  return digits.size() < 2 ? "0" + digits : digits;
}

// Gives the milliseconds in hundredths of a second with one decimal and no padding: 345 becomes
// "34.5", 50 becomes "5.0", and 999 stays below 100 as "99.9".
std::string hundredths(int millis) {
  char buffer[16];
  std::snprintf(buffer, sizeof buffer, "%.1f", millis / 10.0);
  return buffer;
}

}  // namespace

std::string PublicTimeText::swapStandardTime(std::int64_t seconds) {
  const Fields f = fieldsOf(Date(std::chrono::seconds(seconds)), true);
  return std::to_string(f.year) + "-" + two(f.month) + "-" + two(f.day) + " " + two(f.hours) + ":" + two(f.minutes) +
         ":" + two(f.seconds);
}

std::string PublicTimeText::swapWholeTime(std::int64_t seconds) {
  if (seconds < 0) {
    seconds = 0;
  }
  // For 93784 this leaves 1 day and a rest of 7384, which splits into 2 hours, 3 minutes and 4
  // seconds. The rest is below 86400, so it fits an int.
  const std::int64_t days = seconds / 86400;
  const int rest = static_cast<int>(seconds % 86400);
  std::string out = days != 0 ? std::to_string(days) + "天" : "";
  return out + two(rest / 3600) + "小时" + two(rest / 60 % 60) + "分" + two(rest % 60) + "秒";
}

// 90061 gives "25:01:01", since the hours are not reduced to days.
std::string PublicTimeText::SwapTimeExtend(unsigned int seconds) {
  return atLeastTwo(seconds / 3600) + ":" + two(static_cast<int>(seconds / 60 % 60)) + ":" +
         two(static_cast<int>(seconds % 60));
}

std::string PublicTimeText::SwapTime(unsigned int seconds) {
  return atLeastTwo(seconds / 60) + ":" + two(static_cast<int>(seconds % 60));
}

std::string PublicTimeText::SwapMinute(int minutes) {
  if (minutes < 0) {
    minutes = 0;
  }
  const int hours = minutes / 60;
  // The minutes are padded even without hours, and a full hour keeps them: 60 gives "1小时00分钟".
  return (hours != 0 ? std::to_string(hours) + "小时" : "") + two(minutes % 60) + "分钟";
}

std::string PublicTimeText::dateToSimpleTime(Date date, const std::string& format, bool utc) {
  const Fields f = fieldsOf(date, utc);
  const std::string h = std::to_string(f.hours);
  const std::string m = std::to_string(f.minutes);
  const std::string s = std::to_string(f.seconds);
  if (format == "hh:mm") {
    return two(f.hours) + ":" + two(f.minutes);
  }
  if (format == "hh:mm:ss") {
    return two(f.hours) + ":" + two(f.minutes) + ":" + two(f.seconds);
  }
  if (format == "h:m") {
    return h + ":" + m;
  }
  if (format == "h:m:s") {
    return h + ":" + m + ":" + s;
  }
  if (format == "hh:mm:ss:ss.s") {
    return two(f.hours) + ":" + two(f.minutes) + ":" + two(f.seconds) + ":" + hundredths(f.millis);
  }
  if (format == "h:m:s:ss.s") {
    return h + ":" + m + ":" + s + ":" + hundredths(f.millis);
  }
  if (format == "h点m分s秒") {
    // Hours and minutes drop out independently when they are 0, while the seconds stay: 05:00:07
    // gives "5点7秒" and midnight "0秒".
    return (f.hours != 0 ? h + "点" : "") + (f.minutes != 0 ? m + "分" : "") + s + "秒";
  }
  if (format == "H点M分S秒") {
    return (f.hours != 0 ? PublicNumberText::toChineseNumber(f.hours) + "点" : "") +
           (f.minutes != 0 ? PublicNumberText::toChineseNumber(f.minutes) + "分" : "") +
           PublicNumberText::toChineseNumber(f.seconds) + "秒";
  }
  return defaultDateText(date);
}

std::string PublicTimeText::dateToYearString(Date date, const std::string& format, bool utc) {
  const Fields f = fieldsOf(date, utc);
  const std::string y = std::to_string(f.year);
  const std::string m = std::to_string(f.month);
  const std::string d = std::to_string(f.day);
  if (format == "mm-dd") {
    return two(f.month) + "-" + two(f.day);
  }
  if (format == "yyyy-mm-dd") {
    return y + "-" + two(f.month) + "-" + two(f.day);
  }
  if (format == "yyyy-m-d") {
    return y + "-" + m + "-" + d;
  }
  if (format == "yyyy年m月d日") {
    return y + "年" + m + "月" + d + "日";
  }
  if (format == "Y年M月D日") {
    return PublicNumberText::toChineseNumber(f.year) + "年" + PublicNumberText::toChineseNumber(f.month) + "月" +
           PublicNumberText::toChineseNumber(f.day) + "日";
  }
  return defaultDateText(date);
}

std::string PublicTimeText::defaultDateText(Date date) {
  static const char* const weekdays[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
  static const char* const months[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                       "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
  const Fields f = fieldsOf(date, false);
  // The sign is split off so that division and remainder work on a positive number: -12600 gives
  // "GMT-0330".
  const long offset = f.gmtOffset < 0 ? -f.gmtOffset : f.gmtOffset;
  char zone[16];
  std::snprintf(zone, sizeof zone, "GMT%c%02ld%02ld", f.gmtOffset < 0 ? '-' : '+', offset / 3600 % 100,
                offset / 60 % 60);
  // The remainders keep both indexes inside their tables; month 1 maps to 0 and month 12 to 11.
  return std::string(weekdays[f.weekday % 7]) + " " + months[(f.month + 11) % 12] + " " + std::to_string(f.day) + " " +
         two(f.hours) + ":" + two(f.minutes) + ":" + two(f.seconds) + " " + zone + " " + std::to_string(f.year);
}

std::string PublicTimeText::getLeaveTime(const CreateRoomData& desk, std::int64_t nowSeconds) {
  // Adding 59 rounds a started minute up: 61 seconds left count as 2 minutes, 0 as 0.
  const std::int64_t minutes = (desk.lEndTime - nowSeconds + 59) / 60;
  // Exactly 24 hours still shows as "24小时"; from 1441 minutes on, whole days are shown, rounded
  // down.
  if (minutes / 60.0 > 24) {
    return std::to_string(minutes / 1440) + " 天";
  }
  if (minutes < 60) {
    return std::to_string(minutes) + "分钟";
  }
  return std::to_string(minutes / 60) + "小时";
}

std::string PublicTimeText::getLeaveTime(const CreateRoomData& desk) {
  using namespace std::chrono;
  return getLeaveTime(desk, duration_cast<seconds>(system_clock::now().time_since_epoch()).count());
}

}  // namespace app
