/*
 * Checks how moments and durations become text: plain durations, times of day, dates and the time
 * left for a table. The formatting tests share one fixed moment, pass true as the last argument
 * and expect UTC values. The time-left test passes its own current time, so no result depends on
 * when the test runs.
 */
#include "app/view/common/PublicTimeText.h"

#include <gtest/gtest.h>

#include "app/model/CreateRoomData.h"

namespace app {
namespace {

using T = PublicTimeText;
using Date = PublicTimeText::Date;

// 2014-03-05 08:07:00.450 UTC.
Date march5(int hours = 8, int minutes = 7, int seconds = 0, int millis = 450) {
  using namespace std::chrono;
  // The parts are added to midnight as durations. The default 450 ms is there for the formats that
  // show a fraction of a second.
  return Date(sys_days(year(2014) / 3 / 5).time_since_epoch() + hours * 1h + minutes * 1min + seconds * 1s +
              millis * 1ms);
}

TEST(PublicTimeText, DurationTexts) {
  EXPECT_EQ(T::swapStandardTime(0), "1970-01-01 00:00:00");
  EXPECT_EQ(T::swapStandardTime(1394006820), "2014-03-05 08:07:00");
  // 93784 is 86400 + 2 * 3600 + 3 * 60 + 4. The day part is left out when it is zero, and a
  // negative duration is treated as zero.
  EXPECT_EQ(T::swapWholeTime(93784), "1天02小时03分04秒");
  EXPECT_EQ(T::swapWholeTime(59), "00小时00分59秒");
  EXPECT_EQ(T::swapWholeTime(-5), "00小时00分00秒");
  EXPECT_EQ(T::SwapTimeExtend(3723), "01:02:03");
  EXPECT_EQ(T::SwapTimeExtend(100 * 3600 + 5), "100:00:05") << "hours past 23";
  EXPECT_EQ(T::SwapTime(65), "01:05");
  EXPECT_EQ(T::SwapTime(6000), "100:00") << "minutes past 59";
  // 125 is 2 * 60 + 5. Below an hour the hour part disappears, while minutes keep two digits.
  EXPECT_EQ(T::SwapMinute(125), "2小时05分钟");
  EXPECT_EQ(T::SwapMinute(5), "05分钟");
  EXPECT_EQ(T::SwapMinute(60), "1小时00分钟");
}

TEST(PublicTimeText, TimesOfDay) {
  // In the last format the zero second leaves its unit without a numeral, because the Chinese form
  // of 0 is empty text. The formats ending in ss.s show 450 ms as 45.0.
  const std::pair<const char*, const char*> cases[] = {
      {"hh:mm:ss", "08:07:00"},
      {"hh:mm", "08:07"},
      {"h:m:s", "8:7:0"},
      {"h:m", "8:7"},
      {"hh:mm:ss:ss.s", "08:07:00:45.0"},
      {"h:m:s:ss.s", "8:7:0:45.0"},
      {"h点m分s秒", "8点7分0秒"},
      {"H点M分S秒", "八点七分秒"},
  };
  for (const auto& [format, text] : cases) {
    EXPECT_EQ(T::dateToSimpleTime(march5(), format, true), text) << format;
  }
  EXPECT_EQ(T::dateToSimpleTime(march5(0, 0, 15), "h点m分s秒", true), "15秒") << "hour and minute left out at 0";
  EXPECT_EQ(T::dateToSimpleTime(march5(12, 30, 45), "H点M分S秒", true), "十二点三十分四十五秒");
  // A format that is not known falls back to the default date text.
  EXPECT_EQ(T::dateToSimpleTime(march5(), "whatever", true), T::defaultDateText(march5()));
}

TEST(PublicTimeText, Dates) {
  const std::pair<const char*, const char*> cases[] = {
      {"yyyy-mm-dd", "2014-03-05"},
      {"mm-dd", "03-05"},
      {"yyyy-m-d", "2014-3-5"},
      {"yyyy年m月d日", "2014年3月5日"},
      {"Y年M月D日", "二千十四年三月五日"},
  };
  for (const auto& [format, text] : cases) {
    EXPECT_EQ(T::dateToYearString(march5(), format, true), text) << format;
  }
  const std::string other = T::dateToYearString(march5(), "dd/mm", true);
  EXPECT_EQ(other, T::defaultDateText(march5()));
  EXPECT_NE(other.find("2014"), std::string::npos) << other;
  EXPECT_NE(other.find("Mar"), std::string::npos) << other;
}

TEST(PublicTimeText, TimeLeftOfACreatedTable) {
  const std::int64_t now = 1'400'000'000;
  // More than 24 hours is shown in whole days, so exactly 24 hours still reads as hours. Days and
  // hours are cut down, so 90 minutes is one hour, but minutes are rounded up: 59 minutes and one
  // second become 60 and so read as one hour.
  const std::pair<std::int64_t, const char*> cases[] = {
      {90 * 60, "1小时"},  {25 * 3600, "1 天"},        {24 * 3600, "24小时"},
      {30 * 60, "30分钟"}, {59 * 60, "59分钟"},        {59 * 60 + 1, "1小时"} /* a started minute counts */,
      {0, "0分钟"},        {3 * 86400 + 7200, "3 天"},
  };
  for (const auto& [ahead, text] : cases) {
    CreateRoomData desk;
    desk.lEndTime = now + ahead;
    EXPECT_EQ(T::getLeaveTime(desk, now), text) << ahead << " s ahead";
  }
}

}  // namespace
}  // namespace app
