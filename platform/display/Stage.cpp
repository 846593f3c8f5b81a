/*
 * Turns pointer and key input into events on the nodes of the tree, and remembers between calls
 * what is hovered, pressed and focused. Each pointer call stores the position, updates the hover
 * so that out and over events come first, and then hit-tests again before sending its own event,
 * because hover handlers may have changed the tree. The remembered nodes are weak references, so
 * the stage does not keep them alive. Keys go to the focus or, without one, to the stage.
 */
#include "platform/display/Stage.h"

#include <algorithm>

#include "platform/display/DisplayEvents.h"
#include "platform/display/Focusable.h"
#include "platform/display/PointerEvent.h"
#include "platform/display/RenderContext.h"

namespace platform {

namespace {

using NodeList = std::vector<std::shared_ptr<DisplayObject>>;

// The node and its ancestors, innermost first, the stage excluded.
NodeList chainOf(const std::shared_ptr<DisplayObject>& node, const DisplayObject* stage) {
  // The walk also ends at a null parent, so a detached node gives just the ancestors it still has.
  NodeList out;
  for (std::shared_ptr<DisplayObject> n = node; n && n.get() != stage; n = n->parent()) out.push_back(n);
  return out;
}

bool inList(const NodeList& list, const DisplayObject* n) {
  return std::any_of(list.begin(), list.end(), [n](const auto& e) { return e.get() == n; });
}

// Depth first, parent before children: this is the tree order moveFocus() falls back on. An
// invisible node hides its whole subtree from Tab, while a node that refuses focus still has its
// children collected.
void collectFocusables(const std::shared_ptr<DisplayObject>& node, NodeList& out) {
  if (!node->visible()) return;
  if (auto* f = dynamic_cast<Focusable*>(node.get()); f && f->acceptsFocus() && f->tabEnabled()) out.push_back(node);
  if (auto c = std::dynamic_pointer_cast<DisplayObjectContainer>(node))
    for (const auto& child : c->children()) collectFocusables(child, out);
}

}  // namespace

Stage::Stage() { stage_ = this; }

Stage::~Stage() {
  // Children that someone else still holds must not keep pointing at a stage that is gone.
  for (const auto& c : children()) c->setStageRecursive(nullptr, false);
}

void Stage::setBackground(std::uint32_t rgb) {
  if (rgb == background_) return;
  background_ = rgb;
  markChanged();
}

std::shared_ptr<DisplayObject> Stage::hitTestAt(Point p) {
  DisplayObject* hit = hitTarget(p);
  if (!hit || hit == this) return nullptr;
  return hit->self();
}

std::shared_ptr<DisplayObject> Stage::targetOrStage(const std::shared_ptr<DisplayObject>& hit) {
  return hit ? hit : self();
}

void Stage::send(const std::shared_ptr<DisplayObject>& target, const std::string& type, bool bubbles,
                 const std::shared_ptr<DisplayObject>& related) {
  PointerEvent e(type, pointer_, bubbles, buttonDown_, related);
  target->dispatchEvent(e);
}

// Sends the difference between the node last reported and the one now under the pointer. Moving
// from child B to child C of the same parent A sends roll-out to B and roll-over to C; A is in
// both chains and gets no roll event.
void Stage::updateHover(Point p) {
  auto now = hitTestAt(p);
  auto before = hover_.lock();
  if (now == before) {
    if (!now) hover_.reset();  // a node destroyed under the pointer: drop the expired reference too
    return;
  }
  // Stored before any event goes out, so a handler that triggers another hover update compares
  // against the new node and does not repeat these events.
  hover_ = now;
  // Both chains are taken before any handler runs, so handlers may change the tree.
  NodeList left = before && !before->disposed() ? chainOf(before, this) : NodeList{};
  NodeList entered = now ? chainOf(now, this) : NodeList{};
  if (!left.empty()) {
    send(before, PointerEvent::kOut, true, now);
    for (const auto& n : left)
      if (!inList(entered, n.get())) send(n, PointerEvent::kRollOut, false, now);
  }
  if (now) {
    send(now, PointerEvent::kOver, true, before);
    // Roll-over runs from the outermost entered node inwards, the reverse of roll-out above.
    for (auto it = entered.rbegin(); it != entered.rend(); ++it)
      if (!inList(left, it->get())) send(*it, PointerEvent::kRollOver, false, before);
  }
}

void Stage::forgetNodesOffStage() {
  for (std::weak_ptr<DisplayObject>* held : {&pressed_, &focus_}) {
    auto node = held->lock();
    if (!node || node->stage() != this) held->reset();
  }
}

void Stage::refreshHover() {
  if (pointerSeen_) updateHover(pointer_);
}

void Stage::pointerMove(Point p) {
  pointer_ = p;
  pointerSeen_ = true;
  updateHover(p);
  send(targetOrStage(hitTestAt(p)), PointerEvent::kMove, true);
}

void Stage::pointerDown(Point p) {
  pointer_ = p;
  pointerSeen_ = true;
  updateHover(p);
  // Set after the hover update, so the out and over events of this call still carry the old button
  // state; pointerUp() clears it at the same point.
  buttonDown_ = true;
  auto target = targetOrStage(hitTestAt(p));
  pressed_ = target;
  // A press on something that cannot take focus takes it away from the field that had it.
  auto* focusable = dynamic_cast<Focusable*>(target.get());
  // The focus moves before the press is sent, so a listener for the press already sees the new
  // focus.
  setFocus(focusable && focusable->acceptsFocus() ? target : nullptr);
  send(target, PointerEvent::kDown, true);
}

void Stage::pointerUp(Point p) {
  pointer_ = p;
  pointerSeen_ = true;
  updateHover(p);
  buttonDown_ = false;
  auto target = targetOrStage(hitTestAt(p));
  auto pressed = pressed_.lock();
  // Taken out before the up event, so one press leads to at most one click.
  pressed_.reset();
  send(target, PointerEvent::kUp, true);
  // The shared pointer keeps the target alive while up handlers run, but they may dispose it, and
  // then no click follows. Press and release on the empty stage click the stage.
  if (pressed == target && !target->disposed()) send(target, PointerEvent::kClick, true);
}

bool Stage::wantsHandCursor() const {
  for (auto n = hover_.lock(); n; n = n->parent())
    if (n->handCursor()) return true;
  return false;
}

bool Stage::keyDown(Key key, int code, bool shift) {
  auto f = focus();
  auto target = f ? f : self();
  KeyEvent e(key, code, shift);
  bool proceed = target->dispatchEvent(e);
  if (proceed && key == Key::Tab) moveFocus(!shift);
  return proceed;
}

bool Stage::textInput(const std::string& utf8) {
  Focusable* f = focusOwner();
  if (!f) return false;
  f->insertText(utf8);
  return true;
}

std::shared_ptr<DisplayObject> Stage::focus() const {
  auto f = focus_.lock();
  // Someone else may still hold a node that was disposed or taken off the stage, so a live
  // reference alone is not enough.
  if (f && (f->stage() != this || f->disposed())) return nullptr;
  return f;
}

Focusable* Stage::focusOwner() const { return dynamic_cast<Focusable*>(focus().get()); }

bool Stage::wantsTextInput() const {
  Focusable* f = focusOwner();
  return f && f->wantsTextInput();
}

void Stage::setFocus(const std::shared_ptr<DisplayObject>& node) {
  auto before = focus_.lock();
  // A node that is not on this stage counts as none, so passing one clears the focus.
  auto now = node && node->stage() == this ? node : nullptr;
  if (before == now) return;
  // Stored before the handlers run: during the old node's focus-out, focus() already gives the new
  // one.
  focus_ = now;
  if (before && !before->disposed()) {
    if (auto* f = dynamic_cast<Focusable*>(before.get())) f->focusOut();
    Event out(DisplayEvents::kFocusOut, true);
    before->dispatchEvent(out);
  }
  if (now) {
    if (auto* f = dynamic_cast<Focusable*>(now.get())) f->focusIn();
    Event in(DisplayEvents::kFocusIn, true);
    now->dispatchEvent(in);
  }
}

void Stage::moveFocus(bool forward) {
  NodeList order;
  for (const auto& c : children()) collectFocusables(c, order);
  if (order.empty()) return;
  // Nodes with a Tab index come first, by index; the rest keep tree order.
  std::stable_sort(order.begin(), order.end(), [](const auto& a, const auto& b) {
    // The casts cannot give null, because collectFocusables() adds only Focusable nodes.
    int ia = dynamic_cast<Focusable*>(a.get())->tabIndex(), ib = dynamic_cast<Focusable*>(b.get())->tabIndex();
    // Indices -1, 2, 0, -1 sort to 0, 2 and then the two negative ones in tree order.
    if ((ia < 0) != (ib < 0)) return ia >= 0;
    return ia >= 0 && ia < ib;
  });
  auto current = focus();
  auto it = std::find(order.begin(), order.end(), current);
  std::size_t n = order.size(), i;
  // Without a focus in the Tab order, forward starts at the first node and back at the last.
  if (it == order.end()) {
    i = forward ? 0 : n - 1;
  } else {
    std::size_t at = static_cast<std::size_t>(it - order.begin());
    // Adding n first keeps the unsigned value from wrapping: with n = 3 and at = 0, back gives (0
    // + 3 - 1) % 3 = 2.
    i = forward ? (at + 1) % n : (at + n - 1) % n;
  }
  setFocus(order[i]);
}

void Stage::renderContent(RenderContext& ctx) { ctx.fillRect({0, 0, kWidth, kHeight}, background_, 1.0); }

void Stage::render(RenderContext& ctx) {
  renderTree(ctx);
  clearChanged();
  ++renders_;
}

}  // namespace platform
