#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/display/TextField.h"

namespace platform {

enum class SymbolKind { Picture, Bitmap, Container, Timeline, FrameButton, Button, Text };

// Where a child stands in its parent and how it shows.
struct Placement {
  double x = 0;
  double y = 0;
  double scaleX = 1;
  double scaleY = 1;
  double alpha = 1;
  bool visible = true;

  bool operator==(const Placement&) const = default;
};

// A change of placement from one frame of a timeline on: only the members it names.
struct PlacementKey {
  int frame = 1;
  std::optional<double> x, y, scaleX, scaleY, alpha;
  std::optional<bool> visible;

  void applyTo(Placement& p) const;
};

enum class TextType { Dynamic, Input };

// A text field as a package describes it.
struct TextDef {
  double width = 0;
  double height = 0;
  std::string text;
  std::string font = "WenQuanYi Micro Hei";
  int size = 12;
  std::uint32_t color = 0x000000;
  bool bold = false;
  std::string align = "left";
  TextAutoSize autoSize = TextAutoSize::None;
  TextType type = TextType::Dynamic;
  bool html = false;
  bool multiline = false;
  bool wordWrap = false;
  bool selectable = false;
  std::string restrict;
  int maxChars = 0;
  bool password = false;
};

// One entry of a child list. For a timeline it exists on frames from..to and changes at its keys.
struct ChildDef {
  enum class Source { Symbol, Image, Text };

  std::string name;
  Source source = Source::Image;
  std::string ref;  // the symbol name or the image key
  std::shared_ptr<const TextDef> text;
  Placement placement;
  int from = 1;
  int to = 1;
  std::vector<PlacementKey> keys;  // ascending frames

  bool existsOn(int frame) const { return frame >= from && frame <= to; }
  // The placement in force on a frame: the entry's own, then every key up to it.
  Placement placementAt(int frame) const;
  // The key on exactly this frame, if any.
  const PlacementKey* keyOn(int frame) const;
};

using ChildList = std::vector<ChildDef>;

// A symbol of a package, read once from its manifest; instances are made from it.
struct SymbolDef {
  std::string name;
  SymbolKind kind = SymbolKind::Picture;

  // picture, bitmap
  std::string image;
  double imageX = 0;
  double imageY = 0;

  // container, timeline, frameButton
  ChildList children;
  int frameCount = 1;
  std::vector<std::pair<std::string, int>> labels;  // in the manifest's order
  std::vector<bool> stops;                          // index = frame; size frameCount + 1

  // button
  ChildList up, over, down, hit;

  // text
  std::shared_ptr<const TextDef> text;

  bool isStop(int frame) const { return frame >= 1 && frame < static_cast<int>(stops.size()) && stops[frame]; }
  // The frame of a label, or 0.
  int labelFrame(std::string_view label) const;
  // The label on a frame or the nearest one before it; empty when none.
  std::string labelAtOrBefore(int frame) const;
};

}  // namespace platform
