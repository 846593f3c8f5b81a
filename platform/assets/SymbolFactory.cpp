/*
 * Turns symbol definitions into display objects. make switches on the kind of symbol, and a
 * container goes back through addChildren and makeChild to make for what it holds, so one call can
 * build a whole tree. Going into a container adds one to the depth, and the nested calls share one
 * per-thread object count. A child that cannot be made is left out and its siblings are still
 * tried.
 */
#include "platform/assets/SymbolFactory.h"

#include "platform/assets/ArtButton.h"
#include "platform/assets/FrameButton.h"
#include "platform/assets/Package.h"
#include "platform/assets/Picture.h"
#include "platform/assets/TextSymbol.h"
#include "platform/assets/Timeline.h"
#include "platform/core/Log.h"
#include "platform/display/Bitmap.h"
#include "platform/display/BitmapData.h"
#include "platform/display/Sprite.h"

namespace platform {

namespace {

// Counts the objects of the outermost make under way (makes nest: symbols hold symbols).
struct MakeBudget {
  static inline thread_local int active = 0;
  static inline thread_local long made = 0;
  static inline thread_local bool said = false;
  MakeBudget() {
    // Only the outermost budget resets the count; inner ones add to it. A container of 10
    // containers with 10 pictures each spends 1 + 10 + 100 = 111.
    if (active++ == 0) made = 0, said = false;
  }
  ~MakeBudget() { --active; }
  bool spend(const std::string& what) {
    if (++made <= SymbolFactory::kMaxObjects) return true;
    if (!said) diag("art made in part at \"" + what + "\": it asks for too many objects");
    said = true;
    return false;
  }
};

// A missing image gives an empty 0 by 0 bitmap, not null.
std::shared_ptr<BitmapData> copyOf(const std::shared_ptr<BitmapData>& image) {
  if (!image) return std::make_shared<BitmapData>(0, 0);
  return std::make_shared<BitmapData>(image->width(), image->height(), image->pixels());
}

}  // namespace

std::shared_ptr<DisplayObject> SymbolFactory::make(const SymbolContext& context, const SymbolDef& def, int depth) {
  if (depth > kMaxDepth) {
    diag("symbol " + def.name + " not made: symbols nested too deep");
    return nullptr;
  }
  MakeBudget budget;
  if (!budget.spend(def.name)) return nullptr;
  switch (def.kind) {
    case SymbolKind::Picture:
      return std::make_shared<Picture>(context.package->image(def.image), Point{def.imageX, def.imageY}, true);
    case SymbolKind::Bitmap:
      return std::make_shared<Bitmap>(copyOf(context.package->image(def.image)));
    case SymbolKind::Container: {
      auto s = std::make_shared<Sprite>();
      addChildren(*s, context, def.children, depth + 1);
      return s;
    }
    case SymbolKind::Timeline:
      // Timelines and buttons get depth itself, not depth + 1: a timeline adds the one when it
      // makes its children.
      return Timeline::create(context, def, depth);
    case SymbolKind::FrameButton:
      return FrameButton::create(context, def, depth);
    case SymbolKind::Button:
      return ArtButton::create(context, def, depth);
    case SymbolKind::Text:
      return TextSymbol::make(*def.text);
  }
  return nullptr;
}

std::shared_ptr<DisplayObject> SymbolFactory::makeChild(const SymbolContext& context, const ChildDef& child, int frame,
                                                        int depth) {
  MakeBudget budget;
  // A symbol child is counted inside make, and counting it here too would charge it twice. Image
  // and text children never reach make, so they pay here.
  if (child.source != ChildDef::Source::Symbol && !budget.spend(child.name)) return nullptr;
  std::shared_ptr<DisplayObject> o;
  switch (child.source) {
    case ChildDef::Source::Symbol:
      if (const SymbolDef* def = context.package->symbol(child.ref)) o = make(context, *def, depth);
      break;
    case ChildDef::Source::Image:
      o = std::make_shared<Picture>(context.package->image(child.ref), Point{}, !child.name.empty());
      break;
    case ChildDef::Source::Text:
      o = TextSymbol::make(*child.text);
      break;
  }
  if (!o) return nullptr;
  o->setName(child.name);
  place(*o, child.placementAt(frame));
  return o;
}

void SymbolFactory::addChildren(DisplayObjectContainer& into, const SymbolContext& context, const ChildList& list,
                                int depth) {
  // A container has no frames, so its children are taken as they stand on frame 1.
  for (const ChildDef& c : list)
    if (auto o = makeChild(context, c, 1, depth)) into.addChild(o);
}

void SymbolFactory::place(DisplayObject& object, const Placement& p) {
  object.setPosition(p.x, p.y);
  object.setScaleX(p.scaleX);
  object.setScaleY(p.scaleY);
  object.setAlpha(p.alpha);
  object.setVisible(p.visible);
}

}  // namespace platform
