// The module's real views made and disposed many times, each at a random point of its life (seeded): the main
// view with its hall, table stand-in, window stack, alerts, questions, busy windows and the table dialog, fed
// server messages, clicks and time. Disposed from outside, by their owner's scope, or inside one of their own
// handlers. Under the sanitizers a dangling callback shows up here; the counts show nothing is left over.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <random>

#include "app/event/EventData.h"
#include "app/event/Events.h"
#include "app/event/Raise.h"
#include "app/event/WindowEvents.h"
#include "app/model/PublicStaticData.h"
#include "app/model/RoomInfo.h"
#include "app/model/UserInfo.h"
#include "app/view/View.h"
#include "app/view/common/ArtParts.h"
#include "app/view/fight/FightView.h"
#include "app/view/hall/HallView.h"
#include "app/view/hall/TableCheckPassView.h"
#include "app/view/windows/AlertView.h"
#include "app/view/windows/WindowsCommonListView.h"
#include "platform/core/EventDispatcher.h"
#include "platform/core/Loop.h"
#include "platform/core/ManualClock.h"
#include "platform/core/Scope.h"
#include "platform/display/PointerEvent.h"
#include "platform/display/Stage.h"
#include "tests/app/model/single/DropSingletons.h"
#include "tests/app/view/FakeArt.h"
#include "tests/app/view/RoomPackets.h"

namespace app {
namespace {

constexpr int OWN = 4242;

struct Counts {
  std::size_t displayObjects = platform::DisplayObject::liveCount();
  std::size_t listeners = platform::EventDispatcher::liveListenerCount();
};

void click(const std::shared_ptr<platform::DisplayObject>& node) {
  if (node) {
    platform::PointerEvent event(platform::PointerEvent::kClick, {1, 1}, true, false);
    node->dispatchEvent(event);
  }
}

// Everything a round needs: the module's scope (the loaded module's in a host), the main view inside a host
// stand-in, and what the host does when the module asks to leave.
class Round {
 public:
  Round(platform::Loop& loop, platform::Stage& stage, std::mt19937& rng) : loop_(loop), rng_(rng) {
    host_->setName("host");
    stage.addChild(host_);
    view_ = View::create(moduleScope_, &loop_);
    host_->addChild(view_);
    // The host disposes the module inside the handler of its leave request, when this round says so.
    host_->addEventListener(Events::SEND_DATA_TO_SERVER, [this](platform::Event&) {
      if (disposeOnSend_) {
        view_->dispose();
      }
    });
    host_->addEventListener(Events::QUIT_GAME, [this](platform::Event&) { view_->dispose(); });
    view_->showList();
  }

  ~Round() {
    view_->dispose();
    host_->dispose();
  }

  std::size_t liveCount() const { return moduleScope_.liveCount(); }

  void step() {
    switch (rng_() % 14) {
      case 0:
        raise(*hallView(), Events::SHOW_ALERT, AlertData{"房间已满"});
        break;
      case 1:
        raise(*hallView(), Events::ASK_ALERT, AskRequest{"forceQuit", {"确定吗？"}});
        break;
      case 2:
        raise(*hallView(), Events::SHOW_BUSY, AlertData{"正在提交.."});
        break;
      case 3:
        raise(*hallView(), Events::CHECK_PASS, TableCheckPassData{1, 1 + static_cast<int>(rng_() % 20)});
        break;
      case 4:
        clickInAWindow(rng_() % 2 == 0 ? "btnOk" : "btnCancel");
        break;
      case 5:
        click(ArtParts::part(hallView()->art(), "btnQuickJoin"));
        break;
      case 6:
        if (const auto dialog = hallView()->passDialog()) {
          click(ArtParts::part(dialog->getChildAt(0), rng_() % 2 == 0 ? "btnSubmit" : "btnClose"));
        }
        break;
      case 7:
        receive(2, 2, testsupport::playerRecord({.id = 100 + static_cast<int>(rng_() % 50), .nick = "客", .desk = 3}));
        break;
      case 8:
        enterTable();
        break;
      case 9:
        receive(4, 100);
        break;
      case 10:
        closeAWindow();
        break;
      case 11:
        raise(*hallView(), Events::SHOW_TIP, TipData{"提示", 0.8, hallView()});
        break;
      case 12:
        receive(2, 4, testsupport::roomError(static_cast<int>(rng_() % 3), "错误"));
        break;
      default:
        loop_.advance(static_cast<platform::Millis>(rng_() % 70000));
        break;
    }
  }

