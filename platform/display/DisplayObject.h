#pragma once

#include <memory>
#include <optional>
#include <string>

#include "platform/core/EventDispatcher.h"
#include "platform/display/Geometry.h"

namespace platform {

class DisplayObjectContainer;
class DisplayObject;
class RenderContext;
class Stage;

// Draws a node in place of its plain rendering (filters, colour transforms): render() is called with the
// context at the node's local space and clip; it may call node.renderLocal() into another target.
class RenderOverride {
 public:
  virtual ~RenderOverride() = default;
  virtual void render(DisplayObject& node, RenderContext& ctx) = 0;
  // What render() may cover, in the node's local space: damage on screen is worked out from it.
  virtual Rect coverage(const DisplayObject& node) const = 0;
};

// A node of the display tree. Hold it by std::shared_ptr; a parent owns its children and a child knows its
// parent weakly. Positions are in the parent's space; there is no rotation.
//
// Subclasses draw through renderContent() in local coordinates, report their own drawing's extent through
// contentBounds() and where they take the pointer through hitContent(). Any change that alters what shows
// must call markChanged(): the stage renders only when something changed.
class DisplayObject : public EventDispatcher {
 public:
  DisplayObject();
  ~DisplayObject() override;

  // What the tree dump calls this node ("container", "shape", "bitmap", "text", "clip", "button", ...).
  virtual std::string kind() const { return "object"; }
  // Text shown by this node (text fields, button labels), for the automation script's dump and `until`.
  virtual std::optional<std::string> text() const { return std::nullopt; }
  // The current frame of a timeline (1-based).
  virtual std::optional<int> frame() const { return std::nullopt; }

  const std::string& name() const { return name_; }
  void setName(std::string name) { name_ = std::move(name); }

  double x() const { return x_; }
  double y() const { return y_; }
  double scaleX() const { return scaleX_; }
  double scaleY() const { return scaleY_; }
  double alpha() const { return alpha_; }
  bool visible() const { return visible_; }
  void setX(double v);
  void setY(double v);
  void setPosition(double x, double y);
  void setScaleX(double v);
  void setScaleY(double v);
  void setScale(double v);
  // 0 to 1; a node of opacity 0 still takes the pointer.
  void setAlpha(double v);
  void setVisible(bool v);

  // Bounds of this subtree in its parent's space (scale included); setting changes the scale so they match.
  // Setting has no effect while the subtree has no extent.
  double width() const;
  double height() const;
  void setWidth(double w);
  void setHeight(double h);

  // Bounds of this subtree in its own space: its own drawing united with its children's, invisible ones too.
  virtual Rect localBounds() const { return contentBounds(); }
  // The same rectangle seen from `space` (null: the root of this node's tree, the stage when on it).
  Rect boundsIn(const DisplayObject* space) const;

  Transform localTransform() const { return {scaleX_, scaleY_, x_, y_}; }
  // Local coordinates → the root's (the stage's when on it), and back.
  Transform transformToRoot() const;
  Point localToGlobal(Point local) const;
  Point globalToLocal(Point global) const;

  // Pointer flag: this node itself takes pointer input. A node that does not is transparent to the pointer:
  // what lies below it is hit instead (its children still may be, see DisplayObjectContainer).
  bool mouseEnabled() const { return mouseEnabled_; }
  void setMouseEnabled(bool v) { mouseEnabled_ = v; }
  // A hand cursor while the pointer is over this node or anything inside it.
  bool handCursor() const { return handCursor_; }
  void setHandCursor(bool v) { handCursor_ = v; }
  // Nodes that are only drawing (shapes, bitmaps) pass the pointer to their container.
  virtual bool isInteractive() const { return true; }

  // Clips this node's drawing and hit area to the bounds of `mask`, seen from this node's parent. The mask
  // node itself is neither drawn nor hit while it masks. Null removes the mask.
  void setMask(std::shared_ptr<DisplayObject> mask);
  const std::shared_ptr<DisplayObject>& mask() const { return mask_; }
  bool isMask() const { return !maskOf_.expired(); }
  // The mask's rectangle in this node's local space, if it has a mask.
  std::optional<Rect> maskRect() const;

  std::shared_ptr<DisplayObjectContainer> parent() const { return parent_.lock(); }
  std::shared_ptr<EventDispatcher> bubbleParent() const override;
  // The stage this node is on, or null.
  Stage* stage() const { return stage_; }
  bool onStage() const { return stage_ != nullptr; }
  // Visible itself and every ancestor up to the stage, and on it.
  bool visibleOnStage() const;
  // Drawn at all: on the stage, and this node and every ancestor visible, of opacity above 0 and not a mask.
  // What is not on screen costs nothing: its changes ask for no drawing and its timelines do not tick.
  bool onScreen() const;
  // Removes this node from its parent, if any.
  void removeFromParent();

