/*
 * Exercises the copying and the text dumps of the app's records. The copy tests change the copy
 * and then look at the source, which shows whether nested data is shared. The dumps return lines
 * of the form prefix, field and value, closed by a line of dashes, with password values masked and
 * camera data left out.
 */
#include <gtest/gtest.h>

#include "app/model/RoomInfo.h"
#include "app/model/UserInfo.h"
#include "app/view/common/PublicRecordCopy.h"
#include "app/view/common/PublicRecordTrace.h"

namespace app {
namespace {

using nlohmann::json;

TEST(PublicRecordCopy, CopiesAreIndependent) {
  json list = json::array({1, json{{"a", json::array({2, 3})}}});
  json copy = PublicRecordCopy::cloneArray(list);
  copy[1]["a"][0] = 99;
  EXPECT_EQ(list[1]["a"][0], 2);
  // Input of the wrong kind gives an empty container of the expected kind: an object yields an
  // empty array here, and an array yields an empty object below.
  EXPECT_TRUE(PublicRecordCopy::cloneArray(json{{"a", 1}}).is_array());
  EXPECT_TRUE(PublicRecordCopy::cloneArray(json{{"a", 1}}).empty());
  json record{{"name", "x"}, {"inner", {{"n", 1}}}};
  json deep = PublicRecordCopy::cloneObject(record);
  deep["inner"]["n"] = 2;
  EXPECT_EQ(record["inner"]["n"], 1);
  EXPECT_EQ(PublicRecordCopy::CloneObject(record), record);
  EXPECT_TRUE(PublicRecordCopy::cloneObject(json::array()).is_object());

  // The order of the values is _cardType, _eatCard, _firstCard, _huXi and then the cards, as the
  // checks below confirm.
  CpgData meld{3, 5, 4, 6, {4, 5, 6}};
  CpgData meldCopy = PublicRecordCopy::cloneCpgData(meld);
  meldCopy._cardArr[0] = 19;
  EXPECT_EQ(meld._cardArr[0], 4);
  EXPECT_EQ(meldCopy._cardType, 3);
  EXPECT_EQ(meldCopy._eatCard, 5);
  EXPECT_EQ(meldCopy._firstCard, 4);
  EXPECT_EQ(meldCopy._huXi, 6);
}

TEST(PublicRecordCopy, RoomCopyLeavesDesksAndExtensionBehind) {
  RoomInfo room;
  room._roomId = 3;
  room._roomType = 2;
  room._gameName = "Tolvane";
  room._cameraIp = "10.0.0.2";
  room._cameraPort = 7000;
  room._taxRate = 5;
  // The extension and a desk are set here so that their absence from the copy proves they were
  // skipped.
  room.roomExtInfo = std::make_shared<RoomExtInfo>();
  room.addUserDesk(std::make_shared<CreateRoomData>());
  auto copy = PublicRecordCopy::cloneRoomInfo(room);
  EXPECT_EQ(copy->_roomId, 3);
  EXPECT_EQ(copy->_gameName, "Tolvane");
  EXPECT_EQ(copy->_cameraIp, "10.0.0.2");
  EXPECT_EQ(copy->_cameraPort, 7000);
  EXPECT_EQ(copy->_taxRate, 5);
  EXPECT_EQ(copy->roomExtInfo, nullptr);
  // The desks are optional, and no value is a different state from an empty list.
  EXPECT_FALSE(copy->userDesks.has_value());
  EXPECT_TRUE(room.userDesks.has_value()) << "the original keeps its desks";
}

TEST(PublicRecordTrace, DumpLines) {
  const auto shown = PublicRecordTrace::ShowObject({{"a", 1}, {"b", "two"}, {"szPassword", "s3cret"}});
  // The mask is three stars whatever the length of the password, so a six-character value here and
  // a one-character value below look alike.
  EXPECT_EQ(shown, (std::vector<std::string>{"ob.a=1", "ob.b=two", "ob.szPassword=***", std::string(27, '-')}));
  const auto traced = PublicRecordTrace::traceOb({{"password", "x"}});
  EXPECT_EQ(traced, (std::vector<std::string>{"-----------traceOb---------------", "ob.password=***",
                                              "---------traceObtraceObtraceObtraceObtraceOb-----------------"}));

  UserInfo user;
  user._socketIndex = 4;
  user._chrId = 80358;
  user._nikeName = "zhangsan";
  // The fraction is dropped in the dump, which shows 9720.
  user.gold(9720.7);
  user.score(12);
  user._isFamale = true;
  user._logonTime = 77;
  const auto lines = PublicRecordTrace::traceUserInfo(user);
  ASSERT_EQ(lines.size(), 25u) << "24 fields and the closing line";
  EXPECT_EQ(lines.front(), "userInfo._socketIndex=4");
  // Index 23 is the last of the 24 fields, and index 24 is the closing line. The fields between
  // are looked up by content, so their order is not fixed here.
  EXPECT_EQ(lines[23], "userInfo._logonTime=77");
  EXPECT_EQ(lines.back(), std::string(34, '-'));
  EXPECT_NE(std::find(lines.begin(), lines.end(), "userInfo.curGold=9720"), lines.end());
  EXPECT_NE(std::find(lines.begin(), lines.end(), "userInfo.curScore=12"), lines.end());
  EXPECT_NE(std::find(lines.begin(), lines.end(), "userInfo._isFamale=true"), lines.end());

  RoomInfo room;
  room._roomId = 1;
  room._taxRate = 9;
  room._cameraIp = "camera.example";
  const auto roomLines = PublicRecordTrace::traceRoomInfo(room);
  EXPECT_EQ(roomLines.front(), "roomInfo._roomId=1");
  // The last field stands just before the closing dashes, hence size minus two, which holds
  // however many fields are dumped.
  EXPECT_EQ(roomLines[roomLines.size() - 2], "roomInfo._taxRate=9");
  EXPECT_EQ(roomLines.back(), std::string(30, '-'));
  // The address set above contains the word camera, so this search catches a leaked value as well
  // as a leaked field name.
  for (const auto& line : roomLines) {
    EXPECT_EQ(line.find("camera"), std::string::npos) << line;
  }

  const auto meld = PublicRecordTrace::traceCpgData(CpgData{5, 0, 6, 3, {6, 6, 6}});
  // _eatCard has no line in this dump, and the cards are joined with commas on one line.
  EXPECT_EQ(meld, (std::vector<std::string>{"cpgData._cardType=5", "cpgData._cardArr=6,6,6", "cpgData._firstCard=6",
                                            "cpgData._huXi=3", std::string(17, '-')}));
}

}  // namespace
}  // namespace app
