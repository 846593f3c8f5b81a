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
#include "tests/support/TestPaths.h"
#include "tests/app/model/single/DropSingletons.h"

namespace application {
namespace {

void click(const std::shared_ptr<platform::DisplayObject>& node) {
  ASSERT_NE(node, nullptr);
  platform::PointerEvent event(platform::PointerEvent::kClick, node->localToGlobal({1, 1}), true, false);
  node->dispatchEvent(event);
}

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
  bool loaded = true;
  int exits = 0;
  std::shared_ptr<platform::Stage> stage = std::make_shared<platform::Stage>();
  std::shared_ptr<WindowsCommonListView> windows;

  void SetUp() override {
    for (const char* name : {"load", "hall"}) {
      const auto path = std::filesystem::path(testsupport::distDir()) / "resource/lbx" / (std::string(name) + ".lbx");
      std::ifstream in(path, std::ios::binary);
      const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
      auto package = platform::Package::read(bytes, name);
      if (!package) {
        loaded = false;
        continue;
      }
      space.add(std::move(package));
    }
    if (!loaded) {
      GTEST_SKIP() << "the lobby's art is not built";
    }
    LibData::instance()->setSymbolSource([this](const std::string& name) { return space.make(name); });
    windows = WindowsCommonListView::create(scope, &loop, [this] { ++exits; });
    stage->addChild(windows);
  }
  void TearDown() override {
    if (windows) {
      windows->dispose();
    }
    LibData::instance()->setSymbolSource(nullptr);
    testsupport::dropSingletons();
  }

