/*
 * Draws numbers from a picture strip, sets up and blanks text fields, fades objects in and out,
 * raises the busy event and copies areas of a picture. The functions keep no state of their own;
 * the caller passes in the container, tweener or owner scope to work with. Digits are cut from a
 * strip of equal cells, with digit n at index n. The fade-out reuses the text blanking and, once
 * finished, can empty and detach the object.
 */
#include "app/view/common/PublicDisplayUtils.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>

#include "app/event/Events.h"
#include "app/event/HasDataEvent.h"
#include "app/event/Raise.h"
#include "app/event/WindowEvents.h"
#include "app/view/common/PublicFunction.h"
#include "app/view/windows/BusyView.h"
#include "platform/core/Tweener.h"
#include "platform/display/Bitmap.h"
#include "platform/display/BitmapData.h"
#include "platform/display/DisplayTweens.h"
#include "platform/display/Sprite.h"
#include "platform/display/TextField.h"

namespace app {
namespace {

std::shared_ptr<platform::Bitmap> cell(const platform::BitmapData& strip, int index) {
  // Whole-number division: if the strip's width is not a multiple of the cell count, the remainder
  // at the right is left out.
  const int width = strip.width() / PublicDisplayUtils::STRIP_CELLS;
  return std::make_shared<platform::Bitmap>(strip.crop(index * width, 0, width, strip.height()));
}

void fillDigits(platform::DisplayObjectContainer& container, const platform::BitmapData& strip, int value) {
  // Widened first, since the lowest int has no positive counterpart in int. The sign is dropped:
  // -305 places cells 3, 0 and 5 at x 0, one and two cell widths.
  const std::int64_t whole = value;
  const std::string digits = std::to_string(whole < 0 ? -whole : whole);
  const int width = strip.width() / PublicDisplayUtils::STRIP_CELLS;
  for (std::size_t i = 0; i < digits.size(); ++i) {
    auto digit = cell(strip, digits[i] - '0');
    digit->setX(static_cast<double>(i) * width);
    container.addChild(digit);
  }
}

void emptyTexts(platform::DisplayObject& node) {
  if (auto* field = dynamic_cast<platform::TextField*>(&node)) {
    field->setBorder(std::nullopt);
    field->setText("");
  }
  if (auto* container = dynamic_cast<platform::DisplayObjectContainer*>(&node)) {
    for (int i = 0; i < container->numChildren(); ++i) {
      emptyTexts(*container->getChildAt(i));
    }
  }
}

}  // namespace

std::shared_ptr<platform::Sprite> PublicDisplayUtils::createNumber(const platform::BitmapData& strip, int value) {
  auto number = std::make_shared<platform::Sprite>();
  fillDigits(*number, strip, value);
  return number;
}

void PublicDisplayUtils::addSignToSprite(platform::DisplayObjectContainer& container, const platform::BitmapData& strip,
                                         bool isPlus) {
  container.addChild(cell(strip, isPlus ? PLUS_CELL : MINUS_CELL));
}

platform::DisplayObjectContainer& PublicDisplayUtils::createNumberChange(const platform::BitmapData& strip, int value,
                                                                         platform::DisplayObjectContainer& container) {
  // The old digits must go first, or the new ones would lie over them.
  PublicFunction::ClearContain(&container);
  fillDigits(container, strip, value);
  return container;
}

void PublicDisplayUtils::SetInputTextAttribute(platform::TextField& field, std::optional<std::string> allowed,
                                               std::size_t maxChars, bool password) {
  field.setInput(true);
  field.setRestrict(std::move(allowed));
  field.setMaxChars(maxChars);
  field.setDisplayAsPassword(password);
}

void PublicDisplayUtils::SetTxtCss(platform::TextField& field, double width) {
  field.setTextColor(0xFFFFFF);
  field.setSize(width, 19);
  field.setSelectable(false);
  field.setMouseEnabled(false);
}

void PublicDisplayUtils::SetMcTxtNull(platform::DisplayObject& node) { emptyTexts(node); }

void PublicDisplayUtils::GraduallyShow(platform::Tweener& tweener, platform::Scope& owner,
                                       const std::shared_ptr<platform::DisplayObject>& node) {
  if (!node) {
    return;
  }
  // Set at once, so that the fade starts from invisible whatever the alpha was.
  node->setAlpha(0);
  tweener.to(node, {platform::tweenAlpha(node, 1)}, {.duration = FADE_SECONDS}, &owner);
}

void PublicDisplayUtils::GraduallyDisapear(platform::Tweener& tweener, platform::Scope& owner,
                                           const std::shared_ptr<platform::DisplayObject>& node, bool clearChildren,
                                           bool removeSelf) {
  if (!node) {
    return;
  }
  // The texts go at once, before the fade begins, and are not put back afterwards.
  SetMcTxtNull(*node);
  // The callback does not keep the node alive; if the node is gone by the end of the fade, there
  // is nothing left to do.
  std::weak_ptr<platform::DisplayObject> weak = node;
  tweener.to(node, {platform::tweenAlpha(node, 0)},
             {.duration = FADE_SECONDS,
              .onComplete =
                  [weak, clearChildren, removeSelf] {
                    auto faded = weak.lock();
                    if (!faded) {
                      return;
                    }
                    if (clearChildren) {
                      PublicFunction::ClearContain(dynamic_cast<platform::DisplayObjectContainer*>(faded.get()));
                    }
                    if (removeSelf) {
                      faded->removeFromParent();
                    }
                  }},
             &owner);
}

void PublicDisplayUtils::SendEventToView(platform::DisplayObject& target, const std::string& text,
                                         const std::string& kind) {
  // Kinds other than "busy" are ignored and raise no event.
  if (kind != "busy") {
    return;
  }
  raise(target, Events::SHOW_BUSY, AlertData{text});
}

// The result has the size asked for even where the area lies outside the source; there the pixels
// stay as the new picture had them. With x -10, width 100 and a source 60 wide, fromX is 0 and toX
// is 60, so 60 pixels are copied, starting at column 10.
std::shared_ptr<platform::BitmapData> PublicDisplayUtils::ScreenShot(const platform::BitmapData& source, int x, int y,
                                                                     int width, int height) {
  width = std::max(width, 0);
  height = std::max(height, 0);
  auto picture = std::make_shared<platform::BitmapData>(width, height);
  const int fromX = std::max(x, 0);
  // The sum is made in 64 bits, so a large x cannot overflow it.
  const int toX = std::min<std::int64_t>(static_cast<std::int64_t>(x) + width, source.width());
  if (toX <= fromX) {
    return picture;
  }
  auto& out = picture->mutablePixels();
  const auto& in = source.pixels();
  for (int row = 0; row < height; ++row) {
    const std::int64_t sourceY = static_cast<std::int64_t>(y) + row;
    if (sourceY < 0 || sourceY >= source.height()) {
      continue;
    }
    const std::size_t from = (static_cast<std::size_t>(sourceY) * source.width() + fromX) * 4;
    // Four bytes to a pixel; fromX - x shifts the row right by the columns cut off at the left.
    const std::size_t to = (static_cast<std::size_t>(row) * width + (fromX - x)) * 4;
    std::memcpy(&out[to], &in[from], static_cast<std::size_t>(toX - fromX) * 4);
  }
  picture->changed();
  return picture;
}

}  // namespace app