  // One of the ways a module's views end.
  void end() {
    switch (rng_() % 4) {
      case 0:
        view_->dispose();
        break;
      case 1:
        // The host disposes the loaded module's scope first, then the module.
        moduleScope_.dispose();
        view_->dispose();
        break;
      case 2:
        // Inside the handler of its own request: the hall's quit button.
        disposeOnSend_ = true;
        click(ArtParts::part(hallView()->art(), "btnQuit"));
        view_->dispose();
        break;
      default:
        // A part first, then the whole.
        if (view_->windows()) {
          view_->windows()->dispose();
        }
        view_->dispose();
        break;
    }
  }

 private:
  const std::shared_ptr<HallView>& hallView() const { return view_->hallView(); }

  void receive(int main, int sub, std::vector<std::uint8_t> payload = {}) {
    view_->handleGetData(testsupport::message(main, sub, 0, std::move(payload)));
  }

  void enterTable() {
    receive(2, 2, testsupport::playerRecord({.id = 7, .nick = "乙", .desk = 3, .chair = 2, .status = 2}));
    receive(2, 2, testsupport::playerRecord({.id = OWN, .nick = "我", .desk = 3, .chair = 1, .status = 1}));
    receive(3, 1);
  }

  std::shared_ptr<AbstractWindowsView> aWindow() const {
    if (!view_->windows()) {
      return nullptr;
    }
    const auto names = view_->windows()->windowNames();
    return names.empty() ? nullptr : view_->windows()->GetWindow(names[rng_() % names.size()]);
  }

  // An alert's or a question's button.
  void clickInAWindow(const char* part) {
    if (!view_->windows()) {
      return;
    }
    std::vector<std::shared_ptr<AlertView>> alerts;
    for (const auto& name : view_->windows()->windowNames()) {
      if (auto alert = std::dynamic_pointer_cast<AlertView>(view_->windows()->GetWindow(name))) {
        alerts.push_back(std::move(alert));
      }
    }
    if (!alerts.empty()) {
      click(ArtParts::part(alerts[rng_() % alerts.size()]->art(), part));
    }
  }

  void closeAWindow() {
    if (const auto window = aWindow()) {
      window->SendCloseHandle();
    }
  }

  platform::Loop& loop_;
  std::mt19937& rng_;
  platform::Scope moduleScope_;
  std::shared_ptr<platform::Sprite> host_ = std::make_shared<platform::Sprite>();
  std::shared_ptr<View> view_;
  bool disposeOnSend_ = false;
};

void loadHallArt(testsupport::FakeArt& art) {
  const auto path = std::filesystem::path(testsupport::distDir()) / "gameResource/kov/hall.lbx";
  std::ifstream in(path, std::ios::binary);
  const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (auto package = platform::Package::read(bytes, "hall")) {
    art.space.add(std::move(package));
  } else {
    art.loaded = false;
  }
}

void enterRoom(int roomType) {
  auto room = std::make_shared<RoomInfo>();
  room->_gameName = "Tolvane";
  room->_roomName = "Tolvane金币房间";
  room->_roomType = roomType;
  room->_deskCount = 30;
  room->_isGoldRoom = true;
  ConstData::instance()->_roomInfo = room;
  auto own = std::make_shared<UserInfo>();
  own->_chrId = OWN;
  own->_nikeName = "我";
  MineData::instance()->_userInfo = own;
}

TEST(ModuleChurn, RealViewsDisposedAtRandomPointsOfTheirLivesLeaveNothingBehind) {
  platform::ManualClock clock;
  platform::Loop loop(clock);
  auto stage = std::make_shared<platform::Stage>();
  const Counts start;
  std::mt19937 rng(20261226);
  int rounds = 0;
  {
    testsupport::FakeArt art;
    loadHallArt(art);
    if (!art.loaded) {
      GTEST_SKIP() << "the art is not built";
    }
    for (; rounds < 80; ++rounds) {
      SCOPED_TRACE("round " + std::to_string(rounds));
      // Each round starts with fresh singletons, as each load of the module does.
      LibData::instance()->setSymbolSource([&art](const std::string& name) { return art.space.make(name); });
      enterRoom(static_cast<int>(rng() % 3));
      {
        Round round(loop, *stage, rng);
        const int life = static_cast<int>(rng() % 16);
        const int endAt = static_cast<int>(rng() % static_cast<unsigned>(life + 1));
        for (int s = 0; s < life; ++s) {
          if (s == endAt) {
            round.end();
          }
          // Whatever comes after the end finds handlers that return at once.
          round.step();
        }
        round.end();
        EXPECT_EQ(round.liveCount(), 0u);
      }
      loop.advance(10);
      testsupport::dropSingletons();
    }
  }
  loop.advance(10);
  const Counts end;
  EXPECT_EQ(end.displayObjects, start.displayObjects) << "display objects outlive the rounds";
  EXPECT_EQ(end.listeners, start.listeners) << "listeners outlive the rounds";
  EXPECT_EQ(loop.timeUntilNextWork(), -1) << "nothing is left on the loop";
}

}  // namespace
}  // namespace app