  // True when this node or anything below it changed since clearChanged() was last called on it. Every change
  // raises the flag on the node and its ancestors, so the stage learns it must render and a node that caches
  // its subtree's picture learns it must redraw. The flags stop at the first node that is not drawn (hidden,
  // of opacity 0, a mask): what it holds cannot show, and showing it again raises them above it.
  bool hasChanged() const { return changed_; }
  void clearChanged() { changed_ = false; }
  // What this node shows or where it shows it changed: the area of its subtree is drawn again.
  void markChanged();
  // The device area this subtree covered when the screen last worked out its damage (empty when not drawn).
  const Rect& drawnRect() const { return drawnRect_; }

  // The node that takes the pointer at `p` (in the parent's space), or null. Honours visibility, masks and
  // the pointer flags; the top-most child wins.
  virtual DisplayObject* hitTarget(Point p);
  // Whether the visible drawing of this subtree covers `p` (parent's space), whatever the pointer flags.
  virtual bool hitsShape(Point p) const;
  // The same for a point in stage space (the root's when not on a stage).
  bool hitTestPoint(Point global) const;

  // Draws this node and its subtree; the context holds the parent's transform. Skips invisible nodes and
  // masks, applies the mask's clip, and goes through the render override when there is one.
  virtual void renderTree(RenderContext& ctx);
  // Draws this node's own drawing and its children in the context's current space, ignoring this node's own
  // position, scale, opacity, visibility, mask and override (what drawing a subtree into an image wants).
  void renderLocal(RenderContext& ctx) {
    renderContent(ctx);
    renderChildren(ctx);
  }
  void setRenderOverride(std::shared_ptr<RenderOverride> o);
  const std::shared_ptr<RenderOverride>& renderOverride() const { return renderOverride_; }

  // Ends this node: removes it from its parent, disposes its children, drops its listeners and its mask.
  // Safe inside one of its own handlers: the memory goes when the last holder lets go. Idempotent.
  virtual void dispose();
  bool disposed() const { return disposed_; }

  std::shared_ptr<DisplayObject> self() { return std::static_pointer_cast<DisplayObject>(shared_from_this()); }

  // Display objects alive in the process, for leak checks (a module's unload: what it made is gone).
  static std::size_t liveCount();

 protected:
  void listenerAdded(const std::string& type) override;
  // Own drawing only (not children), in local coordinates.
  virtual Rect contentBounds() const { return {}; }
  virtual bool hitContent(Point local) const { return false; }
  virtual void renderContent(RenderContext& ctx) {}
  // Children, for containers; drawn after renderContent().
  virtual void renderChildren(RenderContext& ctx) {}
  // Whether any child's drawing covers `local`.
  virtual bool childrenHitShape(Point local) const { return false; }
  // Called on each node of a subtree whose onScreen() may have changed (shown, hidden, added to the stage,
  // removed from it), parents first.
  virtual void shownChanged() {}
  // Children were added or taken away: the bounds of this subtree are worked out again.
  void markChildrenChanged();

 private:
  friend class DisplayObjectContainer;
  friend class Stage;
  friend class DamageTracker;
  // Walks this subtree setting its stage, telling each node when `tell`; added/removed events are sent by the
  // container.
  virtual void setStageRecursive(Stage* stage, bool tell);
  virtual void tellShownRecursive();
  // Not drawn itself, whatever its ancestors.
  bool drawnItself() const { return visible_ && alpha_ > 0 && maskOf_.expired(); }
  // Runs `change`, then, when whether this node is drawn changed, raises the flags past it and tells its
  // subtree.
  template <class Change>
  void changeShown(Change change);
  // `self`: the node's own drawing or placement changed, else only what lies inside it. `pastSelf`: the
  // ancestors learn it too (up to the first one not drawn).
  void raiseFlags(bool self, bool pastSelf);
  bool inMask(Point local) const;
  void assign(double& field, double v);

  std::weak_ptr<DisplayObjectContainer> parent_;
  Stage* stage_ = nullptr;
  std::string name_;
  double x_ = 0, y_ = 0, scaleX_ = 1, scaleY_ = 1, alpha_ = 1;
  bool visible_ = true;
  bool mouseEnabled_ = true;
  bool handCursor_ = false;
  bool changed_ = true;
  bool disposed_ = false;
  bool joinedEnterFrame_ = false;
  // For the screen's damage: this node's drawing or placement changed, or something below it did.
  bool damaged_ = true;
  bool damagedBelow_ = false;
  Rect drawnRect_;
  std::shared_ptr<DisplayObject> mask_;
  std::weak_ptr<DisplayObject> maskOf_;
  std::shared_ptr<RenderOverride> renderOverride_;
};

}  // namespace platform
