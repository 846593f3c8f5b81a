/*
 * Gives window tests a stage with a main view, its window list and the window control, and helpers
 * that send pointer and data events into them. A test raises an event from a window or another
 * node, the control reacts, and the result is read back through names(), window() or the recorded
 * events. SetUp() joins the parts in order and TearDown() takes them apart, ending with the
 * singletons so that no test inherits another's data.
 */
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/control/socket/SocketLink.h"
#include "app/event/Events.h"
#include "app/event/HasDataEvent.h"
#include "app/event/SendRequest.h"
#include "app/model/single/ConstData.h"
#include "app/model/single/FightData.h"
#include "app/model/single/GameSetData.h"
#include "app/model/single/HallData.h"
#include "app/model/single/LibData.h"
#include "app/model/single/MineData.h"
#include "app/view/windows/WindowsCommonListView.h"
#include "app/view/windows/WindowsControl.h"
#include "platform/core/Loop.h"
#include "platform/core/ManualClock.h"
#include "platform/core/Scope.h"
#include "platform/display/PointerEvent.h"
#include "platform/display/Stage.h"
#include "tests/app/event/RaisedEvents.h"
#include "tests/app/model/single/DropSingletons.h"
#include "tests/app/view/FakeArt.h"

namespace testsupport {

// The event is placed at the node's local point (1, 1), converted to stage coordinates, and its
// last flag is true only for kDown. A null node fails the test, but the assertion leaves only this
// helper, so the caller carries on.
inline void dispatchPointer(const std::shared_ptr<platform::DisplayObject>& node, const std::string& type) {
  ASSERT_NE(node, nullptr);
  platform::PointerEvent event(type, node->localToGlobal({1, 1}), true, type == platform::PointerEvent::kDown);
  node->dispatchEvent(event);
}

// A stage holding a main view with the window list and its window control, on a manual clock, with the
// fake window art. What reaches the main view is recorded (RaisedEvents).
class WindowFixture : public ::testing::Test, protected RaisedEvents {
 protected:
  // The members are built in this order: the loop keeps time by the clock, and the window list
  // needs the scope and the loop.
  platform::ManualClock clock;
  platform::Loop loop{clock};
  // The main view's scope: the stack's and the control's are its children.
  platform::Scope scope;
  FakeArt art;
  std::shared_ptr<platform::Stage> stage = std::make_shared<platform::Stage>();
  std::shared_ptr<platform::Sprite> mainView = std::make_shared<platform::Sprite>();
  std::shared_ptr<app::WindowsCommonListView> windows = app::WindowsCommonListView::create(scope, &loop);
  std::shared_ptr<app::WindowsControl> control;

  void SetUp() override {
    if (!art.loaded) {
      // The skip returns from SetUp(), so control stays null; TearDown() uses that to tell a
      // skipped test from one that ran.
      GTEST_SKIP() << "the art is not built";
    }
    stage->addChild(mainView);
    mainView->addChild(windows);
    control = app::WindowsControl::create(scope, mainView, windows);
    recordOn(*mainView);
  }

  // GoogleTest calls this after a skip too, when there is no control to dispose.
  void TearDown() override {
    if (!control) {
      dropSingletons();
      return;
    }
    // The control goes before the window list it was created with, and the singletons go last,
    // since disposing may still use them.
    control->dispose();
    windows->dispose();
    dropSingletons();
  }

  std::vector<std::string> names() const { return windows->windowNames(); }
  // Gives null both when no window has the name and when the window is of another type, so tests
  // should assert the result before using it.
  template <class W>
  std::shared_ptr<W> window(const std::string& name) const {
    return std::dynamic_pointer_cast<W>(windows->GetWindow(name));
  }
  template <class Data>
  void raise(const std::shared_ptr<platform::DisplayObject>& from, const std::string& type, Data data) {
    app::HasDataEvent event(type, std::move(data), true);
    from->dispatchEvent(event);
  }
};

}  // namespace testsupport
