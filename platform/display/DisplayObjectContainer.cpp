/*
 * Keeps a node's ordered list of children and makes every change to it reach the change flags, the
 * stage and the listeners. Adding ends in attach(), or in setChildIndex() when the child is
 * already here; removing ends in detachAt(). Both finish the links and stage pointers of the whole
 * moved subtree before they send events, so handlers see a settled tree. Drawing walks the list
 * forwards and hit testing walks it backwards, so the child drawn last is the first asked for the
 * pointer.
 */
#include "platform/display/DisplayObjectContainer.h"

#include <algorithm>

#include "platform/core/Log.h"
#include "platform/display/DisplayEvents.h"
#include "platform/display/RenderContext.h"
#include "platform/display/Stage.h"

namespace platform {

namespace {

// Depth first, each parent ahead of its children. The shared pointers in `out` also keep the nodes
// alive while announce() runs handlers.
void collect(const std::shared_ptr<DisplayObject>& node, std::vector<std::shared_ptr<DisplayObject>>& out) {
  out.push_back(node);
  if (auto c = std::dynamic_pointer_cast<DisplayObjectContainer>(node))
    for (const auto& child : c->children()) collect(child, out);
}

// Tells every node of the subtree that it reached or left the stage, parents first. The subtree is copied
// first and each node checked again before its event, so handlers may change the tree freely.
void announce(const std::shared_ptr<DisplayObject>& root, bool added) {
  std::vector<std::shared_ptr<DisplayObject>> nodes;
  collect(root, nodes);
  for (const auto& n : nodes) {
    // An earlier handler may have moved this node on or off the stage since the copy; an event
    // that no longer matches its state is skipped.
    if (n->onStage() != added) continue;
    n->dispatchEvent(added ? DisplayEvents::kAddedToStage : DisplayEvents::kRemovedFromStage);
  }
}

}  // namespace

std::shared_ptr<DisplayObject> DisplayObjectContainer::addChild(std::shared_ptr<DisplayObject> child) {
  // A child already here leaves its slot before it takes the new one, so the last index is one
  // lower: with 3 children it is 2, not 3.
  int top = numChildren() - (child && child->parent().get() == this ? 1 : 0);
  return addChildAt(std::move(child), top);
}

std::shared_ptr<DisplayObject> DisplayObjectContainer::addChildAt(std::shared_ptr<DisplayObject> child, int index) {
  if (!child) return nullptr;
  if (child.get() == this) {
    diag("a display object cannot be its own child");
    return nullptr;
  }
  // Adding an ancestor would close a loop of owning pointers, and walks up or down the tree would
  // not end.
  if (auto c = std::dynamic_pointer_cast<DisplayObjectContainer>(child); c && c->contains(this)) {
    diag("a display object cannot be added inside itself");
    return nullptr;
  }
  // A child of this node is only reordered: it stays on the stage, so no removed or added event is
  // sent.
  if (child->parent().get() == this) {
    setChildIndex(child, index);
    return child;
  }
  // Removal may run handlers that change this list too, so the index is clamped against the count
  // only afterwards.
  if (auto old = child->parent()) old->removeChild(child);
  std::size_t at = static_cast<std::size_t>(std::clamp(index, 0, numChildren()));
  attach(child, at);
  return child;
}

void DisplayObjectContainer::attach(std::shared_ptr<DisplayObject> child, std::size_t index) {
  // Set before markChanged(), which reaches the ancestors through this link. shared_from_this()
  // needs the container to be held by a shared pointer already.
  child->parent_ = std::static_pointer_cast<DisplayObjectContainer>(shared_from_this());
  children_.insert(children_.begin() + static_cast<std::ptrdiff_t>(index), child);
  child->markChanged();
  if (stage()) {
    // The whole subtree gets its stage before the first event goes out. Nodes are told of being
    // shown only if this container is itself on screen.
    child->setStageRecursive(stage(), onScreen());
    announce(child, true);
  }
}

// The index is not checked here; callers pass a valid one. The local pointer keeps the child alive
// once the list has let go of it.
std::shared_ptr<DisplayObject> DisplayObjectContainer::detachAt(std::size_t index) {
  auto child = children_[index];
  // Read while the child is still linked: once it is cut off, neither its stage nor whether it was
  // on screen can be learned from it.
  const bool shown = child->onScreen();
  Stage* stage = child->stage();
  // Where it was drawn is drawn again without it.
  if (shown && stage) stage->addDamage(child->drawnRect_);
  // The area belongs to the place just left; empty stands for not drawn.
  child->drawnRect_ = {};
  children_.erase(children_.begin() + static_cast<std::ptrdiff_t>(index));
  child->parent_.reset();
  // The flag is raised from this container because the child no longer has a parent to pass it to.
  markChildrenChanged();
  if (stage) {
    // `shown` holds the state before removal, so nodes that were on screen learn that they no
    // longer are.
    child->setStageRecursive(nullptr, shown);
    stage->forgetNodesOffStage();
    announce(child, false);
  }
  return child;
}

std::shared_ptr<DisplayObject> DisplayObjectContainer::removeChild(const std::shared_ptr<DisplayObject>& child) {
  int i = getChildIndex(child.get());
  if (i < 0) return nullptr;
  return detachAt(static_cast<std::size_t>(i));
}

std::shared_ptr<DisplayObject> DisplayObjectContainer::removeChildAt(int index) {
  if (index < 0 || index >= numChildren()) {
    diag("removeChildAt: index " + std::to_string(index) + " out of range");
    return nullptr;
  }
  return detachAt(static_cast<std::size_t>(index));
}

// Going from the end shifts no other child. The list is tested again each round, so a child added
// by a removal handler is removed as well.
void DisplayObjectContainer::removeChildren() {
  while (!children_.empty()) detachAt(children_.size() - 1);
}

std::shared_ptr<DisplayObject> DisplayObjectContainer::getChildAt(int index) const {
  if (index < 0 || index >= numChildren()) return nullptr;
  return children_[static_cast<std::size_t>(index)];
}

std::shared_ptr<DisplayObject> DisplayObjectContainer::getChildByName(std::string_view name) const {
  for (const auto& c : children_)
    if (c->name() == name) return c;
  return nullptr;
}

std::shared_ptr<DisplayObject> DisplayObjectContainer::getChildByPath(std::string_view path) const {
  const DisplayObjectContainer* at = this;
  std::shared_ptr<DisplayObject> found;
  while (true) {
    // For "a/b" the first round looks up "a" and cuts the path to "b"; the second finds no slash,
    // takes the whole rest as the name and returns that child.
    auto slash = path.find('/');
    found = at->getChildByName(path.substr(0, slash));
    if (!found || slash == std::string_view::npos) return found;
    path.remove_prefix(slash + 1);
    // Names are left but this node cannot have children, so the path leads nowhere.
    at = dynamic_cast<DisplayObjectContainer*>(found.get());
    if (!at) return nullptr;
  }
}

int DisplayObjectContainer::getChildIndex(const DisplayObject* child) const {
  for (std::size_t i = 0; i < children_.size(); ++i)
    if (children_[i].get() == child) return static_cast<int>(i);
  return -1;
}

// `index` is the child's final position, counted after it is taken out: moving A to 2 in A B C D
// gives B C D, then B C A D.
bool DisplayObjectContainer::setChildIndex(const std::shared_ptr<DisplayObject>& child, int index) {
  int from = getChildIndex(child.get());
  if (from < 0) return false;
  int to = std::clamp(index, 0, numChildren() - 1);
  if (to == from) return true;
  auto keep = children_[static_cast<std::size_t>(from)];
  children_.erase(children_.begin() + from);
  children_.insert(children_.begin() + to, keep);
  // Only where the child lies can the order show.
  keep->markChanged();
  return true;
}

bool DisplayObjectContainer::contains(const DisplayObject* node) const {
  // Climbs from the node to the root, so the cost follows the depth and not the size of the
  // subtree. Null answers false.
  for (const DisplayObject* n = node; n; n = n->parent().get())
    if (n == this) return true;
  return false;
}

Rect DisplayObjectContainer::localBounds() const {
  Rect b = contentBounds();
  // Each child's bounds are brought into this node's space by its own position and scale before
  // they are united.
  for (const auto& c : children_) b = b.united(c->localTransform().apply(c->localBounds()));
  return b;
}

DisplayObject* DisplayObjectContainer::hitTarget(Point p) {
  if (!visible() || isMask()) return nullptr;
  Transform t = localTransform();
  // A scale of 0 leaves no area to hit and cannot be inverted.
  if (!t.invertible()) return nullptr;
  Point l = t.applyInverse(p);
  if (!inMask(l)) return nullptr;
  // The children's own pointer flags play no part here: only their visible drawing counts.
  if (!mouseChildren_) return mouseEnabled() && (hitContent(l) || childrenHitShape(l)) ? this : nullptr;
  // Front to back. An interactive child that declines lets the search go on to what lies behind
  // it, while a hit on plain drawing belongs to this container, if it takes the pointer.
  for (auto it = children_.rbegin(); it != children_.rend(); ++it) {
    DisplayObject* c = it->get();
    if (c->isInteractive()) {
      if (DisplayObject* hit = c->hitTarget(l)) return hit;
    } else if (mouseEnabled() && c->hitsShape(l)) {
      return this;
    }
  }
  // The container's own drawing lies behind its children, so it is asked last.
  return mouseEnabled() && hitContent(l) ? this : nullptr;
}

bool DisplayObjectContainer::childrenHitShape(Point local) const {
  for (auto it = children_.rbegin(); it != children_.rend(); ++it)
    if ((*it)->hitsShape(local)) return true;
  return false;
}

void DisplayObjectContainer::renderChildren(RenderContext& ctx) {
  // Index loop: a node's render must not change the tree, but if one does this stays in bounds.
  for (std::size_t i = 0; i < children_.size(); ++i) children_[i]->renderTree(ctx);
}

void DisplayObjectContainer::setStageRecursive(Stage* stage, bool tell) {
  DisplayObject::setStageRecursive(stage, tell);
  // Below a node that is not drawn itself nothing was or becomes visible, so those nodes get their
  // stage without being told.
  const bool below = tell && drawnItself();
  // Index loop: a node told may change the tree; this stays in bounds.
  for (std::size_t i = 0; i < children_.size(); ++i) children_[i]->setStageRecursive(stage, below);
}

void DisplayObjectContainer::tellShownRecursive() {
  shownChanged();
  // What is not drawn itself stays off screen whatever its ancestors do.
  for (std::size_t i = 0; i < children_.size(); ++i)
    if (children_[i]->drawnItself()) children_[i]->tellShownRecursive();
}

void DisplayObjectContainer::dispose() {
  if (disposed()) return;
  // The base dispose() takes this node out of its parent, which may be its last owner; `keep`
  // holds it until the end. Unlike shared_from_this(), lock() gives null instead of throwing when
  // no shared pointer owns the node.
  auto keep = weak_from_this().lock();
  // A copy, because each child removes itself from children_ as it is disposed.
  auto children = children_;
  for (const auto& c : children) c->dispose();
  DisplayObject::dispose();
}

}  // namespace platform
