#include <gtest/gtest.h>

#include "platform/display/DisplayEvents.h"
#include "platform/display/Focusable.h"
#include "platform/display/KeyEvent.h"
#include "platform/display/Sprite.h"
#include "platform/display/Stage.h"
#include "tests/platform/display/EventLog.h"

using namespace platform;
using Log = std::vector<std::string>;

namespace {

// Stands in for an input field.
class FakeField : public Sprite, public Focusable {
 public:
  FakeField(const std::string& name, int tab, Rect r) : tab_(tab) {
    setName(name);
    graphics().fillRect(r, 0xFFFFFF);
  }
  void insertText(const std::string& t) override { typed += t; }
  int tabIndex() const override { return tab_; }
  bool acceptsFocus() const override { return accepts; }
  std::string typed;
  bool accepts = true;

 private:
  int tab_;
};

struct Form {
  std::shared_ptr<Stage> stage = std::make_shared<Stage>();
  // Added out of Tab order on purpose.
  std::shared_ptr<FakeField> password = std::make_shared<FakeField>("password", 2, Rect{0, 100, 200, 40});
  std::shared_ptr<FakeField> name = std::make_shared<FakeField>("name", 1, Rect{0, 0, 200, 40});
  std::shared_ptr<FakeField> note = std::make_shared<FakeField>("note", -1, Rect{0, 200, 200, 40});
  std::shared_ptr<Sprite> button = std::make_shared<Sprite>();

  Form() {
    stage->setName("stage");
    stage->addChild(password);
    stage->addChild(note);
    stage->addChild(name);
    button->setName("button");
    button->graphics().fillRect({0, 300, 100, 40}, 0);
    stage->addChild(button);
  }
  std::string focused() const {
    auto f = stage->focus();
    return f ? f->name() : "-";
  }
};

// Counts what is allocated through it: with allocate_shared the node and its control block go back only
// when the last weak reference goes too.
template <class T>
struct CountingAllocator {
  using value_type = T;
  int* live;
  explicit CountingAllocator(int* l) : live(l) {}
  template <class U>
  CountingAllocator(const CountingAllocator<U>& other) : live(other.live) {}
  T* allocate(std::size_t n) {
    ++*live;
    return std::allocator<T>().allocate(n);
  }
  void deallocate(T* p, std::size_t n) {
    --*live;
    std::allocator<T>().deallocate(p, n);
  }
  template <class U>
  bool operator==(const CountingAllocator<U>& other) const {
    return live == other.live;
  }
};

}  // namespace

TEST(Focus, TabFollowsTabIndicesThenTreeOrderAndWraps) {
  Form f;
  std::vector<std::string> order;
  for (int i = 0; i < 4; ++i) {
    f.stage->keyDown(Key::Tab, 9);
    order.push_back(f.focused());
  }
  EXPECT_EQ(order, (Log{"name", "password", "note", "name"}));
  f.stage->keyDown(Key::Tab, 9, /*shift*/ true);
  EXPECT_EQ(f.focused(), "note");
}

TEST(Focus, HiddenOrDetachedFieldsAreSkippedAndLoseFocus) {
  Form f;
  f.password->setVisible(false);
  f.stage->setFocus(f.name);
  f.stage->keyDown(Key::Tab, 9);
  EXPECT_EQ(f.focused(), "note");
  f.note->removeFromParent();
  EXPECT_EQ(f.focused(), "-");
  EXPECT_FALSE(f.stage->textInput("x"));
}

TEST(Focus, PressingAFieldFocusesItAndPressingElsewhereClearsIt) {
  Form f;
  testsupport::EventLog log;
  log.watch(f.stage, {DisplayEvents::kFocusIn, DisplayEvents::kFocusOut});
  f.stage->pointerDown({10, 110});
  f.stage->pointerUp({10, 110});
  EXPECT_EQ(f.focused(), "password");
  EXPECT_TRUE(f.stage->wantsTextInput());
  f.stage->pointerDown({10, 310});
  EXPECT_EQ(f.focused(), "-");
  EXPECT_FALSE(f.stage->wantsTextInput());
  EXPECT_EQ(log.take(), (Log{"focusIn@stage", "focusOut@stage"}));  // bubbling from the field
}

TEST(Focus, KeysGoToTheFocusThenBubbleAndTextGoesToTheOwner) {
  Form f;
  testsupport::EventLog log;
  log.watch(f.name, {KeyEvent::kKeyDown});
  log.watch(f.stage, {KeyEvent::kKeyDown});
  f.stage->keyDown(Key::Enter, 13);  // no focus: the stage
  f.stage->setFocus(f.name);
  f.stage->keyDown(Key::Enter, 13);
  EXPECT_EQ(log.take(), (Log{"keyDown@stage", "keyDown@name", "keyDown@stage"}));
  EXPECT_TRUE(f.stage->textInput("张三"));
  EXPECT_EQ(f.name->typed, "张三");
}

TEST(Focus, PreventingTabKeepsTheFocusAndBackIsCancelable) {
  Form f;
  f.stage->setFocus(f.name);
  auto id = f.stage->addEventListener(KeyEvent::kKeyDown, [](Event& e) { e.preventDefault(); });
  EXPECT_FALSE(f.stage->keyDown(Key::Tab, 9));
  EXPECT_EQ(f.focused(), "name");
  EXPECT_FALSE(f.stage->keyDown(Key::Back, 27));
  f.stage->removeEventListener(id);
  EXPECT_TRUE(f.stage->keyDown(Key::Back, 27));
}

TEST(Focus, AFieldThatTakesNoTypingIsSkippedByTabAndPress) {
  Form f;
  f.password->accepts = false;  // shows text, takes no typing
  f.stage->setFocus(f.name);
  f.stage->keyDown(Key::Tab, 9);
  EXPECT_EQ(f.focused(), "note");
  f.stage->pointerDown({10, 110});
  EXPECT_EQ(f.focused(), "-");
}

// The stage outlives what a module puts on it: once a focused, pressed and hovered node has left the stage
// and is gone, the stage holds nothing of it (a module's node's control block is the module's code).
TEST(Focus, TheStageKeepsNothingOfANodeThatLeftAndWasDestroyed) {
  int live = 0;
  Form f;
  auto field = std::allocate_shared<FakeField>(CountingAllocator<FakeField>(&live), "chat", 3, Rect{0, 400, 200, 40});
  f.stage->addChild(field);
  f.stage->pointerMove({10, 410});
  f.stage->pointerDown({10, 410});  // focused, pressed and hovered
  ASSERT_EQ(f.focused(), "chat");
  field->removeFromParent();
  field.reset();
  EXPECT_EQ(live, 1);  // the hovered reference waits for the refresh that sends its out
  f.stage->refreshHover();
  EXPECT_EQ(live, 0);
  f.stage->pointerUp({10, 410});
  EXPECT_EQ(f.focused(), "-");
}
