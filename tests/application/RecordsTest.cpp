// The lobby's game table, records and singletons.
#include <gtest/gtest.h>

#include "tests/support/Diagnostics.h"

#include <algorithm>
#include <stdexcept>

#include "application/model/PublicStaticData.h"
#include "application/model/SignInfo.h"
#include "application/model/single/ConfigData.h"
#include "application/model/single/LibData.h"
#include "application/model/single/WebData.h"
#include "application/VantorGameSettings.h"
#include "platform/core/Loop.h"
#include "platform/core/ManualClock.h"
#include "platform/display/Sprite.h"

namespace application {
namespace {

// The id, stem and display-name arrays are read with one shared index, which is the row's position
// and not the game id: game 9 sits at index 4.
TEST(GameTable, RowsAreParallelAndTheModuleStemFollowsTheGameId) {
  struct Row {
    int gameId;
    const char* stem;
    const char* display;
  };
  const Row rows[] = {{1, "GameKov", "Tolvane"}, {2, "GameRop", "Aldova"}, {3, "GameTiv", "Bresk"},
                      {4, "GameUl", "Corvane"},  {9, "GameSen", "Dulmo"},  {10, "GameJarb", "Esterin"}};
  // Asserted, since the loop uses this length to index the arrays.
  ASSERT_EQ(PublicStaticData::GAME_ID_ARR.size(), std::size(rows));
  for (std::size_t i = 0; i < std::size(rows); ++i) {
    EXPECT_EQ(PublicStaticData::GAME_ID_ARR[i], rows[i].gameId);
    EXPECT_EQ(PublicStaticData::GAME_ADD_ARR[i], rows[i].stem);
    EXPECT_EQ(PublicStaticData::GAME_CHINA_NAME_ARR[i], rows[i].display);
    EXPECT_EQ(PublicStaticData::moduleStem(rows[i].gameId), rows[i].stem);
  }
  EXPECT_EQ(PublicStaticData::GAME_KOV_ID, 1);
  EXPECT_EQ(PublicStaticData::GAME_SEN_ID, 9);
  // A game id not in the table has no module: a small game, or nothing.
  EXPECT_FALSE(PublicStaticData::moduleStem(5));
  EXPECT_FALSE(PublicStaticData::moduleStem(201));
  // Short codes by game id - 1, four empty slots between "ul" and "sen".
  EXPECT_EQ(PublicStaticData::GAME_NAME_ARR[0], "kov");
  EXPECT_EQ(PublicStaticData::GAME_NAME_ARR[4], "");
  // This array is indexed by id instead: game 9 is at 8 and game 10 at 9, with empty entries at 4
  // to 7. Using a row position from the tables above here would pick the wrong code.
  EXPECT_EQ(PublicStaticData::GAME_NAME_ARR[PublicStaticData::GAME_SEN_ID - 1], "sen");
  EXPECT_EQ(PublicStaticData::GAME_NAME_ARR[PublicStaticData::GAME_JARB_ID - 1], "jarb");
  EXPECT_EQ(PublicStaticData::LITTLE_GAME_ID_START, 200);
  EXPECT_EQ(PublicStaticData::STAGE_W, 1920);
  EXPECT_EQ(PublicStaticData::STAGE_H, 1080);
}

TEST(ConfigData, LookupsGiveTheFirstOfEqualIdsAndNoneForAMissingOne) {
  // The lobby's one instance, emptied again at the end.
  ConfigData& config = *ConfigData::instance();
  // The instance is shared by the whole process, so the test sets both lists itself and does not
  // rely on what ran before.
  config._littleGameList.clear();
  auto first = std::make_shared<GameData>();
  first->_gameId = 1;
  first->_gameName = "first";
  auto second = std::make_shared<GameData>();
  second->_gameId = 1;
  second->_gameName = "second";
  config._gameConnectArr = {first, second};
  // Compares pointers, so a match means the very object that was stored first and not merely one
  // with an equal id.
  EXPECT_EQ(config.getGameById(1), first);
  EXPECT_EQ(config.getGameById(2), nullptr);

  auto small = std::make_shared<LittleGameData>();
  small->_id = 201;
  auto twin = std::make_shared<LittleGameData>();
  twin->_id = 201;
  config._littleGameList = {small, twin};
  EXPECT_EQ(config.getLittleGameById(201), small);
  EXPECT_EQ(config.getLittleGameById(202), nullptr);
  config._gameConnectArr.clear();
  config._littleGameList.clear();
}

// Reads the shared instance without resetting it, so it passes only while earlier tests in the
// process leave these fields at their starting values.
TEST(ConfigData, StartsWithTheSoundOnAndNobodyLoggedIn) {
  const auto config = ConfigData::instance();
  EXPECT_TRUE(config->_isOpenSound);
  EXPECT_FALSE(config->_isWebLogin);
  EXPECT_EQ(config->_myUserInfo, nullptr);
  EXPECT_EQ(config->signConfig, nullptr);
  EXPECT_FALSE(config->signGetSess);
  EXPECT_EQ(ConfigData::instance(), config) << "one instance for the lobby's life";
}

TEST(GameData, FindRoomGivesTheFirstRoomOfThatIdInArrivalOrder) {
  GameData game;
  // The default icon names are the same texts that gameRecord in LoginPayloads.h sends.
  EXPECT_EQ(game._gameIconButton, "ButtonKovra");
  EXPECT_EQ(game._gameIcon, "IconKovra");
  auto a = std::make_shared<app::RoomInfo>();
  a->_roomId = 7;
  auto b = std::make_shared<app::RoomInfo>();
  b->_roomId = 7;
  // The empty entry comes first on purpose: the search must step over it rather than read its id.
  game._roomInfoArr = {nullptr, a, b};
  EXPECT_EQ(game.findRoom(7), a);
  EXPECT_EQ(game.findRoom(8), nullptr);
}

TEST(SignInfo, DefaultsAndAReplyThatReplacesAllSevenRewards) {
  const SignInfo plain;
  EXPECT_EQ(plain.signDays, 0);
  EXPECT_FALSE(plain.isTodayCatched);
  EXPECT_EQ(plain.signConfig, (std::array<int, 7>{100, 200, 300, 400, 600, 800, 1000}));

  // Numbers may arrive as JSON numbers or as numeric strings, as with "3" for the day and "10" for
  // the second reward. Both end up as int.
  const SignInfo signedUp(nlohmann::json{{"ret", 0},
                                         {"day", "3"},
                                         {"point1", 5},
                                         {"point2", "10"},
                                         {"point3", 15},
                                         {"point4", 20},
                                         {"point5", 25},
                                         {"point6", 30},
                                         {"point7", 35}});
  EXPECT_EQ(signedUp.signDays, 3);
  EXPECT_EQ(signedUp.signConfig, (std::array<int, 7>{5, 10, 15, 20, 25, 30, 35}));
}

// A bad field falls back on its own and does not throw. "3x" is refused whole rather than read as
// 3, 1e30 and 9999999999999 do not fit an int (at most 2147483647), and null or absent rewards
// also keep their defaults.
TEST(SignInfo, HostileFieldsKeepTheirDefaults) {
  const SignInfo info(
      nlohmann::json{{"day", "3x"}, {"point1", 1e30}, {"point2", "9999999999999"}, {"point3", nullptr}});
  EXPECT_EQ(info.signDays, 0);
  EXPECT_EQ(info.signConfig, SignInfo::DEFAULT_REWARDS);
  // A reply that is not a JSON object at all is treated as one with no fields.
  EXPECT_EQ(SignInfo(nlohmann::json::array()).signConfig, SignInfo::DEFAULT_REWARDS);
}

TEST(WebData, ThePageDomainStartsAsThePortalsFirstHost) {
  // Compared with the current settings and not with a literal host, so the test holds for whatever
  // host is configured.
  EXPECT_EQ(WebData::instance()->_curDomain, VantorGameSettings::current().portalHost1);
}

TEST(LibData, AMissingSymbolRaisesAnErrorAndTheLoopsGuardKeepsTheLobbyGoing) {
  const auto lib = LibData::instance();
  // The source answers null for a name it does not know, and getClass turns that null into
  // MissingSymbol, so callers never receive a null object from it.
  lib->setSymbolSource([](const std::string& name) -> std::shared_ptr<platform::DisplayObject> {
    return name == "alert_link" ? std::make_shared<platform::Sprite>() : nullptr;
  });
  EXPECT_NE(lib->getClass("alert_link"), nullptr);
  EXPECT_THROW(lib->getClass("noSuchSymbol"), MissingSymbol);

  platform::ManualClock clock;
  platform::Loop loop{clock};
  bool later = false;
  // Capturing has to start before settle, which runs the posted callbacks and so produces the log
  // line.
  testsupport::captureDiagnostics();
  // Nothing in the callback catches the exception. It reaches the loop, which must log it and go
  // on to the next callback.
  loop.post([&] { lib->getClass("noSuchSymbol"); });
  loop.post([&] { later = true; });
  loop.settle();
  const std::string log = testsupport::capturedDiagnostics();
  EXPECT_TRUE(later) << "the callback after the failed one still runs";
  EXPECT_NE(log.find("noSuchSymbol"), std::string::npos) << log;
  // One newline means that the failure was reported once, on a single line.
  EXPECT_EQ(std::count(log.begin(), log.end(), '\n'), 1) << log;
  // LibData outlives this test, so the test's source is taken out again.
  lib->setSymbolSource(nullptr);
}

}  // namespace
}  // namespace application
