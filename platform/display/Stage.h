#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/display/DamageRegion.h"
#include "platform/display/DisplayObjectContainer.h"
#include "platform/display/KeyEvent.h"

namespace platform {

class Focusable;

// The root of the display tree: a logical 1920 × 1080 space. It turns input in stage coordinates into events
// on the nodes (the window layer maps device pixels to the stage; the automation script calls the same
// entry points), keeps the keyboard focus, and knows whether the tree must be drawn again.
//
// Pointer events go to the node hit at the pointer, or to the stage when nothing is hit, and bubble up to
// the stage: a stage listener hears every press, move and release anywhere, whatever was pressed.
// A click follows a press and a release on the same node.
class Stage : public DisplayObjectContainer {
 public:
  static constexpr int kWidth = 1920;
  static constexpr int kHeight = 1080;

  Stage();
  ~Stage() override;
  std::string kind() const override { return "stage"; }

  void setBackground(std::uint32_t rgb);
  std::uint32_t background() const { return background_; }

  // The input-taking node at a stage point, or null (the stage itself is never returned).
  std::shared_ptr<DisplayObject> hitTestAt(Point stagePoint);

  void pointerMove(Point p);
  void pointerDown(Point p);
  void pointerUp(Point p);
  Point pointer() const { return pointer_; }
  bool pointerButtonDown() const { return buttonDown_; }
  // The node under the pointer (what over/out were last sent for).
  std::shared_ptr<DisplayObject> hovered() const { return hover_.lock(); }
  // Sends over/out again if the tree changed under a pointer that did not move (a window opened under it).
  // The run loop calls it after each render; nothing happens before the pointer first moved.
  void refreshHover();
  // Whether the node under the pointer or one of its ancestors asks for the hand cursor.
  bool wantsHandCursor() const;

  // A key press: to the focus (or the stage), bubbling; Tab then moves the focus unless prevented.
  // Returns false when a listener prevented the default.
  bool keyDown(Key key, int code, bool shift = false);
  // Typed text for the focus owner; false when no focused node takes text.
  bool textInput(const std::string& utf8);

  // The node with keyboard focus, if it is still on the stage.
  std::shared_ptr<DisplayObject> focus() const;
  void setFocus(const std::shared_ptr<DisplayObject>& node);
  Focusable* focusOwner() const;
  bool wantsTextInput() const;
  // Moves the focus along the Tab order (forward or back), wrapping.
  void moveFocus(bool forward);

  // Called when a subtree left the stage: the press and the focus stop referring to nodes in it. The stage
  // outlives a module's nodes, and a reference kept here would keep their control blocks after the module's
  // code is gone. (The hovered node keeps its reference until the next refresh sends its out.)
  void forgetNodesOffStage();

  // True while something shown changed since the last render.
  bool needsRender() const { return hasChanged(); }
  // Draws the background and the tree; the context maps stage space to the device.
  void render(RenderContext& ctx);
  std::uint64_t renderCount() const { return renders_; }
  // A device area to draw again at the next render (where a subtree that left the stage was drawn).
  void addDamage(const Rect& device) { pendingDamage_.add(device); }

 protected:
  Rect contentBounds() const override { return {0, 0, kWidth, kHeight}; }
  void renderContent(RenderContext& ctx) override;

 private:
  void updateHover(Point p);
  void send(const std::shared_ptr<DisplayObject>& target, const std::string& type, bool bubbles,
            const std::shared_ptr<DisplayObject>& related = nullptr);
  std::shared_ptr<DisplayObject> targetOrStage(const std::shared_ptr<DisplayObject>& hit);

  std::uint32_t background_ = 0x000000;
  Point pointer_;
  bool buttonDown_ = false;
  bool pointerSeen_ = false;
  std::weak_ptr<DisplayObject> hover_;
  std::weak_ptr<DisplayObject> pressed_;
  std::weak_ptr<DisplayObject> focus_;
  std::uint64_t renders_ = 0;
  DamageRegion pendingDamage_;
  friend class DamageTracker;
};

}  // namespace platform
