/*
 * Turns text into a pugixml tree and reads integers from it strictly. Parsing trims the text at
 * both ends, loads it and hands out the document only if it has a root element. The integer
 * readers share one converter that falls back unless the whole text is a number.
 */
#include "platform/codec/XmlDocument.h"

#include "platform/core/Log.h"

#include <cerrno>
#include <cstdlib>
#include <string>

namespace platform {
namespace {

long long wholeInteger(const char* text, long long fallback) {
  if (text == nullptr) return fallback;
  while (*text == ' ' || *text == '\t' || *text == '\r' || *text == '\n') ++text;
  char* end = nullptr;
  // strtoll leaves errno alone on success, so a stale ERANGE would otherwise reject a good value.
  errno = 0;
  const long long value = std::strtoll(text, &end, 10);
  if (end == text || errno == ERANGE) return fallback;
  while (*end == ' ' || *end == '\t' || *end == '\r' || *end == '\n') ++end;
  return *end == '\0' ? value : fallback;
}

}  // namespace

std::optional<XmlDocument> XmlDocument::parse(std::string_view text, std::string_view what) {
  if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);
  // Editors and servers leave stray text after the closing tag; it is not part of the document.
  const std::size_t last = text.rfind('>');
  // Text without any '>' becomes empty and so ends in the failure branch below.
  text = last == std::string_view::npos ? std::string_view() : text.substr(0, last + 1);

  XmlDocument doc;
  // load_buffer parses its own copy, so the caller's text need not outlive the document.
  const pugi::xml_parse_result result =
      doc.document_->load_buffer(text.data(), text.size(), pugi::parse_default, pugi::encoding_utf8);
  if (!result || !doc.document_->document_element()) {
    diag(std::string(what) + ": not readable as XML (" +
         (result ? std::string("no element") : std::string(result.description())) + " at offset " +
         std::to_string(result.offset) + ")");
    return std::nullopt;
  }
  return doc;
}

long long xmlInt(const pugi::xml_attribute& attribute, long long fallback) {
  return attribute ? wholeInteger(attribute.value(), fallback) : fallback;
}

long long xmlInt(const pugi::xml_node& node, long long fallback) {
  return node ? wholeInteger(node.text().get(), fallback) : fallback;
}

}  // namespace platform
