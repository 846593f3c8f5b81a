/*
 * Checks how FormFields turns typed names and values into the text of a URL-encoded form.
 */
#include "platform/net/FormFields.h"

#include <gtest/gtest.h>

using platform::FormFields;

TEST(FormFields, EncodesNamesAndValuesInOrderWithNumbersAsDecimalText) {
  FormFields f;
  f.add("userid", 1024).add("style", 0).add("roomid", -3).add("ratio", 0.5).add("whole", 3.0);
  EXPECT_EQ(f.encode(), "userid=1024&style=0&roomid=-3&ratio=0.5&whole=3");
  EXPECT_EQ(FormFields().add("big", 4294967295u).add("tenth", 0.1).encode(), "big=4294967295&tenth=0.1");
}

TEST(FormFields, EscapesEverythingButUnreservedBytes) {
  FormFields f;
  // Escaping works on UTF-8 bytes, so 小 becomes the three escapes %E5%B0%8F, and a space becomes
  // %20 rather than a plus sign.
  f.add("nickname", "小明 & co").add("a=b", "x+y/z?~-._").add("empty", "");
  EXPECT_EQ(f.encode(), "nickname=%E5%B0%8F%E6%98%8E%20%26%20co&a%3Db=x%2By%2Fz%3F~-._&empty=");
  EXPECT_TRUE(FormFields().empty());
  EXPECT_EQ(FormFields().encode(), "");
}
