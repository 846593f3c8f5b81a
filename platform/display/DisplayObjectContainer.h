#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "platform/display/DisplayObject.h"

namespace platform {

// A node with children. Child order is drawing order: a later child is drawn in front.
// Adding a child that has a parent moves it; out-of-range indices are clamped for adds and answer null or
// false elsewhere, with a diagnostic line, never a crash.
class DisplayObjectContainer : public DisplayObject {
 public:
  std::string kind() const override { return "container"; }

  // Returns the child, or null when it cannot be added (null, itself, or one of its ancestors).
  std::shared_ptr<DisplayObject> addChild(std::shared_ptr<DisplayObject> child);
  std::shared_ptr<DisplayObject> addChildAt(std::shared_ptr<DisplayObject> child, int index);
  // Returns the removed child, or null when it is not a child of this node.
  std::shared_ptr<DisplayObject> removeChild(const std::shared_ptr<DisplayObject>& child);
  std::shared_ptr<DisplayObject> removeChildAt(int index);
  void removeChildren();

  int numChildren() const { return static_cast<int>(children_.size()); }
  std::shared_ptr<DisplayObject> getChildAt(int index) const;
  // The first direct child with this name, or null.
  std::shared_ptr<DisplayObject> getChildByName(std::string_view name) const;
  // Walks names level by level ("gameBg/liuZiMc/liuZiTxt"); null when a level is missing.
  std::shared_ptr<DisplayObject> getChildByPath(std::string_view path) const;
  int getChildIndex(const DisplayObject* child) const;  // -1 when not a child
  bool setChildIndex(const std::shared_ptr<DisplayObject>& child, int index);
  // This node or one of its descendants.
  bool contains(const DisplayObject* node) const;
  const std::vector<std::shared_ptr<DisplayObject>>& children() const { return children_; }

  template <class T>
  std::shared_ptr<T> getChildAs(std::string_view name) const {
    return std::dynamic_pointer_cast<T>(getChildByName(name));
  }

  // Pointer flag: the children take pointer input. When off, a hit anywhere on the subtree's drawing goes to
  // this node (if it takes input itself) and never to a child.
  bool mouseChildren() const { return mouseChildren_; }
  void setMouseChildren(bool v) { mouseChildren_ = v; }

  Rect localBounds() const override;
  DisplayObject* hitTarget(Point p) override;
  void dispose() override;

 protected:
  void renderChildren(RenderContext& ctx) override;
  bool childrenHitShape(Point local) const override;

 private:
  void setStageRecursive(Stage* stage, bool tell) override;
  void tellShownRecursive() override;
  void attach(std::shared_ptr<DisplayObject> child, std::size_t index);
  std::shared_ptr<DisplayObject> detachAt(std::size_t index);

  std::vector<std::shared_ptr<DisplayObject>> children_;
  bool mouseChildren_ = true;
};

}  // namespace platform
