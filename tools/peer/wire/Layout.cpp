/*
 * Holds the table of message layouts, keyed by main command, sub command and direction. Small
 * helpers describe the fields, build assembles the layouts and registers them, and allLayouts
 * keeps the result for the life of the program, where findLayout searches it. Entries and nested
 * records hold plain pointers to layouts, so each layout has to be a static or sit in storage that
 * never moves. Byte sizes are not stored but added up from the fields on request.
 */
#include "tools/peer/wire/Layout.h"

#include <deque>

namespace peer {
namespace {

// A count of 0 means a single value, not none: lng("fee") takes 4 bytes and lng("pointArr", 3)
// takes 12.
Field lng(std::string name, int count = 0) { return Field{std::move(name), FieldKind::Long, 0, count, nullptr, false}; }
// The width is in bytes of the wire field, not in characters.
Field txt(std::string name, int width) { return Field{std::move(name), FieldKind::Text, width, 0, nullptr, false}; }
Field cards(std::string name, int count = 0) {
  return Field{std::move(name), FieldKind::CardList, 0, count, nullptr, false};
}
// One card group of 24 bytes, unlike groups below, where a single element is a whole list of 176
// bytes.
Field group(std::string name) { return Field{std::move(name), FieldKind::CardGroup, 0, 0, nullptr, false}; }
Field groups(std::string name, int count = 0) {
  return Field{std::move(name), FieldKind::GroupList, 0, count, nullptr, false};
}
// Only the address of the layout is kept, so it must outlive the field; a temporary would leave a
// dangling pointer.
Field rec(std::string name, const Layout& layout) {
  return Field{std::move(name), FieldKind::Record, 0, 0, &layout, false};
}
// Takes the field by value and returns the marked copy. Layout::size leaves such fields out.
Field optional(Field f) {
  f.optional = true;
  return f;
}

// Blocks shared by several messages.
const Layout& turnRecord() {
  static const Layout l{"TurnRecord",
                        {lng("btSeat"), lng("iAction"), lng("isGetCard"), lng("getCardId"), groups("cpgDataListOb")}};
  return l;
}
const Layout& startInfo() {
  // Comes to 96 bytes: three numbers of 4 and one card list of 84.
  static const Layout l{"StartInfo", {lng("bankBtSeat"), cards("cardArr"), lng("roomMode"), lng("allLiuZi")}};
  return l;
}
const Layout& tableSnapshot() {
  // The order of the fields is their order on the wire. The nested startInfo adds 96 bytes and
  // outTurn 192, and the whole snapshot comes to 1440. A change to either shared block therefore
  // moves the fields after it here too.
  static const Layout l{
      "TableSnapshot",
      {lng("isCanWatch"), lng("gameState"), cards("userHandCardArr", 3), cards("userOutCardArr", 3),
       groups("jinCardArr", 3), lng("leftNum"), rec("startInfo", startInfo()), rec("outTurn", turnRecord()),
       lng("outCardBtSeat"), lng("cardId"), lng("roomMode"), lng("allLiuZi"), lng("limitOutArr", 20), lng("reserved"),
       lng("getCardBtSeat"), lng("getCardId")}};
  return l;
}
const Layout& talkRecord() {
  // 320 bytes: four numbers, then texts of 24, 24 and 256. The talk messages of the desk and the
  // news commands share this layout.
  static const Layout l{"TalkRecord",
                        {lng("msgType"), lng("btSeat"), lng("color"), lng("isWatcher"), txt("fromName", 24),
                         txt("toName", 24), txt("msg", 256)}};
  return l;
}
const Layout& createRoomData() {
  static const Layout l{
      "CreateRoomData",
      {lng("iRoomID"), lng("iUserID"), lng("iTableID"), txt("szTableName", 32), txt("szPassword", 16), lng("iMinPos"),
       lng("iBaseScore"), lng("iSitLimit"), lng("bVipSort"), lng("lCreateTime"), lng("lEndTime")}};
  return l;
}
// Makes a new layout without fields on each call, so that messages with no body still have a name
// and an entry. It is called only from build, which runs once.
const Layout& empty(const char* name) {
  static std::deque<Layout> keep;  // a deque keeps earlier elements in place
  keep.push_back(Layout{name, {}});
  return keep.back();
}

// The layouts declared inside are static because the returned entries point at them after this
// function has ended.
std::vector<LayoutEntry> build() {
  using D = Direction;
  std::vector<LayoutEntry> v;
  // Stores the address of l, so a layout passed here must not be a temporary.
  auto add = [&v](int m, int s, D d, const Layout& l) { v.push_back(LayoutEntry{m, s, d, &l}); };
  // Registers one layout object under both directions; a change to it changes what is sent and
  // what is received.
  auto both = [&](int m, int s, const Layout& l) {
    add(m, s, D::ToServer, l);
    add(m, s, D::ToClient, l);
  };

  // Login server, main command 1.
  static const Layout regist{"Register",
                             {lng("userId"), txt("userName", 20), txt("recommendUserName", 20), txt("password", 36),
                              txt("email", 32), lng("isMale"), lng("logoId")}};
  // 212 bytes: nine numbers and 176 bytes of text. Request and answer use the same record.
  static const Layout login{
      "Login",
      {lng("userId"), txt("userName", 20), txt("accId", 20), txt("password", 36), lng("loginId"), lng("grade"),
       lng("loginResult"), lng("sex"), lng("gold"), lng("level"), lng("nelbChip"), lng("picType"), txt("picUrl", 100)}};
  static const Layout gameInfo{
      "GameInfo",
      {lng("gameId"), lng("gameType"), txt("gameName", 16), txt("serverName", 20), txt("clientName", 20),
       txt("tableName", 20), txt("gameIconButton", 32), txt("gameIcon", 32)}};
  static const Layout roomInfo{
      "RoomInfo",
      {lng("_roomId"),        lng("_gameId"),         lng("_gameType"),    lng("_isRuning"),     lng("_isGoldRoom"),
       lng("_isMatchRoom"),   lng("_isCanWatch"),     lng("_roomType"),    txt("_gameName", 16), txt("_roomName", 24),
       txt("_roomName2", 24), txt("_matchTable", 20), txt("_version", 16), txt("_serverIp", 16), lng("_serverPort"),
       txt("_cameraIp", 24),  lng("_cameraPort"),     lng("_deskCount"),   lng("_chairCount"),   lng("_onLineCount"),
       lng("_maxCount"),      lng("_basePoint"),      lng("_baseRate"),    lng("_powerType"),    lng("_taxRate")}};
  static const Layout onlineCount{
      "OnlineCount",
      {lng("_roomId"), lng("_gameId"), lng("_gameType"), lng("_onLineCount"), lng("_powerType"), txt("reserved", 16)}};
  static const Layout domain{"Domain", {txt("domain", 32)}};
  static const Layout deskConfig{"RoomExtInfo",
                                 {lng("iRoomID"), lng("iCreateGold"), lng("iLimitTimes"), lng("iTimeUnit"),
                                  lng("iVipSortCost"), lng("bActivityType"), lng("iActStartTime"), lng("iActEndTime")}};
  both(1, 2, regist);
  both(1, 3, login);
  add(1, 4, D::ToClient, gameInfo);
  add(1, 5, D::ToClient, roomInfo);
  // empty is evaluated once here, so both directions share one object.
  both(1, 6, empty("UpdateList"));
  add(1, 7, D::ToClient, onlineCount);
  add(1, 10, D::ToServer, domain);
  add(1, 11, D::ToClient, deskConfig);

  // Game server, room messages, main command 2.
  static const Layout enterRoom{"EnterRoom", {lng("_chrId"), lng("_serverPort")}};
  // 144 bytes without the optional _picUrl and 244 with it. The optional field stands last, so
  // leaving it out does not move the others.
  static const Layout userInfo{"UserInfo", {lng("_socketIndex"),  lng("_chrId"),
                                            txt("_nikeName", 20), txt("_ip", 16),
                                            lng("_port"),         lng("score"),
                                            lng("gold"),          lng("_exp"),
                                            lng("sex"),           lng("_member"),
                                            lng("_logoId"),       lng("_picType"),
                                            lng("_capTure"),      lng("_level"),
                                            lng("_desk"),         lng("_btPlayOrd"),
                                            lng("_statue"),       lng("_isNetCut"),
                                            lng("_isCanWatch"),   lng("_winCount"),
                                            lng("_lostCount"),    lng("_dogFall"),
                                            lng("_escCount"),     lng("_propArr", 5),
                                            lng("_logonTime"),    optional(txt("_picUrl", 100))}};
  // 16 bytes, or 32 when the password field is present.
  static const Layout userAction{
      "UserAction", {lng("userId"), lng("actionType"), lng("desk"), lng("_btPlayOrd"), optional(txt("password", 16))}};
  static const Layout roomError{"RoomError", {lng("typer"), txt("text", 52)}};
  static const Layout leaveRoom{"LeaveRoom", {lng("userId")}};
  static const Layout recordResult{
      "RecordResult", {lng("userId"), lng("addPoint"), lng("isWin"), lng("isLost"), lng("isDraw"), lng("isFlee")}};
  static const Layout deleteTable{"DeleteTable", {lng("roomId"), lng("tableId")}};
  add(2, 1, D::ToServer, enterRoom);
  add(2, 1, D::ToClient, enterRoom);
  add(2, 2, D::ToClient, userInfo);
  both(2, 3, userAction);
  add(2, 4, D::ToClient, roomError);
  both(2, 5, leaveRoom);
  add(2, 6, D::ToClient, empty("GameStart"));
  add(2, 7, D::ToClient, empty("GameOver"));
  add(2, 8, D::ToClient, recordResult);
  // Two sub commands carry the same record, so both entries point at one layout.
  add(2, 12, D::ToClient, createRoomData());
  add(2, 13, D::ToClient, createRoomData());
  add(2, 14, D::ToClient, deleteTable);
  add(2, 15, D::ToClient, empty("AutoBack"));
  add(2, 110, D::ToClient, empty("TooLongTime"));

  // Desk messages, main command 3.
  static const Layout gameData{"GameData", {optional(rec("snapshot", tableSnapshot()))}};
  // A Rest field has no size of its own and counts as 0, so size() says nothing about the length
  // of a frame.
  static const Layout frame{"CaptureData", {Field{"frame", FieldKind::Rest, 0, 0, nullptr, false}}};
  // The only field is optional, so size() is 0 here although a snapshot takes 1440 bytes.
  add(3, 1, D::ToClient, gameData);
  both(3, 2, talkRecord());
  both(3, 255, frame);

  // Game messages, main command 4.
  static const Layout gameBegin{"GameBeginRecord",
                                {lng("bankBtSeat"), cards("cardArr"), lng("roomMode"), lng("leftLiuZi")}};
  // 668 bytes. The three-element userCardArr alone takes 252 of them, and the 23 numbers of
  // xiArray take 92.
  static const Layout gameEnd{"GameEndRecord",
                              {lng("card"), group("huCpgData"), lng("huBtSeat"), lng("fee"), lng("pointArr", 3),
                               cards("diPai"), cards("userCardArr", 3), groups("cpgDataListOb"), lng("roomMode"),
                               lng("yingXi"), lng("xiArray", 23), lng("allLiuZi"), lng("leftLiuZi")}};
  static const Layout animation{"AnimationRecord",
                                {lng("btSeat"), lng("card"), lng("animationType"), groups("cpgDataListOb")}};
  static const Layout outCard{"OutCardRequest", {lng("seat"), lng("card")}};
  static const Layout operate{"OperateRequest",
                              {lng("code"), lng("seat"), lng("_prevOutCardUserBtSeat"), groups("cpgDataListOb")}};
  add(4, 80, D::ToClient, turnRecord());
  add(4, 100, D::ToClient, gameBegin);
  add(4, 104, D::ToClient, gameEnd);
  add(4, 110, D::ToServer, outCard);
  // Sub command 111 has a different layout in each direction: a turn record to the client and an
  // operate request to the server. The direction therefore has to be part of the key.
  add(4, 111, D::ToClient, turnRecord());
  add(4, 111, D::ToServer, operate);
  add(4, 115, D::ToClient, animation);
  add(4, 119, D::ToServer, empty("ReFightInfo"));

  // News, main command 5.
  for (int s = 1; s <= 3; ++s) add(5, s, D::ToClient, talkRecord());
  return v;
}

}  // namespace

// Gives the size of one element and ignores count, which Layout::size multiplies in. Card lists
// and group lists have a fixed size, however many cards they hold.
int fieldSize(const Field& f) {
  switch (f.kind) {
    case FieldKind::Long:
      return 4;
    case FieldKind::Text:
      return f.width;
    case FieldKind::CardList:
      return 84;
    case FieldKind::CardGroup:
      return 24;
    case FieldKind::GroupList:
      return 176;
    case FieldKind::Record:
      // Recurses through Layout::size, so a record must never contain itself, directly or through
      // another one.
      return f.record->size();
    case FieldKind::Rest:
      return 0;
  }
  return 0;
}

// The smallest size of the message, as optional fields are left out. A count of 0 is taken as 1,
// so cards("userHandCardArr", 3) adds 252 and cards("cardArr") adds 84.
int Layout::size() const {
  int n = 0;
  for (const Field& f : fields) {
    if (!f.optional) n += fieldSize(f) * (f.count > 0 ? f.count : 1);
  }
  return n;
}

// Looks at the top level only, with an exact match on the name. In the snapshot "outTurn" is
// found, but the "iAction" inside it gives nullptr. The result points into this layout and lives
// no longer than it.
const Field* Layout::field(const std::string& fieldName) const {
  for (const Field& f : fields) {
    if (f.name == fieldName) return &f;
  }
  return nullptr;
}

// The first call builds the table and later calls return the same one. Initialising a local static
// is thread-safe, which also covers the deque that empty fills.
const std::vector<LayoutEntry>& allLayouts() {
  static const std::vector<LayoutEntry> entries = build();
  return entries;
}

// A linear search where the first match wins, so a second entry with the same key would never be
// reached. A null result means that the message is not registered in that direction; a message
// without a body returns a layout with no fields instead. For example, 2/6 is found towards the
// client but not towards the server.
const Layout* findLayout(int main, int sub, Direction direction) {
  for (const LayoutEntry& e : allLayouts()) {
    if (e.main == main && e.sub == sub && e.direction == direction) return e.layout;
  }
  return nullptr;
}

}  // namespace peer
