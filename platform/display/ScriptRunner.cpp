/*
 * Plays a parsed script against the stage, one command per loop callback. runNext takes the next
 * command and run carries it out; a true result lets runNext post the following one, while waiting
 * commands return false and arrange for it themselves through a timer, a frame hook or a change of
 * the tree. Exactly one continuation must follow each command, so a wait is stopped before the
 * next step is posted. A script ends through finish, which reports at most once.
 */
#include "platform/display/ScriptRunner.h"

#include <fstream>

#include "platform/core/Log.h"
#include "platform/core/Tweener.h"
#include "platform/display/BitmapData.h"
#include "platform/display/DrawToImage.h"
#include "platform/display/NodeFinder.h"
#include "platform/display/Stage.h"
#include "platform/display/TreeDump.h"

namespace platform {

namespace {

std::string fmt(double v) {
  // to_string gives six decimals: 12.500000 becomes 12.5, and 40.000000 becomes "40." and then 40.
  // The point stops the erasing before the zeros of a whole number.
  std::string s = std::to_string(v);
  s.erase(s.find_last_not_of('0') + 1);
  if (!s.empty() && s.back() == '.') s.pop_back();
  return s;
}

}  // namespace

// The weak handle lets removeHook tell whether the loop still exists. The waits keep references
// into commands_, so the list must not change once a script runs.
ScriptRunner::ScriptRunner(Stage& stage, Loop& loop, std::vector<ScriptCommand> commands,
                           std::function<void(std::optional<int>)> end)
    : stage_(stage), loop_(loop), loopAlive_(loop.weak()), commands_(std::move(commands)), end_(std::move(end)) {}

// Destruction stops the waits without calling end_.
ScriptRunner::~ScriptRunner() {
  stopUntil();
  stopSettle();
}

void ScriptRunner::start() {
  scope_.post(loop_, [this] { runNext(); });
}

void ScriptRunner::runNext() {
  if (finished_) return;
  if (next_ >= commands_.size()) {
    // No value means the script ran out, which the owner can tell from a quit with code 0.
    finish(std::nullopt);
    return;
  }
  // next_ moves on before the command runs, so a continuation finds the following command.
  const ScriptCommand& c = commands_[next_++];
  // The next command runs in a later callback, so the program reacts first (handlers post work, the screen
  // draws).
  if (run(c) && !finished_) scope_.post(loop_, [this] { runNext(); });
}

void ScriptRunner::fail(const ScriptCommand& c, const std::string& why) {
  // Stored before finish, so failure_ is already filled in when end_ is called.
  failure_ = "script line " + std::to_string(c.line) + " (" + c.source + "): " + why;
  diag(failure_);
  finish(kFailureCode);
}

void ScriptRunner::finish(std::optional<int> code) {
  if (finished_) return;
  // Set first, so a nested call returns at once. end_ comes last, when the waits are stopped and
  // the scope is disposed of.
  finished_ = true;
  stopUntil();
  stopSettle();
  scope_.dispose();
  if (end_) end_(code);
}

bool ScriptRunner::clickNamed(const ScriptCommand& c) {
  auto found = NodeFinder::clickable(stage_, c.text);
  if (found.empty()) {
    fail(c, "nothing visible and taking input is named \"" + c.text + "\"");
    return false;
  }
  // When several nodes match, the first one is clicked.
  auto node = found.front();
  Point p = node->boundsIn(nullptr).centre();
  auto hit = stage_.hitTestAt(p);
  // A hit on something inside the named container counts too, such as the label of a button. A
  // click is sent only if it would reach the node at its centre; otherwise the script fails and
  // names what is in the way.
  bool reaches = hit && (hit == node || (std::dynamic_pointer_cast<DisplayObjectContainer>(node) &&
                                         std::static_pointer_cast<DisplayObjectContainer>(node)->contains(hit.get())));
  if (!reaches) {
    fail(c, "\"" + c.text + "\" is covered at " + fmt(p.x) + " " + fmt(p.y) + " by " +
                (hit ? NodeFinder::describe(*hit) : std::string("nothing that takes input")));
    return false;
  }
  // The move comes first, so the stage knows the pointer is there before the button goes down.
  stage_.pointerMove(p);
  stage_.pointerDown(p);
  stage_.pointerUp(p);
  return true;
}

bool ScriptRunner::run(const ScriptCommand& c) {
  using Op = ScriptCommand::Op;
  switch (c.op) {
    case Op::Wait:
      scope_.callLater(loop_, c.ms, [this] { runNext(); });
      // False, because the timer itself calls runNext; true would start the next command at once
      // as well.
      return false;
    case Op::Until:
    case Op::UntilClickable:
      startUntil(c);
      return false;
    case Op::Settle:
      startSettle(c);
      return false;
    case Op::Click:
      return clickNamed(c);
    case Op::ClickAt:
      stage_.pointerMove({c.x, c.y});
      stage_.pointerDown({c.x, c.y});
      stage_.pointerUp({c.x, c.y});
      return true;
    case Op::Press:
      stage_.pointerMove({c.x, c.y});
      stage_.pointerDown({c.x, c.y});
      return true;
    case Op::Move:
      stage_.pointerMove({c.x, c.y});
      return true;
    case Op::Release:
      // Moving first lets press, move and release make up a drag that ends exactly at the given
      // point.
      stage_.pointerMove({c.x, c.y});
      stage_.pointerUp({c.x, c.y});
      return true;
    case Op::Type:
      if (!stage_.textInput(c.text)) {
        fail(c, "no input field has the keyboard focus");
        return false;
      }
      return true;
    case Op::Key:
      // parse accepts only these three names, so one of the tests matches.
      if (c.text == "enter") stage_.keyDown(Key::Enter, 13);
      if (c.text == "tab") stage_.keyDown(Key::Tab, 9);
      if (c.text == "back") stage_.keyDown(Key::Back, 27);
      return true;
    case Op::Shot: {
      DrawOptions opaque;
      opaque.background = 0xFF000000;
      // Drawn afresh at the stage's own size, so the image does not depend on the size of the
      // window.
      auto image = drawToImage(stage_, Stage::kWidth, Stage::kHeight, opaque);
      if (!image->savePng(c.text)) {
        fail(c, "the screenshot could not be written to " + c.text);
        return false;
      }
      return true;
    }
    case Op::Dump: {
      std::ofstream out(c.text, std::ios::binary | std::ios::trunc);
      out << dumpTree(stage_).dump(1) << '\n';
      // A stream that failed to open ignores the output and stays failed, so this one test covers
      // opening and writing.
      if (!out.good()) {
        fail(c, "the tree could not be written to " + c.text);
        return false;
      }
      return true;
    }
    case Op::Quit:
      finish(c.code);
      return false;
  }
  return true;
}

void ScriptRunner::startUntil(const ScriptCommand& c) {
  until_ = &c;
  // The wait is stopped before failing. The captured c refers to an element of commands_, not to a
  // local copy.
  untilDeadline_ = loop_.delay(c.ms, [this, &c] {
    stopUntil();
    fail(c,
         c.op == ScriptCommand::Op::Until
             ? "no visible text contained \"" + c.text + "\" within " + std::to_string(c.ms) + " ms"
             : "nothing visible and taking input was named \"" + c.text + "\" within " + std::to_string(c.ms) + " ms");
  });
  // Input turned on draws nothing, so a node becoming clickable is also looked for on each frame tick.
  if (c.op == ScriptCommand::Op::UntilClickable) untilHook_ = loop_.addFrameHook([this] { treeChanged(); });
  // Looked at once right away, since the text or node may already be there and no change would
  // then announce it.
  treeChanged();
}

bool ScriptRunner::untilHolds() const {
  // Reads until_ without a test, so treeChanged checks it for null first.
  return until_->op == ScriptCommand::Op::Until ? NodeFinder::visibleTextContains(stage_, until_->text)
                                                : !NodeFinder::clickable(stage_, until_->text).empty();
}

void ScriptRunner::treeChanged() {
  if (until_ == nullptr || finished_ || !untilHolds()) return;
  // Clearing until_ before posting keeps a further change of the tree from posting runNext a
  // second time.
  stopUntil();
  scope_.post(loop_, [this] { runNext(); });
}

void ScriptRunner::stopUntil() {
  // May be called when nothing is waited for, as finish and the destructor do.
  until_ = nullptr;
  untilDeadline_.cancel();
  removeHook(untilHook_);
}

void ScriptRunner::removeHook(FrameHookId& hook) {
  // Zero stands for no hook. If the loop is already gone, loop_ must not be touched and the id is
  // just forgotten.
  if (hook != 0 && !loopAlive_.expired()) loop_.removeFrameHook(hook);
  hook = 0;
}

// Tweens move on frame ticks, so the count is looked at on each tick until it is zero; the next command then
// runs after the drawing of the last step.
void ScriptRunner::startSettle(const ScriptCommand& c) {
  // With no tween running there is nothing to wait for, so neither deadline nor hook is set up.
  if (Tweener::activeAnywhere() == 0) {
    scope_.post(loop_, [this] { runNext(); });
    return;
  }
  settleDeadline_ = loop_.delay(c.ms, [this, &c] {
    stopSettle();
    fail(c, "tweens still ran after " + std::to_string(c.ms) + " ms");
  });
  settleHook_ = loop_.addFrameHook([this] {
    if (Tweener::activeAnywhere() != 0) return;
    // Cancels the deadline too, so a settled script cannot fail later with a time-out.
    stopSettle();
    scope_.post(loop_, [this] { runNext(); });
  });
}

void ScriptRunner::stopSettle() {
  settleDeadline_.cancel();
  removeHook(settleHook_);
}

}  // namespace platform
