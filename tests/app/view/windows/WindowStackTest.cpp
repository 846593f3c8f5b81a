/*
 * Opens, presses, drags and closes windows on the window stack and checks what remains and in
 * which order. Most tests compare names(), which lists the stack from bottom to top with the mask
 * as an entry of its own. Windows come in through ShowWindow, ShowBusy or AddView, a press can
 * lift one to the top, and ClearWindow takes one out by name. Alerts and busy windows are the real
 * ones, while TestWindow stands for windows with other flags. Tweens and timeouts move when a test
 * advances the loop, so their timing is exact.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/event/Events.h"
#include "app/view/common/ArtParts.h"
#include "app/view/windows/AbstractWindowsView.h"
#include "app/view/windows/AlertView.h"
#include "app/view/windows/BusyView.h"
#include "app/view/windows/MaskView.h"
#include "platform/display/Drag.h"
#include "tests/app/view/WindowFixture.h"

namespace app {
namespace {

using testsupport::dispatchPointer;

// A window with the flags of the table's windows (the result window: only-one, draggable, no scale-in,
// no mask), or any other flags, drawn as a 300 × 200 panel that is also its drag area.
class TestWindow : public AbstractWindowsView {
 public:
  // Sets the name before build() and leaves the base class's own name when none is given. build()
  // is called on the finished object, because virtual calls made inside the base constructor would
  // not reach the overrides below.
  static std::shared_ptr<TestWindow> create(platform::Scope& owner, const std::string& name, bool onlyOne = true,
                                            bool mask = false, bool scale = false) {
    auto window = std::make_shared<TestWindow>(owner, onlyOne, mask, scale);
    if (!name.empty()) {
      window->setWindowName(name);
    }
    window->build();
    return window;
  }
  // Takes mask before scale, but the base class takes scale before mask; both are bool, so
  // swapping them would compile. The fixed true makes the window draggable.
  TestWindow(platform::Scope& owner, bool onlyOne, bool mask, bool scale)
      : AbstractWindowsView(owner, onlyOne, true, scale, mask) {}
  // A count and not a flag, so that a window disposed twice would show.
  int disposed = 0;

 protected:
  void InitView() override {
    AbstractWindowsView::InitView();
    addChild(testsupport::panel("bg", 300, 200, 0x223344));
  }
  // Finds the panel by the name it got in InitView, so the panel has to be added before this runs.
  void GetName() override { dragArea = getChildByName("bg"); }
  void Dispose() override {
    ++disposed;
    AbstractWindowsView::Dispose();
  }
};

class WindowStackTest : public testsupport::WindowFixture {
 protected:
  // Finds the container the stack wraps around a window, which carries the window's name. The
  // scale-in works on this holder and not on the window, so the tween tests need it. Gives null
  // when no such window is open.
  std::shared_ptr<platform::DisplayObject> holder(const std::string& name) const {
    for (const auto& h : windows->windowContain()) {
      if (h->name() == name) {
        return h;
      }
    }
    return nullptr;
  }
};

TEST_F(WindowStackTest, TwoAlertsAreBothShownAndEachClosesByItsOwnOk) {
  windows->ShowWindow("第一");
  windows->ShowWindow("第二");
  const auto all = names();
  // Two alerts share one mask, so the stack has three entries and not four.
  ASSERT_EQ(all.size(), 3u);
  EXPECT_EQ(all[0], MaskView::MASK_NAME);
  const auto first = window<AlertView>(all[1]);
  const auto second = window<AlertView>(all[2]);
  ASSERT_TRUE(first && second);
  EXPECT_NE(first->Name(), second->Name());
  EXPECT_EQ(first->alertText(), "第一");
  EXPECT_EQ(second->alertText(), "第二");

  dispatchPointer(ArtParts::part(first->art(), "btnOk"), platform::PointerEvent::kClick);
  EXPECT_EQ(names(), (std::vector<std::string>{MaskView::MASK_NAME, second->Name()}));
  EXPECT_TRUE(first->isDisposed());
  dispatchPointer(ArtParts::part(second->art(), "btnOk"), platform::PointerEvent::kClick);
  EXPECT_TRUE(names().empty()) << "the mask goes with the last window that needs it";
}

TEST_F(WindowStackTest, ClashingBusyWindowsTakeNumberedNamesBesideTheOneTheyClashedWith) {
  // The first call gets "busy" and the other eleven get "busy0" to "busy10", since numbering
  // starts at 0. With the mask that makes 13 names.
  for (int i = 0; i < 12; ++i) {
    windows->ShowBusy("正在提交..");
  }
  const std::vector<std::string> expected{"mask",  "busy",  "busy0", "busy1", "busy2", "busy3", "busy4",
                                          "busy5", "busy6", "busy7", "busy8", "busy9", "busy10"};
  EXPECT_EQ(names(), expected);
  const auto busy = window<BusyView>("busy");
  const auto busy0 = window<BusyView>("busy0");
  const auto busy10 = window<BusyView>("busy10");
  ASSERT_TRUE(busy && busy0 && busy10);
  EXPECT_DOUBLE_EQ(busy0->X(), busy->X() + 20);
  EXPECT_DOUBLE_EQ(busy0->Y(), busy->Y() + 20);
  // Each clash moves the new window 20 pixels right and down from "busy". The last one is the
  // eleventh copy, so it lies 220 pixels away.
  EXPECT_DOUBLE_EQ(busy10->X(), busy->X() + 11 * 20);
  EXPECT_EQ(busy0->busyText(), "正在提交..");

  // Closing "busy" by name closes the first only; the next copy takes the freed names in order.
  windows->ClearWindow("busy");
  EXPECT_EQ(windows->GetWindow("busy"), nullptr);
  EXPECT_NE(windows->GetWindow("busy0"), nullptr);
  windows->ShowBusy("再来");
  // The search for a name starts at the plain one each time, so a freed name is used again before
  // a new number. The window still goes on top, whatever its name.
  EXPECT_EQ(names().back(), "busy");
  windows->ClearWindow("busy3");
  windows->ShowBusy("再来");
  EXPECT_EQ(names().back(), "busy3");
}

TEST_F(WindowStackTest, AnOnlyOneWindowIsRefusedWhileItsNameIsOpen) {
  const auto result = TestWindow::create(windows->scope(), "gameEndView");
  EXPECT_TRUE(windows->AddView(result));
  // Moved away from its first place, so the check below would notice if the refused window had
  // shifted or replaced it.
  result->setPosition(200, 50);
  const auto second = TestWindow::create(windows->scope(), "gameEndView");
  EXPECT_FALSE(windows->AddView(second));
  EXPECT_EQ(names(), std::vector<std::string>{"gameEndView"});
  EXPECT_EQ(windows->GetWindow("gameEndView"), result);
  EXPECT_DOUBLE_EQ(result->X(), 200);
  // The stack disposes of the window it refuses, exactly once, so the caller has nothing to clean
  // up after AddView returns false.
  EXPECT_EQ(second->disposed, 1) << "a refused window is discarded";
  EXPECT_EQ(second->parent(), nullptr);
}

TEST_F(WindowStackTest, UnnamedWindowsNeverClash) {
  const auto a = TestWindow::create(windows->scope(), "");
  const auto b = TestWindow::create(windows->scope(), "");
  EXPECT_NE(a->Name(), b->Name());
  EXPECT_TRUE(windows->AddView(a));
  EXPECT_TRUE(windows->AddView(b));
}

TEST_F(WindowStackTest, AnAlertOverTheResultWindowBringsTheMaskToTheBottom) {
  windows->AddView(TestWindow::create(windows->scope(), "gameEndView"));
  windows->ShowWindow("提示");
  const auto all = names();
  ASSERT_EQ(all.size(), 3u);
  // The result window needs no mask, but the alert does, and the mask goes below both. When the
  // alert closes, no window needs the mask any more and it goes too.
  EXPECT_EQ(all[0], "mask");
  EXPECT_EQ(all[1], "gameEndView");
  windows->ClearWindow(all[2]);
  EXPECT_EQ(names(), std::vector<std::string>{"gameEndView"});
}

// The mask is placed one window lower than the one that asks for it: "c" asks, so it lands under
// "b" and leaves "a" below. It stays while "d" still needs it and goes when "d" closes.
TEST_F(WindowStackTest, TheMaskLiesBelowTheWindowUnderTheFirstThatNeedsIt) {
  windows->AddView(TestWindow::create(windows->scope(), "a", true, false));
  windows->AddView(TestWindow::create(windows->scope(), "b", true, false));
  windows->AddView(TestWindow::create(windows->scope(), "c", true, true));
  EXPECT_EQ(names(), (std::vector<std::string>{"a", "mask", "b", "c"}));
  // Later windows go above it; the mask is not moved again.
  windows->AddView(TestWindow::create(windows->scope(), "d", true, true));
  EXPECT_EQ(names(), (std::vector<std::string>{"a", "mask", "b", "c", "d"}));
  windows->ClearWindow("c");
  EXPECT_EQ(names(), (std::vector<std::string>{"a", "mask", "b", "d"}));
  windows->ClearWindow("d");
  EXPECT_EQ(names(), (std::vector<std::string>{"a", "b"}));
}

TEST_F(WindowStackTest, TheMaskNeitherShowsNorBlocks) {
  windows->AddView(TestWindow::create(windows->scope(), "a", true, false));
  windows->AddView(TestWindow::create(windows->scope(), "b", true, false));
  // Moves the upper two windows away so that (100, 100) is covered by "a" and the mask alone. "b"
  // now begins at (1000, 800) and "c" at (1000, 500).
  windows->GetWindow("b")->setPosition(1000, 800);
  windows->AddView(TestWindow::create(windows->scope(), "c", true, true));
  windows->GetWindow("c")->setPosition(1000, 500);
  ASSERT_EQ(names(), (std::vector<std::string>{"a", "mask", "b", "c"}));
  const auto mask = window<MaskView>("mask");
  EXPECT_DOUBLE_EQ(mask->width(), 1920);
  EXPECT_DOUBLE_EQ(mask->height(), 1080);
  // Only the mask lies over the lowest window: a press there still reaches it.
  EXPECT_EQ(stage->hitTestAt({100, 100}), ArtParts::part(windows->GetWindow("a"), "bg"));
  // This point lies under the mask and no window, so the mask itself must not count as a hit.
  EXPECT_EQ(stage->hitTestAt({1900, 20}), nullptr);
}

TEST_F(WindowStackTest, APressOnALowerWindowBringsItToTheTop) {
  windows->AddView(TestWindow::create(windows->scope(), "low", true, false));
  windows->ShowWindow("提示");
  windows->AddView(TestWindow::create(windows->scope(), "high", true, true));
  dispatchPointer(ArtParts::part(windows->GetWindow("low"), "bg"), platform::PointerEvent::kDown);
  EXPECT_EQ(names().back(), "low");
  // Lifting a window does not carry the mask along: it stays at the front of the list although
  // "low" has left the place above it.
  EXPECT_EQ(names().front(), "mask");
  // A press on a window that is no longer open changes nothing.
  const auto high = windows->GetWindow("high");
  windows->ClearWindow("high");
  dispatchPointer(high, platform::PointerEvent::kDown);
  EXPECT_EQ(names().back(), "low");
}

TEST_F(WindowStackTest, ClosingANameThatIsNotOpenChangesNothing) {
  windows->ShowWindow("提示");
  const auto before = names();
  windows->ClearWindow("busy");
  windows->ClearWindow("");
  EXPECT_EQ(names(), before);
}

TEST_F(WindowStackTest, ADraggedWindowFollowsThePointerAndStopsWhenThePointerLeavesItsDragArea) {
  const auto w = TestWindow::create(windows->scope(), "w", true, false);
  windows->AddView(w);
  w->setPosition(100, 100);
  stage->pointerMove({150, 150});
  stage->pointerDown({150, 150});
  // The press at (150, 150) grabs the window 50 pixels in from its corner at (100, 100). The last
  // move is to (2150, 1150), which puts the corner at (2100, 1100), outside the 1920 × 1080
  // screen.
  for (int step = 1; step <= 50; ++step) {  // no bounds: on past the screen's edge
    stage->pointerMove({150.0 + step * 40, 150.0 + step * 20});
  }
  EXPECT_DOUBLE_EQ(w->X(), 2100);
  EXPECT_DOUBLE_EQ(w->Y(), 1100);
  // The pointer leaves the drag area while the button is still held: the drag stops.
  dispatchPointer(w->dragArea, platform::PointerEvent::kOut);
  EXPECT_EQ(platform::Drag::current(), nullptr);
  // The button is still down here, so an unmoved window shows that the drag has ended and does not
  // start again by itself.
  stage->pointerMove({10, 10});
  EXPECT_DOUBLE_EQ(w->X(), 2100);
  stage->pointerUp({10, 10});
}

TEST_F(WindowStackTest, AReleaseEndsTheDragAndAWindowThatCannotDragStaysPut) {
  const auto w = TestWindow::create(windows->scope(), "w", true, false);
  windows->AddView(w);
  stage->pointerMove({50, 50});
  stage->pointerDown({50, 50});
  stage->pointerMove({80, 90});
  stage->pointerUp({80, 90});
  // The window started at 0 and the pointer went from 50 to 80, so it moved by 30. The further
  // move to 300 comes after the release and must not count.
  EXPECT_DOUBLE_EQ(w->X(), 30);
  stage->pointerMove({300, 300});
  EXPECT_DOUBLE_EQ(w->X(), 30);

  const auto mask = MaskView::create(windows->scope());
  mask->setWindowName("m");
  windows->AddView(mask);
  // The press is sent straight to the mask's drag area, because the mask takes no hits from the
  // stage.
  dispatchPointer(mask->dragArea, platform::PointerEvent::kDown);
  EXPECT_EQ(platform::Drag::current(), nullptr);
}

// The holder sits at the screen centre and the window is shifted back by half its size inside it,
// so growing the holder from 0 opens the window evenly around its middle.
TEST_F(WindowStackTest, AScaleInWindowGrowsFromTheScreenCentreWithAnOvershoot) {
  windows->ShowWindow("提示");
  const auto h = holder(names().back());
  const auto alert = window<AlertView>(names().back());
  ASSERT_TRUE(h && alert);
  EXPECT_DOUBLE_EQ(h->x(), 960);
  EXPECT_DOUBLE_EQ(h->y(), 540);
  EXPECT_DOUBLE_EQ(alert->X(), -alert->width() / 2);
  EXPECT_DOUBLE_EQ(alert->Y(), -alert->height() / 2);
  EXPECT_DOUBLE_EQ(h->scaleX(), 0);
  double largest = 0;
  // Samples 20 steps of 25 ms, 500 ms in all, because the overshoot is above 1 for just part of
  // the tween and one late look would miss it.
  for (int t = 0; t < 20; ++t) {
    loop.advance(25);
    largest = std::max(largest, h->scaleX());
  }
  EXPECT_GT(largest, 1.0) << "Back ease-out overshoots";
  loop.advance(100);
  EXPECT_DOUBLE_EQ(h->scaleX(), 1);
  EXPECT_DOUBLE_EQ(h->scaleY(), 1);
}

TEST_F(WindowStackTest, AWindowClosedDuringItsScaleInCancelsItsTween) {
  windows->ShowWindow("提示");
  const auto h = holder(names().back());
  loop.advance(100);
  // Taken in the middle of the tween. The held holder outlives its window, so a tween left running
  // would change this scale during the next second.
  const double scale = h->scaleX();
  ASSERT_GT(scale, 0);
  ASSERT_LT(scale, 1);
  windows->ClearWindow(names().back());
  loop.advance(1000);
  EXPECT_DOUBLE_EQ(h->scaleX(), scale);
}

TEST_F(WindowStackTest, AWindowClosedInsideItsOwnClickIsReleasedAfterTheHandlerReturns) {
  windows->ShowWindow("提示");
  // Weak pointers, so the test itself does not keep the window or its button alive and can see
  // when the last owner lets go.
  std::weak_ptr<AlertView> alert = window<AlertView>(names().back());
  std::weak_ptr<platform::DisplayObject> ok = ArtParts::part(alert.lock()->art(), "btnOk");
  // Heard after the stack has closed the window, still inside the click.
  bool closedButAliveInHandler = false;
  mainView->addEventListener(Events::CLOSE_WINDOW, [&](platform::Event&) {
    const auto held = alert.lock();
    closedButAliveInHandler = held && held->isDisposed() && windows->GetWindow(held->Name()) == nullptr;
  });
  // The temporary from lock() holds the button until the dispatch returns. After this line the
  // window and the button must both be gone.
  dispatchPointer(ok.lock(), platform::PointerEvent::kClick);
  EXPECT_TRUE(closedButAliveInHandler);
  EXPECT_TRUE(alert.expired());
  EXPECT_TRUE(ok.expired());
  EXPECT_TRUE(names().empty());
}

TEST_F(WindowStackTest, ClearAllWindowAndDisposeCloseEverythingAndStopTheTimers) {
  windows->ShowBusy("a");
  windows->ShowWindow("b");
  windows->AddView(TestWindow::create(windows->scope(), "gameEndView"));
  windows->ClearAllWindow();
  EXPECT_TRUE(names().empty());
  windows->ShowBusy("c");
  windows->dispose();
  // Goes past the busy window's timeout. A timer that survived dispose() would have acted by now,
  // and sent would not be empty.
  loop.advance(BusyView::TIME_OUT_MS + 1000);
  EXPECT_TRUE(sent.empty());
  EXPECT_TRUE(names().empty());
  // After dispose() the stack takes no more windows, though one can still be built on its scope.
  EXPECT_FALSE(windows->AddView(TestWindow::create(windows->scope(), "late")));
}

}  // namespace
}  // namespace app
