// The files of the lobby's start-up: serverConfig.xml, keyWord.txt, littleGame.json and the version reply.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>
#include <string>
#include <vector>

#include "application/control/startup/KeyWordFile.h"
#include "application/control/startup/LittleGameFile.h"
#include "application/control/startup/ServerConfigFile.h"
#include "application/control/startup/UpdateFile.h"
#include "application/model/single/ConfigData.h"
#include "application/model/single/LibData.h"
#include "tests/support/TestPaths.h"

namespace application {
namespace {

// The tests hand text straight to the readers of the start-up files, with no loop or server
// involved. Some of it is the shipped files, loaded here from the distribution folder, the rest
// short strings made for one rule each. A reader whose text cannot be parsed returns an empty
// optional, while a readable text with odd values gives defaults or leaves entries out. Results
// that the rest of the lobby shares go on into the ConfigData and LibData singletons. A file that
// cannot be opened comes back from this helper as an empty string.
std::string shipped(const std::string& name) {
  std::ifstream in(std::filesystem::path(testsupport::distDir()) / "resource/config" / name, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// Puts a byte order mark before the XML and stray text after the root element, so each case built
// with it also shows that the reader accepts both.
std::string serverConfig(const std::string& params) {
  return "\xEF\xBB\xBF<?xml version=\"1.0\" encoding=\"utf-8\"?>\r\n<server><params>" + params +
         "</params></server>\r\n trailing";
}

TEST(ServerConfigFile, TheShippedFileNamesTheLoginServersPort5000AndNoDebug) {
  const auto file = ServerConfigFile::read(shipped("serverConfig.xml"));
  ASSERT_TRUE(file.has_value());
  EXPECT_EQ(file->loginServerPort, 5000);
  EXPECT_FALSE(file->isDebug);
  EXPECT_FALSE(file->isOpenCamera);
  EXPECT_TRUE(file->isCanOpenMulti);
  EXPECT_EQ(file->localServerIp, "127.0.0.1");
  EXPECT_FALSE(file->webBaseUrl.empty());
}

TEST(ServerConfigFile, DebugForcesTheCameraOffMultiOpenOnAndTheLocalServer) {
  struct Case {
    const char* name;
    std::string params;
    bool debug, camera, multi;
    std::string ip;
    int port;
  };
  const std::vector<Case> cases = {
      {"plain",
       "<isDebug>0</isDebug><isOpenCamera>1</isOpenCamera><isCanOpenMulti>0</isCanOpenMulti>"
       "<localServerIp>127.0.0.1</localServerIp><loginServerIp>login.example</loginServerIp>"
       "<loginServerPort>5000</loginServerPort>",
       false, true, false, "login.example", 5000},
      {"debug",
       "<isDebug>2</isDebug><isOpenCamera>1</isOpenCamera><isCanOpenMulti>0</isCanOpenMulti>"
       "<localServerIp>127.0.0.1</localServerIp><loginServerIp>login.example</loginServerIp>"
       "<loginServerPort>5001</loginServerPort>",
       true, false, true, "127.0.0.1", 5001},
      {"not numbers count as 0",
       "<isDebug>yes</isDebug><isOpenCamera>1x</isOpenCamera><loginServerPort>abc</loginServerPort>", false, false,
       false, "", 0},
      {"a port beyond int", "<loginServerPort>99999999999</loginServerPort>", false, false, false, "", 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const auto file = ServerConfigFile::read(serverConfig(c.params));
    ASSERT_TRUE(file.has_value());
    // One singleton serves all the cases, so values left by the one before must be overwritten:
    // the third case has to bring port 5001 and the debug flag of the second back to 0 and false.
    ConfigData& config = *ConfigData::instance();
    file->applyTo(config);
    EXPECT_EQ(config._isDebug, c.debug);
    EXPECT_EQ(config._isOpenCamera, c.camera);
    EXPECT_EQ(config._isCanOpenMulti, c.multi);
    EXPECT_EQ(config._loginServerIp, c.ip);
    EXPECT_EQ(config._loginServerPort, c.port);
  }
  EXPECT_FALSE(ServerConfigFile::read("<server><params>").has_value()) << "not well-formed: start-up stops";
}

TEST(ServerConfigFile, SettingsReplaceTheFilesValuesByName) {
  auto file = ServerConfigFile::read(shipped("serverConfig.xml"));
  ASSERT_TRUE(file.has_value());
  EXPECT_TRUE(file->set("serverConfig.loginServerIp", "127.0.0.1"));
  EXPECT_TRUE(file->set("serverConfig.loginServerPort", "15000"));
  EXPECT_TRUE(file->set("serverConfig.webBaseUrl", "http://127.0.0.1:8000"));
  // The return value tells whether the name is known. A field that does not exist is refused, and
  // so is a real one without its "serverConfig." prefix; the port checked below is still 15000.
  EXPECT_FALSE(file->set("serverConfig.nothing", "1"));
  EXPECT_FALSE(file->set("loginServerPort", "1"));
  EXPECT_EQ(file->loginServerIp, "127.0.0.1");
  EXPECT_EQ(file->loginServerPort, 15000);
  EXPECT_EQ(file->webBaseUrl, "http://127.0.0.1:8000");
}

TEST(KeyWordFile, NonEmptyCrLfLinesJoinedWithBars) {
  // The text becomes a search pattern, where an empty alternative would match every name. That is
  // why blank lines, a final line end and a byte order mark must leave nothing behind, and why a
  // file of blank lines gives an empty pattern.
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"甲\r\n乙\r\n", "甲|乙"},
      {"甲\r\n乙", "甲|乙"},
      {"甲\r\n\r\n乙\r\n\r\n", "甲|乙"},
      {"甲\n乙\n", "甲\n乙\n"},  // a lone LF ends no line: one alternative
      {"\xEF\xBB\xBF甲\r\n乙", "甲|乙"},
      {"", ""},
      {"\r\n\r\n", ""},
      {"a.b\r\n(c", "a.b|(c"},  // not escaped
  };
  for (const auto& [text, pattern] : cases) {
    EXPECT_EQ(KeyWordFile::pattern(text), pattern) << text;
  }
  EXPECT_EQ(KeyWordFile::pattern(shipped("keyWord.txt")).find('\r'), std::string::npos);
}

TEST(BanWords, CompiledOnceMatchingAnywhereLiterallyWhenNoPatternAndNothingWhenEmpty) {
  LibData& lib = *LibData::instance();
  struct Case {
    const char* name;
    std::string file;
    std::vector<std::string> banned, allowed;
  };
  // "xadminx" is banned because a word may stand anywhere in the name, "Admin" is allowed because
  // case counts. "gm\d+" works as a pattern and needs a digit. "a(b|[x" is not a valid pattern, so
  // its words are looked for as plain text: "za(bz" contains "a(b", while "ab" does not.
  const std::vector<Case> cases = {
      {"words", "管理员\r\nadmin\r\n", {"我是管理员", "xadminx"}, {"玩家", "Admin"}},
      {"patterns", "gm\\d+\r\n", {"gm12"}, {"gm"}},
      {"empty list", "", {}, {"管理员", ""}},
      {"only empty lines", "\r\n\r\n", {}, {"a"}},
      {"no pattern: literal", "a(b\r\n[x\r\n", {"za(bz", "[x"}, {"ab", "x"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Each call replaces the list before it: 管理员, banned by the first case, must be allowed again
    // under the empty list.
    lib.setBanWord(KeyWordFile::pattern(c.file));
    EXPECT_EQ(*lib._banWord, KeyWordFile::pattern(c.file)) << "the modules get the joined text";
    for (const auto& name : c.banned) EXPECT_TRUE(lib.banWords().search(name)) << name;
    for (const auto& name : c.allowed) EXPECT_FALSE(lib.banWords().search(name)) << name;
  }
  lib.setBanWord(KeyWordFile::pattern(shipped("keyWord.txt")));
  EXPECT_TRUE(lib.banWords().search("官方客服"));
  // The singleton outlives this test, so the text is unset for those that follow.
  lib._banWord.reset();
}

// The entries are pasted in as they are; the caller supplies the commas between them.
std::string littleGames(const std::string& entries) { return R"({"littleGame":{"game":[)" + entries + "]}}"; }

TEST(LittleGameFile, KeepsOnlyEntriesWhoseStoreNameSizeAndPictureAreSound) {
  const std::string good =
      R"({"name":"斗地主","id":201,"useTimes":7,"des":"","img":"http://127.0.0.1/a.png","w":800,"h":600,"text":"ddz_1"})";
  const auto list = LittleGameFile::read(littleGames(good));
  ASSERT_TRUE(list.has_value());
  ASSERT_EQ(list->size(), 1u);
  const LittleGameData& game = *list->front();
  EXPECT_EQ(game._name, "斗地主");
  EXPECT_EQ(game._id, 201);
  EXPECT_EQ(game._useTimes, 7);
  EXPECT_EQ(game._lbxAddress, "ddz_1");
  EXPECT_EQ(game._imgAddress, "http://127.0.0.1/a.png");
  EXPECT_EQ(game._w, 800);
  EXPECT_EQ(game._h, 600);

  struct Hostile {
    const char* name;
    std::string text, img;
    int w, h;
  };
  // Each row breaks a single rule and is sound otherwise, so a failure names the rule that no
  // longer holds. The store name takes no slash, dot path or blank, the size has limits on both
  // sides, and the picture must be a web address.
  const std::vector<Hostile> hostile = {
      {"a path", "../../lib/evil", "http://x/a.png", 800, 600},
      {"a slash", "a/b", "http://x/a.png", 800, 600},
      {"empty", "", "http://x/a.png", 800, 600},
      {"65 letters", std::string(65, 'a'), "http://x/a.png", 800, 600},
      {"a blank", "a b", "http://x/a.png", 800, 600},
      {"width 0", "ok", "http://x/a.png", 0, 600},
      {"width 1921", "ok", "http://x/a.png", 1921, 600},
      {"height 1081", "ok", "http://x/a.png", 800, 1081},
      {"negative", "ok", "http://x/a.png", 800, -1},
      {"a file picture", "ok", "file:///etc/passwd", 800, 600},
      {"no picture", "ok", "", 800, 600},
  };
  for (const auto& h : hostile) {
    SCOPED_TRACE(h.name);
    const std::string entry = R"({"name":"x","id":1,"text":")" + h.text + R"(","img":")" + h.img + R"(","w":)" +
                              std::to_string(h.w) + R"(,"h":)" + std::to_string(h.h) + "}";
    // The good entry comes after the bad one, so a size of 1 also shows that reading goes on past
    // an entry that was left out.
    const auto read = LittleGameFile::read(littleGames(entry + "," + good));
    ASSERT_TRUE(read.has_value());
    ASSERT_EQ(read->size(), 1u) << "only the good entry stays";
    EXPECT_EQ(read->front()->_lbxAddress, "ddz_1");
  }
  // Together with the rows above this fixes the ranges: 1 to 64 letters, width 1 to 1920, height 1
  // to 1080. 64 letters pass and 65 do not; 1920 passes and 1921 does not.
  const auto edge = LittleGameFile::read(
      littleGames(R"({"text":")" + std::string(64, 'Z') +
                  R"(","img":"https://x/p.jpg","w":1920,"h":1080},{"text":"a","img":"http://x","w":1,"h":1})"));
  ASSERT_TRUE(edge.has_value());
  EXPECT_EQ(edge->size(), 2u) << "the limits themselves are kept";
}

// The difference matters to a caller: an empty array is a valid answer with no games, whereas a
// missing member or one of the wrong type gives no list at all.
TEST(LittleGameFile, AnEmptyListIsAListAndAnythingElseNone) {
  const auto empty = LittleGameFile::read(littleGames(""));
  ASSERT_TRUE(empty.has_value());
  EXPECT_TRUE(empty->empty());
  for (const char* bad : {"", "not json", "{}", R"({"littleGame":{"game":{}}})", R"({"littleGame":[]})"}) {
    EXPECT_FALSE(LittleGameFile::read(bad).has_value()) << bad;
  }
  std::string many;
  // Running up to and including MAX_GAMES makes one entry more than the limit. The list is cut to
  // the limit, not refused.
  for (std::size_t i = 0; i <= LittleGameFile::MAX_GAMES; ++i) {
    many += std::string(i == 0 ? "" : ",") + R"({"text":"g","img":"http://x/p","w":1,"h":1})";
  }
  EXPECT_EQ(LittleGameFile::read(littleGames(many))->size(), LittleGameFile::MAX_GAMES);
}

// A line break and 21 blanks follow each piece, the last one too, but an empty description stays
// empty. Characters are counted, not bytes: the fifteen Chinese ones take 45 bytes in UTF-8 and
// still make one piece. A sixteenth starts a second piece of its own.
TEST(LittleGameFile, DescriptionsAreCutIntoPiecesOfFifteenCharacters) {
  const std::string tail = "\n" + std::string(21, ' ');
  const std::string fifteen = "一二三四五六七八九十一二三四五";
  EXPECT_EQ(LittleGameFile::rewrap(""), "");
  EXPECT_EQ(LittleGameFile::rewrap("abc"), "abc" + tail);
  EXPECT_EQ(LittleGameFile::rewrap(fifteen), fifteen + tail);
  EXPECT_EQ(LittleGameFile::rewrap(fifteen + "六"), fifteen + tail + "六" + tail);
  EXPECT_EQ(LittleGameFile::rewrap(std::string(30, 'a')), std::string(15, 'a') + tail + std::string(15, 'a') + tail);
}

// With 103 installed, a version must be strictly higher to ask at all, so 1.0.3 gives None. Once
// 1.0.4 asks, forceVer decides the kind: 1.0.1 lies below the installed version and only suggests,
// 1.0.3 equals it and forces. Text that is no number never leads to a question.
TEST(UpdateFile, TheQuestionFollowsTheInstalledVersion) {
  struct Case {
    const char* name;
    std::string reply;
    UpdateFile::Question question;
  };
  const std::string head = "<?xml version=\"1.0\"?><root>";
  const std::vector<Case> cases = {
      {"newer", head + "<update version=\"1.0.4\" forceVer=\"1.0.1\" url=\"u\"/></root>",
       UpdateFile::Question::Suggested},
      {"equal to forceVer", head + "<update version=\"1.0.4\" forceVer=\"1.0.3\" url=\"u\"/></root>",
       UpdateFile::Question::Forced},
      {"equal to version", head + "<update version=\"1.0.3\" forceVer=\"1.0.1\" url=\"u\"/></root>",
       UpdateFile::Question::None},
      {"no update element", head + "</root>", UpdateFile::Question::None},
      {"not numbers", head + "<update version=\"x\" forceVer=\"y\"/></root>", UpdateFile::Question::None},
      {"parts not weighed", head + "<update version=\"1.0.10\" forceVer=\"0\"/></root>",
       UpdateFile::Question::Suggested},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const auto file = UpdateFile::read(c.reply);
    ASSERT_TRUE(file.has_value());
    EXPECT_EQ(file->question(103), c.question);
  }
  // Attributes that are missing do not make the reply unreadable; only broken XML, as in the next
  // check, gives an empty optional.
  EXPECT_EQ(UpdateFile::read(head + "<update url=\"http://a/b\"/></root>")->url, "http://a/b");
  EXPECT_FALSE(UpdateFile::read("<root><update").has_value());
  // NaN compares false with every number, so an installed version that is unknown must not end in
  // a question.
  EXPECT_EQ(UpdateFile{}.question(std::numeric_limits<double>::quiet_NaN()), UpdateFile::Question::None);
}

// A portal entry may be a bare host or a full base address. Hosts are compared without regard to
// case, and the port is left out: an address without one matches the entry with port 8000.
TEST(UpdateFile, OnlyAPortalPageMayOpen) {
  const std::vector<std::string> portal = {"www.vantor.example", "vantor.example", "http://127.0.0.1:8000"};
  for (const char* ok : {"http://www.vantor.example/download.html", "https://vantor.example/d?v=2",
                         "HTTP://WWW.VANTOR.EXAMPLE/x", "http://127.0.0.1/download.html"}) {
    EXPECT_TRUE(UpdateFile::isDownloadAddress(ok, portal)) << ok;
  }
  // The whole host has to match, so one that merely begins with a portal's name is refused. In an
  // address with an @ the part before it is user information, and the host is what follows. Blanks
  // and control characters are refused anywhere, as are relative addresses and schemes other than
  // http and https.
  for (const char* bad :
       {"", "download.html", "/download.html", "file:///etc/passwd", "javascript:alert(1)", "http://evil.example/d",
        "http://www.vantor.example.evil.example/", "http://www.vantor.example@evil.example/",
        "http://www.vantor.example/a b", "http://www.vantor.example/\t", "http://www.vantor.example/\x01", "--help",
        "ftp://www.vantor.example/"}) {
    EXPECT_FALSE(UpdateFile::isDownloadAddress(bad, portal)) << bad;
  }
  // With no portal listed no address passes, not even a well-formed one.
  EXPECT_FALSE(UpdateFile::isDownloadAddress("http://www.vantor.example/", {}));
}

}  // namespace
}  // namespace application
