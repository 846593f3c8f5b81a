// The lobby's window stack: where it differs from the module's, and headless pictures of a lobby alert and
// question for review (screenshots/lobby-alert.png, screenshots/lobby-question.png).
#include "application/view/windows/WindowsCommonListView.h"

#include <gtest/gtest.h>

#include "tests/support/Diagnostics.h"

#include <filesystem>
#include <fstream>
#include <iterator>

#include "app/event/HasDataEvent.h"
#include "app/view/common/ArtParts.h"
#include "application/event/EventData.h"
#include "application/event/Events.h"
#include "application/model/PublicStaticData.h"
#include "application/model/single/LibData.h"
#include "application/view/common/GlobalTipControl.h"
#include "application/view/loading/LoadingView.h"
#include "application/view/login/CheckBox.h"
#include "application/view/login/LoginView.h"
#include "application/view/login/RegistView.h"
#include "application/model/single/ConfigData.h"
#include "app/event/WindowEvents.h"
#include "platform/codec/Md5.h"
#include "application/view/windows/AlertView.h"
#include "application/view/windows/AskView.h"
#include "application/view/windows/BusyView.h"
#include "platform/assets/Package.h"
#include "platform/assets/SymbolSpace.h"
#include "platform/core/Loop.h"
#include "platform/core/ManualClock.h"
#include "platform/core/Scope.h"
#include "platform/display/BitmapData.h"
#include "platform/display/DrawToImage.h"
#include "platform/display/PointerEvent.h"
#include "platform/display/Sprite.h"
#include "platform/display/Stage.h"
#include "platform/display/TextField.h"
#include "tests/application/LobbyArt.h"
#include "tests/support/TestPaths.h"
#include "tests/app/model/single/DropSingletons.h"

namespace application {
namespace {

// Exercises the lobby's window stack and the windows it opens with their built art, along with the
// loading bar and the tip. A test opens a window, finds a button or field by its name in the art,
// clicks or types, and then checks the window names, the exit counter or the events that reached
// the stack. SetUp fills the symbol space and makes it LibData's source before the stack is
// created, because windows build their art from that lookup and an absent symbol throws. The clock
// is manual, so time passes when a test advances the loop.
void click(const std::shared_ptr<platform::DisplayObject>& node) {
  ASSERT_NE(node, nullptr);
  platform::PointerEvent event(platform::PointerEvent::kClick, node->localToGlobal({1, 1}), true, false);
  node->dispatchEvent(event);
}

// Finds a named child in the art of an alert or question. The window must be one of those, since
// the result of the cast is used unchecked; login and registration windows go through
// ArtParts::part instead. Art that is not a container gives null, which click() reports as a
// failure.
std::shared_ptr<platform::DisplayObject> part(const std::shared_ptr<app::AbstractWindowsView>& window,
                                              const std::string& name) {
  const auto art = std::dynamic_pointer_cast<app::AlertView>(window)->art();
  const auto container = std::dynamic_pointer_cast<platform::DisplayObjectContainer>(art);
  return container ? container->getChildByName(name) : nullptr;
}

// The lobby's built art (resource/lbx/load.lbx and hall.lbx) in the lobby's symbol lookup.
class LobbyWindowsTest : public ::testing::Test {
 protected:
  platform::ManualClock clock;
  platform::Loop loop{clock};
  platform::Scope scope;
  platform::SymbolSpace space{platform::SymbolSpace::Missing::None};
  // Counts how often the stack called the quit callback it was given in SetUp.
  int exits = 0;
  std::shared_ptr<platform::Stage> stage = std::make_shared<platform::Stage>();
  std::shared_ptr<WindowsCommonListView> windows;

  void SetUp() override {
    if (!testsupport::addLobbyArt(space)) {
      GTEST_SKIP() << "the lobby's art is not built";
    }
    // The lambda uses this fixture's symbol space, so TearDown has to remove it from the singleton
    // before the fixture is destroyed.
    LibData::instance()->setSymbolSource([this](const std::string& name) { return space.make(name); });
    windows = WindowsCommonListView::create(scope, &loop, [this] { ++exits; });
    stage->addChild(windows);
  }
  void TearDown() override {
    // There is no stack when SetUp skipped the test, but TearDown runs all the same.
    if (windows) {
      windows->dispose();
    }
    LibData::instance()->setSymbolSource(nullptr);
    testsupport::dropSingletons();
  }