  std::shared_ptr<app::AbstractWindowsView> top() const {
    const auto names = windows->windowNames();
    return names.empty() ? nullptr : windows->GetWindow(names.back());
  }
  std::shared_ptr<platform::BitmapData> shoot(const std::string& file) {
    loop.advance(600);  // the scale-in has ended
    auto image = platform::drawToImage(*stage, 1920, 1080, {.background = 0xFF203040});
    const auto folder = std::filesystem::path(testsupport::distDir()).parent_path() / "screenshots";
    std::filesystem::create_directories(folder);
    EXPECT_TRUE(image->savePng((folder / file).string()));
    return image;
  }
};

TEST_F(LobbyWindowsTest, TheBusyWindowIsOnlyOneCentredAndHasNoTimeOut) {
  windows->ShowBusy("正在检查版本");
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
  windows->ClearWindow("busy");
  EXPECT_TRUE(windows->windowNames().empty());
}

TEST_F(LobbyWindowsTest, TwoAlertsAreBothShownEachClosingByItsOwnOk) {
  windows->ShowWindow("第一");
  windows->ShowWindow("第二");
  const auto names = windows->windowNames();
  ASSERT_EQ(names.size(), 3u);
  EXPECT_EQ(names[0], "mask");
  const auto second = windows->GetWindow(names[2]);
  click(part(windows->GetWindow(names[1]), "btnOk"));
  EXPECT_EQ(windows->windowNames(), (std::vector<std::string>{"mask", names[2]}));
  click(part(second, "btnOk"));
  EXPECT_TRUE(windows->windowNames().empty()) << "the mask goes with the last";
}

TEST_F(LobbyWindowsTest, TheQuestionsButtonsStandTwentyPixelsEitherSideOfTheMiddle) {
  windows->showAskWindow("确定需要退出吗?", {}, {});
  const auto ask = top();
  const auto ok = part(ask, "btnOk");
  const auto cancel = part(ask, "btnCancel");
  ASSERT_TRUE(ok && cancel);
  EXPECT_TRUE(cancel->visible());
  EXPECT_DOUBLE_EQ(ok->x(), ask->width() / 2 - ok->width() - 20);
  EXPECT_DOUBLE_EQ(cancel->x(), ask->width() / 2 + 20);
}

TEST_F(LobbyWindowsTest, TheBackKeysQuestionEndsTheLobbyOnOkAndOnlyClosesOnCancel) {
  windows->showAskQuit("确定需要退出吗?");
  click(part(top(), "btnCancel"));
  EXPECT_EQ(exits, 0);
  EXPECT_TRUE(windows->windowNames().empty());
  windows->showAskQuit("确定需要退出吗?");
  click(part(top(), "btnOk"));
  EXPECT_EQ(exits, 1);
}

TEST_F(LobbyWindowsTest, OkAnswersWhileTheQuestionIsOpenAndCancelAfterItClosed) {
  std::vector<std::string> seen;
  std::string asked;
  auto record = [&](const char* answer) {
    return [this, &seen, &asked, answer](platform::Event& event) {
      EXPECT_EQ(event.type(), std::string(answer) == "agree" ? Events::AGREE_ASK_VIEW : Events::CANCEL_ASK_VIEW);
      seen.push_back(std::string(answer) + (windows->GetWindow(asked) ? " open" : " closed"));
    };
  };
  windows->showAskWindow("发现新版本", record("agree"), record("cancel"));
  asked = top()->Name();
  click(part(top(), "btnOk"));
  windows->showAskWindow("发现新版本", record("agree"), record("cancel"));
  asked = top()->Name();
  click(part(top(), "btnCancel"));
  EXPECT_EQ(seen, (std::vector<std::string>{"agree open", "cancel closed"}));
  EXPECT_TRUE(windows->windowNames().empty());
}

TEST_F(LobbyWindowsTest, TheMultiOpenAlertAsksThePageToCloseInsteadOfClosing) {
  std::vector<std::string> asked;
  windows->addEventListener(Events::OPER_WEB, [&](platform::Event& event) {
    if (const auto* data = static_cast<app::HasDataEvent&>(event).dataAs<OperWebData>()) {
      asked.push_back(data->type);
    }
  });
  windows->ShowWindow(PublicStaticData::MUL_LINK_TEXT);
  click(part(top(), "btnOk"));
  EXPECT_EQ(asked, (std::vector<std::string>{"closeSelf"}));
  EXPECT_EQ(windows->windowNames().size(), 2u) << "the alert stays open";
}

TEST_F(LobbyWindowsTest, AMissingSymbolIsAnErrorThatTheLoopsGuardTurnsIntoOneLine) {
  LibData::instance()->setSymbolSource(
      [this](const std::string& name) { return name == "busy_link" ? nullptr : space.make(name); });
  EXPECT_THROW(windows->ShowBusy("x"), MissingSymbol);
  bool later = false;
  testsupport::captureDiagnostics();
  loop.post([this] { windows->ShowBusy("x"); });
  loop.post([&] { later = true; });
  loop.settle();
  const std::string log = testsupport::capturedDiagnostics();
  EXPECT_TRUE(later);
  EXPECT_EQ(std::count(log.begin(), log.end(), '\n'), 1) << log;
  EXPECT_NE(log.find("busy_link"), std::string::npos) << log;
}

TEST_F(LobbyWindowsTest, TheLoadingBarShowsNothingUntilItsPackageIsInThenThePercent) {
  LibData::instance()->setSymbolSource([](const std::string&) { return nullptr; });
  auto loading = std::make_shared<LoadingView>();
  loading->update(30);
  EXPECT_EQ(loading->art(), nullptr) << "before the loading package: nothing, and no error";
  LibData::instance()->setSymbolSource([this](const std::string& name) { return space.make(name); });
  loading->update(42);
  ASSERT_NE(loading->art(), nullptr);
  EXPECT_EQ(app::ArtParts::textPart(loading->art(), "loadTxt")->plainText(), "42%");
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
  stage->pointerMove({520, 410});
  tip.show("提示文字", 0.8, target);
  ASSERT_EQ(layer->numChildren(), 2);
  const auto bg = layer->getChildAt(0);
  EXPECT_DOUBLE_EQ(bg->width(), tip.tipText()->width() + 12);
  EXPECT_DOUBLE_EQ(bg->height(), tip.tipText()->height() + 6);
  EXPECT_DOUBLE_EQ(bg->alpha(), 1) << "the art's look: the alpha is kept only";
  EXPECT_DOUBLE_EQ(tip.bgAlpha(), 0.8);
  EXPECT_DOUBLE_EQ(layer->x(), 520);
  EXPECT_DOUBLE_EQ(layer->y(), 400 - layer->height());
  tip.show("", 0.5, target);
  EXPECT_FALSE(layer->visible());
}

TEST_F(LobbyWindowsTest, PicturesOfALobbyAlertAndQuestion) {
  const auto empty = platform::drawToImage(*stage, 1920, 1080, {.background = 0xFF203040});
  windows->ShowWindow("<Color=255>网络错误</>，请检查连接情况后重新登陆!");
  const auto alert = shoot("lobby-alert.png");
  EXPECT_NE(alert->pixel(960, 540), empty->pixel(960, 540));
  EXPECT_EQ(alert->pixel(20, 20), empty->pixel(20, 20)) << "the mask shows nothing";
  windows->ClearAllWindow();
  windows->showAskWindow("发现新版本，是否更新？", {}, {});
  const auto question = shoot("lobby-question.png");
  EXPECT_NE(question->pixel(960, 540), empty->pixel(960, 540));
}

}  // namespace
}  // namespace application
