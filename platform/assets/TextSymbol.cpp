/*
 * Builds a text field from its description, setting the format, size and input rules first and the
 * text last, so that the text arrives with those settings in place.
 */
#include "platform/assets/TextSymbol.h"

#include "platform/core/Log.h"
#include "platform/display/TextField.h"

namespace platform {

namespace {

// The match is exact and case-sensitive; other values, "justify" or "Center" for example, come out
// as left.
TextAlign alignOf(const std::string& align) {
  if (align == "center") return TextAlign::Center;
  if (align == "right") return TextAlign::Right;
  return TextAlign::Left;
}

}  // namespace

std::shared_ptr<DisplayObject> TextSymbol::make(const TextDef& def) {
  auto field = TextField::create();
  TextFormat format;
  format.font = def.font;
  format.size = def.size;
  format.color = def.color;
  format.bold = def.bold;
  format.align = alignOf(def.align);
  field->setDefaultFormat(format);
  field->setSize(def.width, def.height);
  field->setMultiline(def.multiline);
  field->setWordWrap(def.wordWrap);
  // An input field is selectable even when the description says it is not.
  field->setSelectable(def.selectable || def.type == TextType::Input);
  field->setInput(def.type == TextType::Input);
  field->setDisplayAsPassword(def.password);
  field->setMaxChars(static_cast<std::size_t>(def.maxChars));
  if (!def.restrict.empty()) field->setRestrict(def.restrict);
  field->setAutoSize(def.autoSize);
  if (def.html) {
    field->setHtmlText(def.text);
  } else {
    field->setText(def.text);
  }
  return field;
}

}  // namespace platform