  // The window opened last: names come in stacking order with the mask first. Null when nothing is
  // open.
  std::shared_ptr<app::AbstractWindowsView> top() const {
    const auto names = windows->windowNames();
    return names.empty() ? nullptr : windows->GetWindow(names.back());
  }
  std::shared_ptr<platform::BitmapData> shoot(const std::string& file) {
    loop.advance(600);  // the scale-in has ended
    auto image = platform::drawToImage(*stage, 1920, 1080, {.background = 0xFF203040});
    const auto folder = std::filesystem::path(testsupport::distDir()).parent_path() / "screenshots";
    std::filesystem::create_directories(folder);
    // EXPECT and not ASSERT, because a fatal assertion returns without a value and does not
    // compile in a function that returns one.
    EXPECT_TRUE(image->savePng((folder / file).string()));
    return image;
  }
};

TEST_F(LobbyWindowsTest, TheBusyWindowIsOnlyOneCentredAndHasNoTimeOut) {
  windows->ShowBusy("正在检查版本");
  // The second request finds a busy window already open: it adds none and leaves the first text
  // alone.
  windows->ShowBusy("登陆中");
  EXPECT_EQ(windows->windowNames(), (std::vector<std::string>{"mask", "busy"}));
  const auto busy = std::dynamic_pointer_cast<BusyView>(windows->GetWindow("busy"));
  ASSERT_TRUE(busy);
  EXPECT_EQ(busy->busyText(), "正在检查版本") << "the open one keeps its text";
  EXPECT_DOUBLE_EQ(busy->x(), (PublicStaticData::STAGE_W - busy->width()) / 2);
  EXPECT_DOUBLE_EQ(busy->y(), (PublicStaticData::STAGE_H - busy->height()) / 2);
  EXPECT_TRUE(busy->IsOnlyOne());
  EXPECT_FALSE(busy->IsNeedScaleShow());
  loop.advance(120000);
  EXPECT_EQ(windows->windowNames(), (std::vector<std::string>{"mask", "busy"})) << "no time-out";
  // Closing the last real window takes the mask with it, so the list ends up empty and not just
  // without "busy".
  windows->ClearWindow("busy");
  EXPECT_TRUE(windows->windowNames().empty());
}

TEST_F(LobbyWindowsTest, TwoAlertsAreBothShownEachClosingByItsOwnOk) {
  windows->ShowWindow("第一");
  windows->ShowWindow("第二");
  const auto names = windows->windowNames();
  // The mask and the two alerts. An alert's name is read from the list because the stack chooses
  // it, while "mask" and "busy" are fixed.
  ASSERT_EQ(names.size(), 3u);
  EXPECT_EQ(names[0], "mask");
  const auto second = windows->GetWindow(names[2]);
  click(part(windows->GetWindow(names[1]), "btnOk"));
  EXPECT_EQ(windows->windowNames(), (std::vector<std::string>{"mask", names[2]}));
  click(part(second, "btnOk"));
  EXPECT_TRUE(windows->windowNames().empty()) << "the mask goes with the last";
}

TEST_F(LobbyWindowsTest, TheQuestionsButtonsStandTwentyPixelsEitherSideOfTheMiddle) {
  // Both answers are left without a handler; the question must still open and lay out its buttons.
  windows->showAskWindow("确定需要退出吗?", {}, {});
  const auto ask = top();
  const auto ok = part(ask, "btnOk");
  const auto cancel = part(ask, "btnCancel");
  ASSERT_TRUE(ok && cancel);
  EXPECT_TRUE(cancel->visible());
  // For a window 400 wide with an OK button 100 wide, OK starts at 200 - 100 - 20 = 80 and ends at
  // 180, while Cancel starts at 220. That leaves 40 pixels between them.
  EXPECT_DOUBLE_EQ(ok->x(), ask->width() / 2 - ok->width() - 20);
  EXPECT_DOUBLE_EQ(cancel->x(), ask->width() / 2 + 20);
}

TEST_F(LobbyWindowsTest, TheBackKeysQuestionEndsTheLobbyOnOkAndOnlyClosesOnCancel) {
  windows->showAskQuit("确定需要退出吗?");
  click(part(top(), "btnCancel"));
  EXPECT_EQ(exits, 0);
  EXPECT_TRUE(windows->windowNames().empty());
  // Cancel closed the first question, so a new one is opened to try OK.
  windows->showAskQuit("确定需要退出吗?");
  click(part(top(), "btnOk"));
  EXPECT_EQ(exits, 1);
}

TEST_F(LobbyWindowsTest, OkAnswersWhileTheQuestionIsOpenAndCancelAfterItClosed) {
  std::vector<std::string> seen;
  // Captured by reference because the name is known only after showAskWindow() has returned, which
  // is later than the handlers are made.
  std::string asked;
  auto record = [&](const char* answer) {
    return [this, &seen, &asked, answer](platform::Event& event) {
      EXPECT_EQ(event.type(), std::string(answer) == "agree" ? Events::AGREE_ASK_VIEW : Events::CANCEL_ASK_VIEW);
      // Looks the window up at the moment the answer arrives, which tells whether the handler ran
      // before or after the close.
      seen.push_back(std::string(answer) + (windows->GetWindow(asked) ? " open" : " closed"));
    };
  };
  windows->showAskWindow("发现新版本", record("agree"), record("cancel"));
  asked = top()->Name();
  click(part(top(), "btnOk"));
  windows->showAskWindow("发现新版本", record("agree"), record("cancel"));
  asked = top()->Name();
  click(part(top(), "btnCancel"));
  // OK's handler can still reach the open question, while Cancel's handler finds it gone. Code
  // that answers a question may depend on this order, so it must not be swapped.
  EXPECT_EQ(seen, (std::vector<std::string>{"agree open", "cancel closed"}));
  EXPECT_TRUE(windows->windowNames().empty());
}

TEST_F(LobbyWindowsTest, TheMultiOpenAlertAsksThePageToCloseInsteadOfClosing) {
  std::vector<std::string> asked;
  // The request is raised on the window stack itself, so whoever talks to the page listens there
  // and not on the alert.
  windows->addEventListener(Events::OPER_WEB, [&](platform::Event& event) {
    if (const auto* data = static_cast<app::HasDataEvent&>(event).dataAs<OperWebData>()) {
      asked.push_back(data->type);
    }
  });
  windows->ShowWindow(PublicStaticData::MUL_LINK_TEXT);
  click(part(top(), "btnOk"));
  EXPECT_EQ(asked, (std::vector<std::string>{"closeSelf"}));
  // The two are the mask and the alert.
  EXPECT_EQ(windows->windowNames().size(), 2u) << "the alert stays open";
}

TEST_F(LobbyWindowsTest, AMissingSymbolIsAnErrorThatTheLoopsGuardTurnsIntoOneLine) {
  // Every other symbol is still made as usual, so the error can only come from the busy window's
  // art.
  LibData::instance()->setSymbolSource(
      [this](const std::string& name) { return name == "busy_link" ? nullptr : space.make(name); });
  EXPECT_THROW(windows->ShowBusy("x"), MissingSymbol);
  bool later = false;
  testsupport::captureDiagnostics();
  loop.post([this] { windows->ShowBusy("x"); });
  // This second task shows that the loop carries on after the first one threw.
  loop.post([&] { later = true; });
  loop.settle();
  const std::string log = testsupport::capturedDiagnostics();
  EXPECT_TRUE(later);
  // One line break means one diagnostic line for the whole error, with no second report of it.
  EXPECT_EQ(std::count(log.begin(), log.end(), '\n'), 1) << log;
  EXPECT_NE(log.find("busy_link"), std::string::npos) << log;
}

TEST_F(LobbyWindowsTest, TheLoadingBarShowsNothingUntilItsPackageIsInThenThePercent) {
  // A source that finds nothing stands for the time before the package is loaded. The bar has to
  // accept this silently, while a window such as the busy one throws MissingSymbol.
  LibData::instance()->setSymbolSource([](const std::string&) { return nullptr; });
  auto loading = std::make_shared<LoadingView>();
  loading->update(30);
  EXPECT_EQ(loading->art(), nullptr) << "before the loading package: nothing, and no error";
  LibData::instance()->setSymbolSource([this](const std::string& name) { return space.make(name); });
  // The art is looked up again on a later update, so the bar appears without being created anew.
  loading->update(42);
  ASSERT_NE(loading->art(), nullptr);
  EXPECT_EQ(app::ArtParts::textPart(loading->art(), "loadTxt")->plainText(), "42%");
  // The percent is also the frame number: 42 writes "42%" and moves the art to frame 42.
  EXPECT_EQ(app::ArtParts::currentFrame(loading->art().get()), 42);
  EXPECT_DOUBLE_EQ(loading->art()->x(), (PublicStaticData::STAGE_W - loading->art()->width()) / 2);
  loading->dispose();
}

TEST_F(LobbyWindowsTest, TheTipsBackgroundIsItsArtResizedAroundTheTextAndKeepsItsLook) {
  auto layer = std::make_shared<platform::Sprite>();
  auto target = std::make_shared<platform::Sprite>();
  target->graphics().fillRect({0, 0, 100, 40}, 0x336699);
  target->setPosition(500, 400);
  stage->addChild(target);
  stage->addChild(layer);
  GlobalTipControl tip(layer);
  // The point lies inside the target, which covers 500 to 600 across and 400 to 440 down.
  stage->pointerMove({520, 410});
  tip.show("提示文字", 0.8, target);
  ASSERT_EQ(layer->numChildren(), 2);
  const auto bg = layer->getChildAt(0);
  // The background is 12 wider and 6 higher than the text: a text of 60 by 20 gets one of 72 by
  // 26.
  EXPECT_DOUBLE_EQ(bg->width(), tip.tipText()->width() + 12);
  EXPECT_DOUBLE_EQ(bg->height(), tip.tipText()->height() + 6);
  EXPECT_DOUBLE_EQ(bg->alpha(), 1) << "the art's look: the alpha is kept only";
  EXPECT_DOUBLE_EQ(tip.bgAlpha(), 0.8);
  EXPECT_DOUBLE_EQ(layer->x(), 520);
  // The tip takes its x from the pointer, 520, but its y from the target: its bottom edge rests on
  // the target's top at 400, wherever the pointer is within it.
  EXPECT_DOUBLE_EQ(layer->y(), 400 - layer->height());
  // An empty text is the way to hide the tip.
  tip.show("", 0.5, target);
  EXPECT_FALSE(layer->visible());
}

// What the account windows raise, as it reaches the window stack.
struct Raised {
  // Kept in the order heard, so a test can require the busy notice to come before the request.
  std::vector<std::string> types;
  std::vector<std::string> alerts;
  std::vector<LobbySendRequest> sent;
};

// Listens on the stack for the three events and sorts what they carry into the lists. The
// listeners keep a reference to raised, so it must stay alive as long as these events can be
// raised.
void record(const std::shared_ptr<WindowsCommonListView>& windows, Raised& raised) {
  for (const char* type : {Events::SHOW_GLOBAL_ALERT, Events::SHOW_GLOBAL_BUSY, Events::SEND_DATA_HTO_SERVER}) {
    windows->addEventListener(type, [&raised](platform::Event& event) {
      raised.types.push_back(event.type());
      auto& data = static_cast<app::HasDataEvent&>(event);
      // A busy notice carries the same data type as an alert, so its text lands in alerts too; the
      // registration test relies on that.
      if (const auto* alert = data.dataAs<app::AlertData>()) raised.alerts.push_back(alert->value);
      if (const auto* request = data.dataAs<LobbySendRequest>()) raised.sent.push_back(*request);
    });
  }
}

// Throws if the item holds something other than a string, which fails the test.
std::string textOf(const app::SendItem& item) { return std::get<std::string>(item.data); }

TEST_F(LobbyWindowsTest, TheLoginWindowChecksItsFieldsAndSendsTheDigest) {
  Raised raised;
  record(windows, raised);
  windows->showLogin();
  windows->showLogin();
  const auto login = std::dynamic_pointer_cast<LoginView>(windows->GetWindow(LoginView::NAME));
  ASSERT_NE(login, nullptr);
  const auto names = windows->windowNames();
  // Showing the login window twice must leave a single one in the stack.
  EXPECT_EQ(std::count(names.begin(), names.end(), "login"), 1);
  EXPECT_EQ(login->errorLine()->plainText(), "");
  EXPECT_FALSE(app::ArtParts::part(login->art(), "iconWrongName")->visible());
  EXPECT_EQ(app::ArtParts::part(login->art(), "mcRember"), nullptr) << "the box takes its place";
  EXPECT_TRUE(login->passwordField()->displayAsPassword());
  EXPECT_EQ(login->passwordField()->maxChars(), 24u);
  EXPECT_EQ(login->passwordField()->restrict(), std::optional<std::string>("a-zA-Z_0-9"));

  // The name is checked before the password, and the first failure ends the press: with both
  // fields empty only the name's message appears.
  login->loginPress();
  EXPECT_EQ(login->errorLine()->plainText(), LoginView::NO_NAME_TEXT);
  login->nameField()->setText("tester");
  login->loginPress();
  EXPECT_EQ(login->errorLine()->plainText(), LoginView::NO_PASSWORD_TEXT);
  EXPECT_TRUE(raised.types.empty()) << "nothing sent";
  login->passwordField()->setText("tester1");
  login->loginPress();
  ASSERT_EQ(raised.types, (std::vector<std::string>{Events::SHOW_GLOBAL_BUSY, Events::SEND_DATA_HTO_SERVER}));
  ASSERT_EQ(raised.sent.size(), 1u);
  EXPECT_EQ(raised.sent[0].subCommand, 3);
  // The password goes out as its MD5 digest in hex, not as typed.
  EXPECT_EQ(textOf(raised.sent[0].sendData[3]), platform::md5Hex("tester1"));
}

TEST_F(LobbyWindowsTest, TheRememberBoxFlipsOnAPressAndShowsItsFrames) {
  windows->showLogin();
  const auto login = std::dynamic_pointer_cast<LoginView>(windows->GetWindow(LoginView::NAME));
  ASSERT_NE(login, nullptr);
  const auto box = login->rememberBox();
  EXPECT_EQ(app::ArtParts::currentFrame(box->art().get()), 1);
  // Dereferencing the pointer gives an lvalue that dispatchEvent can take by reference, and the
  // event lives until the statement ends.
  box->dispatchEvent(
      *std::make_unique<platform::PointerEvent>(platform::PointerEvent::kOver, platform::Point{0, 0}, true, false));
  EXPECT_EQ(app::ArtParts::currentFrame(box->art().get()), 2);
  box->dispatchEvent(
      *std::make_unique<platform::PointerEvent>(platform::PointerEvent::kDown, platform::Point{0, 0}, true, false));
  // The box flips on the press itself; no release or click is sent.
  EXPECT_TRUE(box->isSelect());
  // The frames seen here are 1 for unticked, 2 for unticked with the pointer over it and 4 for
  // ticked.
  EXPECT_EQ(app::ArtParts::currentFrame(box->art().get()), 4);
  box->dispatchEvent(
      *std::make_unique<platform::PointerEvent>(platform::PointerEvent::kOut, platform::Point{0, 0}, true, false));
  EXPECT_EQ(app::ArtParts::currentFrame(box->art().get()), 4) << "ticked: the pointer changes nothing";
}

TEST_F(LobbyWindowsTest, TheRegistrationButtonAndTheCloseButtonSwapTheTwoWindows) {
  windows->showLogin();
  click(app::ArtParts::part(std::dynamic_pointer_cast<LoginView>(windows->GetWindow(LoginView::NAME))->art(),
                            "btnRegist"));
  // The two account windows replace each other, so login has to be gone once registration is open.
  EXPECT_EQ(windows->GetWindow(LoginView::NAME), nullptr);
  const auto regist = windows->GetWindow(RegistView::NAME);
  ASSERT_NE(regist, nullptr);
  EXPECT_DOUBLE_EQ(regist->x(), (PublicStaticData::STAGE_W - regist->width()) / 2);
  // Closing registration leads back to login, so the player is not left without an account window.
  click(app::ArtParts::part(std::dynamic_pointer_cast<RegistView>(regist)->art(), "closeBtn"));
  EXPECT_EQ(windows->GetWindow(RegistView::NAME), nullptr);
  EXPECT_NE(windows->GetWindow(LoginView::NAME), nullptr);
}

TEST_F(LobbyWindowsTest, RegistrationChecksInOrderThenSendsTheRequest) {
  Raised raised;
  record(windows, raised);
  // The list is split at the bar, and a banned word counts anywhere in a name: "myadmin1" is
  // refused because it contains "admin".
  LibData::instance()->setBanWord("管理员|admin");
  windows->showRegist();
  const auto regist = std::dynamic_pointer_cast<RegistView>(windows->GetWindow(RegistView::NAME));
  ASSERT_NE(regist, nullptr);
  EXPECT_EQ(regist->passwordField()->maxChars(), 24u);
  EXPECT_EQ(regist->repeatField()->maxChars(), 24u);
  EXPECT_TRUE(regist->repeatField()->displayAsPassword());
  struct Case {
    const char* name;
    const char* pw1;
    const char* pw2;
    const char* alert;
  };
  // Each case breaks one rule and passes the others, so its alert names the rule. The pairs also
  // show the limits: a name of 3 characters is too short and 4 pass, a password of 5 is too short
  // and 6 pass.
  for (const Case& c : {Case{"abc", "123456", "123456", RegistView::NAME_SHORT_TEXT},
                        Case{"abcd", "12345", "12345", RegistView::PASSWORD_SHORT_TEXT},
                        Case{"abcd", "123456", "123457", RegistView::PASSWORDS_DIFFER_TEXT},
                        Case{"myadmin1", "123456", "123456", RegistView::BANNED_TEXT}}) {
    SCOPED_TRACE(c.name);
    // Emptied in place: the listeners refer to this object, and alerts from the case before must
    // not count.
    raised = {};
    regist->nameField()->setText(c.name);
    regist->passwordField()->setText(c.pw1);
    regist->repeatField()->setText(c.pw2);
    regist->registPress();
    EXPECT_EQ(raised.alerts, std::vector<std::string>{c.alert});
    EXPECT_TRUE(raised.sent.empty());
  }
  raised = {};
  regist->nameField()->setText("player_1");
  regist->passwordField()->setText("secret1");
  regist->repeatField()->setText("secret1");
  regist->registPress();
  ASSERT_EQ(raised.types, (std::vector<std::string>{Events::SHOW_GLOBAL_BUSY, Events::SEND_DATA_HTO_SERVER}));
  EXPECT_EQ(raised.alerts, std::vector<std::string>{RegistView::BUSY_TEXT});
  const auto& items = raised.sent.at(0).sendData;
  EXPECT_EQ(raised.sent[0].subCommand, 2);
  ASSERT_EQ(items.size(), 7u);
  EXPECT_EQ(textOf(items[1]), "player_1");
  EXPECT_EQ(items[1].len, 20);
  EXPECT_EQ(textOf(items[3]), platform::md5Hex("secret1"));
  // The hex digest is 32 characters long, so it fits this field with 4 to spare.
  EXPECT_EQ(items[3].len, 36);
  EXPECT_EQ(textOf(items[4]), "null");
  EXPECT_EQ(items[4].len, 32);
  // The name is also kept in ConfigData once the request has been sent.
  EXPECT_EQ(ConfigData::instance()->_registNikeName, "player_1");
  // The word list sits in the singleton and would go on refusing names after this test.
  LibData::instance()->_banWord.reset();
}

TEST_F(LobbyWindowsTest, ANameLongerThanItsFieldInWireBytesCannotBeTyped) {
  windows->showRegist();
  const auto regist = std::dynamic_pointer_cast<RegistView>(windows->GetWindow(RegistView::NAME));
  ASSERT_NE(regist, nullptr);
  // Read from the field and not written as a number, so the test still holds if the limit changes.
  const std::size_t limit = regist->nameField()->maxChars();
  ASSERT_GT(limit, 0u);
  // One short of the limit. With ASCII letters the byte count from size() equals the number of
  // characters.
  regist->nameField()->setText(std::string(limit - 1, 'a'));
  // Typed text goes to the focused field, so without this the input below would not reach the
  // name.
  stage->setFocus(regist->nameField());
  stage->textInput("b");
  // "b" takes the last free place, and "c" after it is dropped without pushing anything out.
  EXPECT_EQ(regist->nameField()->plainText().size(), limit);
  stage->textInput("c");
  EXPECT_EQ(regist->nameField()->plainText().size(), limit);
  stage->textInput("-");
  EXPECT_EQ(regist->nameField()->plainText().find('-'), std::string::npos);
}

TEST_F(LobbyWindowsTest, PicturesOfALobbyAlertAndQuestion) {
  // Taken before any window is open, as the picture the later ones are compared with.
  const auto empty = platform::drawToImage(*stage, 1920, 1080, {.background = 0xFF203040});
  windows->ShowWindow("<Color=255>网络错误</>，请检查连接情况后重新登陆!");
  const auto alert = shoot("lobby-alert.png");
  EXPECT_NE(alert->pixel(960, 540), empty->pixel(960, 540));
  // This corner lies outside the alert, where nothing but the mask covers it, so an unchanged
  // pixel shows that the mask is invisible.
  EXPECT_EQ(alert->pixel(20, 20), empty->pixel(20, 20)) << "the mask shows nothing";
  // Removes the alert so that the second picture holds the question alone.
  windows->ClearAllWindow();
  windows->showAskWindow("发现新版本，是否更新？", {}, {});
  const auto question = shoot("lobby-question.png");
  EXPECT_NE(question->pixel(960, 540), empty->pixel(960, 540));
}

}  // namespace
}  // namespace application
